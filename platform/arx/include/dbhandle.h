// AcDbHandle: the database-unique, never reused 64-bit handle of an object,
// written as upper-case hexadecimal (as in DXF group 5).
#ifndef ARX_DBHANDLE_H_
#define ARX_DBHANDLE_H_

#include "adesk.h"

class AcDbHandle {
 public:
  AcDbHandle() : value_(0) {}
  AcDbHandle(int lo, int hi)
      : value_((static_cast<Adesk::UInt64>(static_cast<Adesk::UInt32>(hi)) << 32) |
               static_cast<Adesk::UInt32>(lo)) {}
  AcDbHandle(const Adesk::UInt64& value) : value_(value) {}  // NOLINT: as the SDK
  // Parses hexadecimal digits (either case); anything else gives the null handle.
  explicit AcDbHandle(const ACHAR* hexString);

  AcDbHandle& operator=(Adesk::UInt64 value) {
    value_ = value;
    return *this;
  }
  operator Adesk::UInt64() const { return value_; }  // NOLINT: as the SDK

  bool isNull() const { return value_ == 0; }
  void setNull() { value_ = 0; }
  Adesk::UInt32 low() const { return static_cast<Adesk::UInt32>(value_); }
  Adesk::UInt32 high() const { return static_cast<Adesk::UInt32>(value_ >> 32); }
  void setLow(Adesk::UInt32 lo) { value_ = (value_ & ~Adesk::UInt64(0xFFFFFFFFu)) | lo; }
  void setHigh(Adesk::UInt32 hi) {
    value_ = (value_ & Adesk::UInt64(0xFFFFFFFFu)) | (Adesk::UInt64(hi) << 32);
  }
  void increment() { ++value_; }
  AcDbHandle& operator++() {
    ++value_;
    return *this;
  }
  AcDbHandle operator++(int) {
    AcDbHandle old = *this;
    ++value_;
    return old;
  }

  // Writes the handle as hexadecimal without leading zeros ("0" for null)
  // into buffer, at most nBufLen characters including the terminator; false
  // (and an empty buffer when nBufLen > 0) when it does not fit.
  bool getIntoAsciiBuffer(ACHAR* buffer, size_t nBufLen = 17) const;

  bool operator==(const AcDbHandle& h) const { return value_ == h.value_; }
  bool operator!=(const AcDbHandle& h) const { return value_ != h.value_; }
  bool operator<(const AcDbHandle& h) const { return value_ < h.value_; }
  bool operator>(const AcDbHandle& h) const { return value_ > h.value_; }
  bool operator<=(const AcDbHandle& h) const { return value_ <= h.value_; }
  bool operator>=(const AcDbHandle& h) const { return value_ >= h.value_; }

 private:
  Adesk::UInt64 value_;
};

#endif  // ARX_DBHANDLE_H_
