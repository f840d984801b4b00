// Basic types of the host's C interface (ADS): reals, points, entity and
// selection-set names, and the result buffer list.
#ifndef ARX_ADSDEF_H_
#define ARX_ADSDEF_H_

#include "adesk.h"

typedef double ads_real;
typedef ads_real ads_point[3];
typedef ads_real ads_matrix[4][4];
typedef ads_real* ads_pointp;
// An entity or selection-set name: two pointer-sized integers, {0, 0} names
// nothing.
typedef Adesk::LongPtr ads_name[2];
typedef Adesk::LongPtr* ads_namep;

// The SDK's X, Y, Z and T index macros are left out on purpose: a macro named
// T breaks every template parameter named T included after this header.
// Index points with 0, 1 and 2.

struct ads_binary {
  short clen;
  char* buf;
};

union ads_u_val {
  ads_real rreal;
  ads_real rpoint[3];
  short rint;
  ACHAR* rstring;
  Adesk::LongPtr rlname[2];
  Adesk::LongPtr mnLongPtr;
  Adesk::Int32 rlong;
  Adesk::Int64 mnInt64;
  struct ads_binary rbinary;
  unsigned char ihandle[8];
};

struct resbuf {
  struct resbuf* rbnext;
  short restype;
  union ads_u_val resval;
};

typedef struct resbuf* pResbuf;
typedef const struct resbuf* kpResbuf;

#endif  // ARX_ADSDEF_H_
