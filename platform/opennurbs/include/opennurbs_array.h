// Dynamic arrays of openNURBS: ON_SimpleArray<T> for plain values that may
// be copied byte for byte, ON_ClassArray<T> for classes with constructors
// and destructors.
//
// Both keep `count` live elements in a buffer of `capacity` elements and grow
// it geometrically (doubling), so that n appends cost O(n). Indices are int,
// as in openNURBS. operator[] does not check its index (as the real library in
// release builds); At() does and returns a null pointer outside 0..count-1.
// Calls with an out-of-range index (Insert, Remove, SetCount < 0, ...) change
// nothing. Allocation failure throws std::bad_alloc, as operator new does.
//
// Pointers and references to elements stay valid until the array's buffer is
// reallocated (any growth, SetCapacity, Destroy).
#ifndef OPENNURBS_ARRAY_INC_
#define OPENNURBS_ARRAY_INC_

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#if __cplusplus >= 201103L
#include <type_traits>
#endif

// Elements are moved where the language has moves (the stand-in's own C++17
// code) and copied where it has none (C++03 callers).
#if __cplusplus >= 201103L
#define ON_ARRAY_MOVE(x) std::move(x)
#define ON_ARRAY_MOVE_IF_NOEXCEPT(x) std::move_if_noexcept(x)
#else
#define ON_ARRAY_MOVE(x) (x)
#define ON_ARRAY_MOVE_IF_NOEXCEPT(x) (x)
#endif

namespace on_array_detail {

// Capacity to grow to so that at least `needed` elements fit: doubles the
// current capacity (at least 4), never beyond INT_MAX elements.
inline int GrowCapacity(int capacity, int needed) {
  if (needed < 0) throw std::bad_alloc();  // count overflowed
  int cap = capacity < 4 ? 4 : (capacity > INT_MAX / 2 ? INT_MAX : 2 * capacity);
  if (cap < needed) cap = needed;
  return cap;
}

// Bytes for n elements of size sz, refusing sizes that overflow size_t.
inline std::size_t Bytes(int n, std::size_t sz) {
  if (n > 0 && static_cast<std::size_t>(n) > static_cast<std::size_t>(-1) / sz)
    throw std::bad_alloc();
  return static_cast<std::size_t>(n) * sz;
}

}  // namespace on_array_detail

// Array of values that are copied, moved and destroyed as raw bytes.
// New elements made by AppendNew or SetCount are zero-filled.
template <class T>
class ON_SimpleArray {
#if __cplusplus >= 201103L
  static_assert(std::is_trivially_copyable<T>::value,
                "ON_SimpleArray holds trivially copyable values only; use ON_ClassArray");
#endif

 public:
  ON_SimpleArray() : m_a(NULL), m_count(0), m_capacity(0) {}
  explicit ON_SimpleArray(int initial_capacity) : m_a(NULL), m_count(0), m_capacity(0) {
    SetCapacity(initial_capacity);
  }
  ON_SimpleArray(const ON_SimpleArray& src) : m_a(NULL), m_count(0), m_capacity(0) { *this = src; }
#if __cplusplus >= 201103L
  ON_SimpleArray(ON_SimpleArray&& src) noexcept
      : m_a(src.m_a), m_count(src.m_count), m_capacity(src.m_capacity) {
    src.m_a = NULL;
    src.m_count = src.m_capacity = 0;
  }
#endif
  ~ON_SimpleArray() { std::free(m_a); }

  ON_SimpleArray& operator=(const ON_SimpleArray& src) {
    if (this != &src) {
      if (src.m_count > m_capacity) {
        Destroy();
        SetCapacity(src.m_count);
      }
      if (src.m_count > 0) std::memcpy(static_cast<void*>(m_a), src.m_a, sizeof(T) * src.m_count);
      m_count = src.m_count;
    }
    return *this;
  }
#if __cplusplus >= 201103L
  ON_SimpleArray& operator=(ON_SimpleArray&& src) noexcept {
    if (this != &src) {
      std::free(m_a);
      m_a = src.m_a;
      m_count = src.m_count;
      m_capacity = src.m_capacity;
      src.m_a = NULL;
      src.m_count = src.m_capacity = 0;
    }
    return *this;
  }
#endif

