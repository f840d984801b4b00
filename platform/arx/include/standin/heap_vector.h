// Stand-in only (not in the host SDK): a std::vector whose storage comes
// from the drawing database's heap (AcHeapOperators), for the arrays that
// entities hold (control points, knots, vertices). Most are small, and the
// database heap serves small blocks from huge pages: a drawing of a million
// entities then does not fault in a fresh page for every few arrays.
#ifndef ARX_STANDIN_HEAP_VECTOR_H_
#define ARX_STANDIN_HEAP_VECTOR_H_

#include <cstddef>
#include <new>
#include <vector>

#include "../AcHeapOpers.h"

namespace standin {

// The full allocator interface of C++03 (what the target's library needs).
template <class T>
struct HeapAllocator {
  typedef T value_type;
  typedef T* pointer;
  typedef const T* const_pointer;
  typedef T& reference;
  typedef const T& const_reference;
  typedef std::size_t size_type;
  typedef std::ptrdiff_t difference_type;
  template <class U>
  struct rebind {
    typedef HeapAllocator<U> other;
  };

  HeapAllocator() {}
  template <class U>
  HeapAllocator(const HeapAllocator<U>&) {}

  T* allocate(std::size_t n, const void* = 0) {
    if (n > max_size()) throw std::bad_alloc();
    void* p = AcHeapOperators::allocRawMem(n * sizeof(T));
    if (p == NULL) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) { AcHeapOperators::freeRawMem(p); }
  std::size_t max_size() const { return static_cast<std::size_t>(-1) / sizeof(T); }
  T* address(T& x) const { return &x; }
  const T* address(const T& x) const { return &x; }
  void construct(T* p, const T& value) { new (static_cast<void*>(p)) T(value); }
  void destroy(T* p) { p->~T(); }
};

template <class T, class U>
bool operator==(const HeapAllocator<T>&, const HeapAllocator<U>&) {
  return true;
}
template <class T, class U>
bool operator!=(const HeapAllocator<T>&, const HeapAllocator<U>&) {
  return false;
}

// A class rather than an alias template, which C++03 lacks.
template <class T>
class HeapVector : public std::vector<T, HeapAllocator<T> > {
 public:
  HeapVector() {}
  explicit HeapVector(std::size_t n) : std::vector<T, HeapAllocator<T> >(n) {}
  HeapVector(std::size_t n, const T& value) : std::vector<T, HeapAllocator<T> >(n, value) {}
};

}  // namespace standin

#endif  // ARX_STANDIN_HEAP_VECTOR_H_
