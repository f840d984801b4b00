// Result codes and result-buffer type codes of the host's C interface.
#ifndef ARX_ADSCODES_H_
#define ARX_ADSCODES_H_

// Result codes.
#define RTNORM 5100      // success
#define RTNONE 5000      // no result (empty input)
#define RTERROR (-5001)  // failure
#define RTCAN (-5002)    // cancelled by the user
#define RTREJ (-5003)    // request rejected
#define RTFAIL (-5004)   // link failure
#define RTKWORD (-5005)  // keyword entered
#define RTINPUTTRUNCATED (-5008)

// Result-buffer types.
#define RTREAL 5001
#define RTPOINT 5002
#define RTSHORT 5003
#define RTANG 5004
#define RTSTR 5005
#define RTENAME 5006
#define RTPICKS 5007
#define RTORINT 5008
#define RT3DPOINT 5009
#define RTLONG 5010
#define RTVOID 5014
#define RTLB 5016
#define RTLE 5017
#define RTDOTE 5018
#define RTNIL 5019
#define RTDXF0 5020
#define RTT 5021
#define RTRESBUF 5023
#define RTMODELESS 5027
#define RTLONG_PTR 5030
#define RTINT64 5031

#endif  // ARX_ADSCODES_H_