  int Count() const { return m_count; }
  unsigned int UnsignedCount() const { return static_cast<unsigned int>(m_count); }
  int Capacity() const { return m_capacity; }
  unsigned int SizeOfArray() const { return static_cast<unsigned int>(m_count * sizeof(T)); }

  // REQUIRES: 0 <= i < Count().
  T& operator[](int i) { return m_a[i]; }
  const T& operator[](int i) const { return m_a[i]; }

  // Element i, or null when i is outside 0..Count()-1.
  T* At(int i) { return (i >= 0 && i < m_count) ? m_a + i : NULL; }
  const T* At(int i) const { return (i >= 0 && i < m_count) ? m_a + i : NULL; }
  T* Array() { return m_a; }
  const T* Array() const { return m_a; }
  T* First() { return m_count > 0 ? m_a : NULL; }
  const T* First() const { return m_count > 0 ? m_a : NULL; }
  T* Last() { return m_count > 0 ? m_a + m_count - 1 : NULL; }
  const T* Last() const { return m_count > 0 ? m_a + m_count - 1 : NULL; }

  // Makes room for at least `capacity` elements; never shrinks.
  void Reserve(std::size_t capacity) {
    if (capacity > static_cast<std::size_t>(INT_MAX)) throw std::bad_alloc();
    if (static_cast<int>(capacity) > m_capacity) SetCapacity(static_cast<int>(capacity));
  }

  // Sets the buffer to exactly `capacity` elements; a smaller capacity drops
  // the elements beyond it, 0 frees the buffer.
  void SetCapacity(int capacity) {
    if (capacity < 0 || capacity == m_capacity) return;
    if (capacity == 0) {
      Destroy();
      return;
    }
    void* p = std::realloc(static_cast<void*>(m_a), on_array_detail::Bytes(capacity, sizeof(T)));
    if (!p) throw std::bad_alloc();
    m_a = static_cast<T*>(p);
    m_capacity = capacity;
    if (m_count > capacity) m_count = capacity;
  }

  // Sets the count; elements added are zero-filled. Negative counts are ignored.
  void SetCount(int count) {
    if (count < 0) return;
    if (count > m_capacity) SetCapacity(count);
    if (count > m_count)
      std::memset(static_cast<void*>(m_a + m_count), 0, sizeof(T) * (count - m_count));
    m_count = count;
  }

  // Appends a zero-filled element and returns it.
  T& AppendNew() {
    if (m_count == m_capacity) SetCapacity(on_array_detail::GrowCapacity(m_capacity, m_count + 1));
    std::memset(static_cast<void*>(m_a + m_count), 0, sizeof(T));
    return m_a[m_count++];
  }

  // Appends a copy of x; x may be an element of this array.
  void Append(const T& x) {
    if (m_count == m_capacity) {
      const T copy = x;  // x may live in the buffer that is about to move
      SetCapacity(on_array_detail::GrowCapacity(m_capacity, m_count + 1));
      m_a[m_count++] = copy;
    } else {
      m_a[m_count++] = x;
    }
  }

  // Appends `count` elements copied from p (which must not point into this array).
  void Append(int count, const T* p) {
    if (count <= 0 || !p) return;
    if (count > INT_MAX - m_count) throw std::bad_alloc();
    if (m_count + count > m_capacity)
      SetCapacity(on_array_detail::GrowCapacity(m_capacity, m_count + count));
    std::memcpy(static_cast<void*>(m_a + m_count), p, sizeof(T) * count);
    m_count += count;
  }

  // Inserts x before element i (0 <= i <= Count()); other i change nothing.
  void Insert(int i, const T& x) {
    if (i < 0 || i > m_count) return;
    const T copy = x;
    if (m_count == m_capacity) SetCapacity(on_array_detail::GrowCapacity(m_capacity, m_count + 1));
    std::memmove(static_cast<void*>(m_a + i + 1), m_a + i, sizeof(T) * (m_count - i));
    m_a[i] = copy;
    ++m_count;
  }

  // Removes the last element / element i, keeping the order of the rest.
  void Remove() { Remove(m_count - 1); }
  void Remove(int i) {
    if (i < 0 || i >= m_count) return;
    std::memmove(static_cast<void*>(m_a + i), m_a + i + 1, sizeof(T) * (m_count - i - 1));
    --m_count;
  }

