// ON_UUID: a 128-bit universally unique identifier, laid out as the
// Windows GUID; ON_nil_uuid is all zeros.
#ifndef OPENNURBS_UUID_INC_
#define OPENNURBS_UUID_INC_

#include "opennurbs_defines.h"

struct ON_CLASS ON_UUID {
  unsigned int Data1;
  unsigned short Data2;
  unsigned short Data3;
  unsigned char Data4[8];
};

ON_DECL extern const ON_UUID ON_nil_uuid;

ON_DECL bool operator==(const ON_UUID& a, const ON_UUID& b);
ON_DECL bool operator!=(const ON_UUID& a, const ON_UUID& b);
ON_DECL bool ON_UuidIsNil(const ON_UUID& uuid);
ON_DECL bool ON_UuidIsNotNil(const ON_UUID& uuid);
// Makes a new random (version 4) uuid from the system's random source.
// False, and `uuid` nil, when no random source answers.
ON_DECL bool ON_CreateUuid(ON_UUID& uuid);
// The usual text form, 36 characters and a terminating zero in `s`
// (which must hold 37): "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower case.
ON_DECL char* ON_UuidToString(const ON_UUID& uuid, char* s);

#endif  // OPENNURBS_UUID_INC_
