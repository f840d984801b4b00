// AcArray<T>: the SDK's growable array with int indexes: a logical length
// (the elements in use) and a physical length (the storage reserved).
// Indexes must lie in 0..logicalLength()-1 where a function takes one.
#ifndef ARX_ACARRAY_H_
#define ARX_ACARRAY_H_

#include <algorithm>
#include <cassert>
#include <vector>

template <class T>
class AcArray {
 public:
  // Reserves physicalLength slots when positive; the grow length is only stored and reported, as
  // std::vector decides how storage grows.
  explicit AcArray(int physicalLength = 0, int growLength = 8) : grow_(growLength) {
    if (physicalLength > 0) v_.reserve(static_cast<size_t>(physicalLength));
  }

  int length() const { return static_cast<int>(v_.size()); }
  int logicalLength() const { return length(); }
  int physicalLength() const { return static_cast<int>(v_.capacity()); }
  int growLength() const { return grow_; }
  AcArray& setGrowLength(int n) {
    grow_ = n;
    return *this;
  }
  bool isEmpty() const { return v_.empty(); }

  // The range is checked by assert, which NDEBUG builds drop; at, first, last, setAt and swap all
  // go through here.
  T& operator[](int i) {
    assert(i >= 0 && i < length());
    return v_[static_cast<size_t>(i)];
  }
  const T& operator[](int i) const {
    assert(i >= 0 && i < length());
    return v_[static_cast<size_t>(i)];
  }
  T& at(int i) { return (*this)[i]; }
  const T& at(int i) const { return (*this)[i]; }
  T& first() { return (*this)[0]; }
  const T& first() const { return (*this)[0]; }
  T& last() { return (*this)[length() - 1]; }
  const T& last() const { return (*this)[length() - 1]; }
  AcArray& setAt(int i, const T& value) {
    (*this)[i] = value;
    return *this;
  }

  // Appends and returns the new element's index.
  int append(const T& value) {
    // push_back may reallocate, so references from operator[] and the asArrayPtr pointer may no
    // longer be valid afterwards.
    v_.push_back(value);
    return length() - 1;
  }
  AcArray& append(const AcArray& other) {
    v_.insert(v_.end(), other.v_.begin(), other.v_.end());
    return *this;
  }
  AcArray& insertAt(int i, const T& value) {
    // i may equal length(), which appends the value.
    assert(i >= 0 && i <= length());
    v_.insert(v_.begin() + i, value);
    return *this;
  }
  AcArray& removeAt(int i) {
    assert(i >= 0 && i < length());
    v_.erase(v_.begin() + i);
    return *this;
  }
  AcArray& removeFirst() { return removeAt(0); }
  AcArray& removeLast() { return removeAt(length() - 1); }
  AcArray& removeSubArray(int startIndex, int endIndex) {
    // endIndex is inclusive: on five elements, removeSubArray(1, 3) leaves the first and the last.
    v_.erase(v_.begin() + startIndex, v_.begin() + endIndex + 1);
    return *this;
  }
  // Removes the first element equal to value at or after start.
  bool remove(const T& value, int start = 0) {
    int i = find(value, start);
    if (i < 0) return false;
    removeAt(i);
    return true;
  }
  AcArray& removeAll() {
    v_.clear();
    return *this;
  }
  AcArray& setLogicalLength(int n) {
    // A negative length clamps to 0; elements added by growing are value-initialised.
    v_.resize(static_cast<size_t>(n < 0 ? 0 : n));
    return *this;
  }
  AcArray& setPhysicalLength(int n) {
    // Shrinking below the logical length drops elements too; reserve never lowers capacity, so
    // physicalLength() may stay above n.
    if (n < length()) v_.resize(static_cast<size_t>(n < 0 ? 0 : n));
    v_.reserve(static_cast<size_t>(n < 0 ? 0 : n));
    return *this;
  }
  AcArray& reverse() {
    std::reverse(v_.begin(), v_.end());
    return *this;
  }
  AcArray& swap(int i1, int i2) {
    std::swap((*this)[i1], (*this)[i2]);
    return *this;
  }

  bool contains(const T& value, int start = 0) const { return find(value, start) >= 0; }
  // foundAt is left untouched when value is not found.
  bool find(const T& value, int& foundAt, int start = 0) const {
    int i = find(value, start);
    if (i < 0) return false;
    foundAt = i;
    return true;
  }
  // The index of the first element equal to value at or after start, or -1.
  int find(const T& value, int start = 0) const {
    // Linear scan with operator==; a negative start counts from 0.
    for (int i = start < 0 ? 0 : start; i < length(); ++i)
      if (v_[static_cast<size_t>(i)] == value) return i;
    return -1;
  }

  // Points at the element storage, which may move when the array grows.
  T* asArrayPtr() { return v_.data(); }
  const T* asArrayPtr() const { return v_.data(); }

  // Compares elements in order only; capacity and grow length do not count.
  bool operator==(const AcArray& other) const { return v_ == other.v_; }
  bool operator!=(const AcArray& other) const { return v_ != other.v_; }

 private:
  std::vector<T> v_;
  int grow_;
};

typedef AcArray<void*> AcDbVoidPtrArray;
typedef AcArray<int> AcDbIntArray;

#endif  // ARX_ACARRAY_H_