  // Empty: count 0, buffer kept. Destroy: count 0, buffer freed.
  void Empty() { m_count = 0; }
  void Destroy() {
    std::free(m_a);
    m_a = NULL;
    m_count = m_capacity = 0;
  }

  void Zero() {
    if (m_capacity > 0) std::memset(static_cast<void*>(m_a), 0, sizeof(T) * m_capacity);
  }

  // Takes over a buffer of `capacity` elements whose first `count` are set,
  // freeing the current one. REQUIRES: p comes from std::malloc, calloc,
  // realloc or aligned_alloc (it is released with std::free), or is null with
  // count == capacity == 0; 0 <= count <= capacity.
  void SetArray(T* p, int count, int capacity) {
    if (!p || count < 0 || capacity < count) {
      std::free(p);
      Destroy();
      return;
    }
    std::free(m_a);
    m_a = p;
    m_count = count;
    m_capacity = capacity;
  }
  // Hands the buffer to the caller (to free with std::free); the array is
  // left empty.
  T* KeepArray() {
    T* p = m_a;
    m_a = NULL;
    m_count = m_capacity = 0;
    return p;
  }
  void Reverse() {
    for (int i = 0, j = m_count - 1; i < j; ++i, --j) Swap(i, j);
  }
  void Swap(int i, int j) {
    if (i < 0 || j < 0 || i >= m_count || j >= m_count || i == j) return;
    T t = m_a[i];
    m_a[i] = m_a[j];
    m_a[j] = t;
  }

 private:
  T* m_a;
  int m_count;
  int m_capacity;
};

// Array of class objects: exactly the elements 0..Count()-1 are constructed;
// growth moves them into the new buffer (move constructor, then destructor of
// the old one), removal destroys them, copies copy-construct.
template <class T>
class ON_ClassArray {
 public:
  ON_ClassArray() : m_a(NULL), m_count(0), m_capacity(0) {}
  explicit ON_ClassArray(int initial_capacity) : m_a(NULL), m_count(0), m_capacity(0) {
    SetCapacity(initial_capacity);
  }
  ON_ClassArray(const ON_ClassArray& src) : m_a(NULL), m_count(0), m_capacity(0) { *this = src; }
#if __cplusplus >= 201103L
  ON_ClassArray(ON_ClassArray&& src) noexcept
      : m_a(src.m_a), m_count(src.m_count), m_capacity(src.m_capacity) {
    src.m_a = NULL;
    src.m_count = src.m_capacity = 0;
  }
#endif
  ~ON_ClassArray() { Destroy(); }

  ON_ClassArray& operator=(const ON_ClassArray& src) {
    if (this != &src) {
      Empty();
      Reserve(static_cast<std::size_t>(src.m_count));
      for (int i = 0; i < src.m_count; ++i) {
        new (static_cast<void*>(m_a + i)) T(src.m_a[i]);
        m_count = i + 1;  // counted at once so that a throwing copy leaves no leak
      }
    }
    return *this;
  }
#if __cplusplus >= 201103L
  ON_ClassArray& operator=(ON_ClassArray&& src) noexcept {
    if (this != &src) {
      Destroy();
      m_a = src.m_a;
      m_count = src.m_count;
      m_capacity = src.m_capacity;
      src.m_a = NULL;
      src.m_count = src.m_capacity = 0;
    }
    return *this;
  }
#endif

  int Count() const { return m_count; }
  unsigned int UnsignedCount() const { return static_cast<unsigned int>(m_count); }
  int Capacity() const { return m_capacity; }

  // REQUIRES: 0 <= i < Count().
  T& operator[](int i) { return m_a[i]; }
  const T& operator[](int i) const { return m_a[i]; }

  T* At(int i) { return (i >= 0 && i < m_count) ? m_a + i : NULL; }
  const T* At(int i) const { return (i >= 0 && i < m_count) ? m_a + i : NULL; }
  T* Array() { return m_a; }
  const T* Array() const { return m_a; }
  T* First() { return m_count > 0 ? m_a : NULL; }
  const T* First() const { return m_count > 0 ? m_a : NULL; }
  T* Last() { return m_count > 0 ? m_a + m_count - 1 : NULL; }
  const T* Last() const { return m_count > 0 ? m_a + m_count - 1 : NULL; }

