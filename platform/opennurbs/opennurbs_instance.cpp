// UUIDs, instance definitions and references, and text entities.
#include <cstdio>
#include <cstring>
#include <random>

#include "opennurbs_instance.h"
#include "opennurbs_text.h"

const ON_UUID ON_nil_uuid = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// Compares field by field, with Data4 compared bytewise, so any padding in the struct never takes
// part.
bool operator==(const ON_UUID& a, const ON_UUID& b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

bool operator!=(const ON_UUID& a, const ON_UUID& b) { return !(a == b); }

bool ON_UuidIsNil(const ON_UUID& uuid) { return uuid == ON_nil_uuid; }

bool ON_UuidIsNotNil(const ON_UUID& uuid) { return !ON_UuidIsNil(uuid); }

// Fills 16 bytes from std::random_device, four per draw with the lowest byte first; if the device
// throws, the result is false and uuid stays nil.
bool ON_CreateUuid(ON_UUID& uuid) {
  uuid = ON_nil_uuid;
  unsigned char bytes[16];
  try {
    std::random_device source;
    for (int i = 0; i < 16; i += 4) {
      const unsigned int r = source();
      for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(r >> (8 * k));
    }
  } catch (...) {  // no random source on this system
    return false;
  }
  // The high nibble of byte 6 becomes 4 and the top two bits of byte 8 become 10, so text
  // character 14 is '4' and character 19 is one of 8, 9, a or b.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  uuid.Data1 =
      (static_cast<unsigned int>(bytes[0]) << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
  uuid.Data2 = static_cast<unsigned short>((bytes[4] << 8) | bytes[5]);
  uuid.Data3 = static_cast<unsigned short>((bytes[6] << 8) | bytes[7]);
  std::memcpy(uuid.Data4, bytes + 8, 8);
  return true;
}

// s needs room for 37 chars, 36 characters of lowercase hex and dashes plus the terminator; a null
// s is returned as is.
char* ON_UuidToString(const ON_UUID& u, char* s) {
  if (!s) return s;
  std::snprintf(s, 37, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", u.Data1, u.Data2,
                u.Data3, u.Data4[0], u.Data4[1], u.Data4[2], u.Data4[3], u.Data4[4], u.Data4[5],
                u.Data4[6], u.Data4[7]);
  return s;
}

bool ON_InstanceDefinition::IsValid() const { return ON_UuidIsNotNil(m_uuid); }

// Needs a named definition and all 16 transform entries passing ON_IsValid.
bool ON_InstanceRef::IsValid() const {
  if (ON_UuidIsNil(m_instance_definition_uuid)) return false;
  for (const auto& row : m_xform.m_xform) {
    for (double v : row) {
      if (!ON_IsValid(v)) return false;
    }
  }
  return true;
}

bool ON_TextEntity2::IsValid() const {
  return !m_text.empty() && m_plane.IsValid() && m_height > 0.0 && ON_IsValid(m_height);
}
