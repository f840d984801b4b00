// Handles, object ids and sub-entity paths.
#include "acdb_internal.h"

// These three constants are default-constructed, so each holds whatever the default constructor of
// its type gives; handle() and the lookups below compare ids against such null values.
const AcDbObjectId AcDbObjectId::kNull;
const AcDbSubentId kNullSubentId;
const AcDbFullSubentPath kNullSubent;

// Reads hex digits 0-9, a-f and A-F. A null or empty string gives the null handle (0), and so does
// any other character, because value_ is assigned only after the whole string has been read.
AcDbHandle::AcDbHandle(const ACHAR* hexString) : value_(0) {
  if (hexString == nullptr || *hexString == 0) return;
  Adesk::UInt64 v = 0;
  for (const ACHAR* p = hexString; *p != 0; ++p) {
    int d;
    if (*p >= L'0' && *p <= L'9')
      d = *p - L'0';
    else if (*p >= L'a' && *p <= L'f')
      d = *p - L'a' + 10;
    else if (*p >= L'A' && *p <= L'F')
      d = *p - L'A' + 10;
    else
      return;                  // not a handle: stays null
    // Checked before the shift: if the top four bits are already set, one more digit would push
    // bits out of the 64. Leading zeros never trip it, so "0001" parses to 1.
    if (v >> 60 != 0) return;  // more than 64 bits
    v = v << 4 | static_cast<Adesk::UInt64>(d);
  }
  value_ = v;
}

// Writes the value as uppercase hex without leading zeros, so 0 gives "0". It needs n digits plus
// the terminator; for example 0x2A needs a buffer of 3. On a short buffer it writes an empty
// string and returns false.
bool AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer, size_t nBufLen) const {
  if (buffer == nullptr || nBufLen == 0) return false;
  ACHAR tmp[17];
  int n = 0;
  Adesk::UInt64 v = value_;
  do {
    // Digits are produced least significant first and reversed when copied out.
    tmp[n++] = L"0123456789ABCDEF"[v & 0xF];
    v >>= 4;
  } while (v != 0);
  if (static_cast<size_t>(n) + 1 > nBufLen) {
    buffer[0] = 0;
    return false;
  }
  for (int i = 0; i < n; ++i) buffer[i] = tmp[n - 1 - i];
  buffer[n] = 0;
  return true;
}

bool AcDbObjectId::isValid() const { return AcDbImpl::resolve(*this) != nullptr; }

bool AcDbObjectId::isErased() const {
  AcDbObject* obj = AcDbImpl::resolve(*this);
  return obj != nullptr && obj->isErased();
}

AcDbDatabase* AcDbObjectId::database() const {
  return AcDbImpl::resolve(*this) != nullptr ? AcDbImpl::databaseOf(db_) : nullptr;
}

AcDbHandle AcDbObjectId::handle() const {
  if (AcDbImpl::resolve(*this) == nullptr) return AcDbHandle();
  // The handle is slot + 1, so slot 0 gives handle 1; an id that does not resolve gives the null
  // handle instead.
  return AcDbHandle(static_cast<Adesk::UInt64>(slot_) + 1);
}