  void Reserve(std::size_t capacity) {
    if (capacity > static_cast<std::size_t>(INT_MAX)) throw std::bad_alloc();
    if (static_cast<int>(capacity) > m_capacity) SetCapacity(static_cast<int>(capacity));
  }

  // Sets the buffer to exactly `capacity` elements; elements beyond a smaller
  // capacity are destroyed.
  void SetCapacity(int capacity) {
    if (capacity < 0 || capacity == m_capacity) return;
    while (m_count > capacity) m_a[--m_count].~T();
    if (capacity == 0) {
      ::operator delete(static_cast<void*>(m_a));
      m_a = NULL;
      m_capacity = 0;
      return;
    }
    T* a = static_cast<T*>(::operator new(on_array_detail::Bytes(capacity, sizeof(T))));
    for (int i = 0; i < m_count; ++i) {
      new (static_cast<void*>(a + i)) T(ON_ARRAY_MOVE_IF_NOEXCEPT(m_a[i]));
      m_a[i].~T();
    }
    ::operator delete(static_cast<void*>(m_a));
    m_a = a;
    m_capacity = capacity;
  }

  // Sets the count: new elements are default-constructed, dropped ones destroyed.
  void SetCount(int count) {
    if (count < 0) return;
    while (m_count > count) m_a[--m_count].~T();
    if (count > m_capacity) SetCapacity(count);
    while (m_count < count) {
      new (static_cast<void*>(m_a + m_count)) T();
      ++m_count;
    }
  }

  // Appends a default-constructed element and returns it.
  T& AppendNew() {
    Grow();
    new (static_cast<void*>(m_a + m_count)) T();
    return m_a[m_count++];
  }

  // Appends a copy of x; x may be an element of this array.
  void Append(const T& x) {
    if (m_count == m_capacity) {
      T copy(x);
      Grow();
      new (static_cast<void*>(m_a + m_count)) T(ON_ARRAY_MOVE(copy));
    } else {
      new (static_cast<void*>(m_a + m_count)) T(x);
    }
    ++m_count;
  }

  // Appends `count` copies of p[0..count-1].
  void Append(int count, const T* p) {
    if (count <= 0 || !p) return;
    for (int i = 0; i < count; ++i) Append(p[i]);
  }

  // Inserts a copy of x before element i (0 <= i <= Count()).
  void Insert(int i, const T& x) {
    if (i < 0 || i > m_count) return;
    T copy(x);
    Grow();
    if (i == m_count) {
      new (static_cast<void*>(m_a + m_count)) T(ON_ARRAY_MOVE(copy));
    } else {
      new (static_cast<void*>(m_a + m_count)) T(ON_ARRAY_MOVE(m_a[m_count - 1]));
      for (int k = m_count - 1; k > i; --k) m_a[k] = ON_ARRAY_MOVE(m_a[k - 1]);
      m_a[i] = ON_ARRAY_MOVE(copy);
    }
    ++m_count;
  }

  void Remove() { Remove(m_count - 1); }
  void Remove(int i) {
    if (i < 0 || i >= m_count) return;
    for (int k = i; k + 1 < m_count; ++k) m_a[k] = ON_ARRAY_MOVE(m_a[k + 1]);
    m_a[--m_count].~T();
  }

  // Empty: destroys the elements, keeps the buffer. Destroy: also frees it.
  void Empty() {
    while (m_count > 0) m_a[--m_count].~T();
  }
  void Destroy() { SetCapacity(0); }

  void Reverse() {
    for (int i = 0, j = m_count - 1; i < j; ++i, --j) Swap(i, j);
  }
  void Swap(int i, int j) {
    if (i < 0 || j < 0 || i >= m_count || j >= m_count || i == j) return;
    using std::swap;
    swap(m_a[i], m_a[j]);
  }

 private:
  void Grow() {
    if (m_count == m_capacity) SetCapacity(on_array_detail::GrowCapacity(m_capacity, m_count + 1));
  }

  T* m_a;
  int m_count;
  int m_capacity;
};

#endif  // OPENNURBS_ARRAY_INC_
