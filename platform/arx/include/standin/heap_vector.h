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

template <class T>
struct HeapAllocator {
  using value_type = T;

  HeapAllocator() = default;
  template <class U>
  HeapAllocator(const HeapAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    void* p = AcHeapOperators::allocRawMem(n * sizeof(T));
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) noexcept { AcHeapOperators::freeRawMem(p); }
};

template <class T, class U>
bool operator==(const HeapAllocator<T>&, const HeapAllocator<U>&) noexcept {
  return true;
}
template <class T, class U>
bool operator!=(const HeapAllocator<T>&, const HeapAllocator<U>&) noexcept {
  return false;
}

template <class T>
using HeapVector = std::vector<T, HeapAllocator<T>>;

}  // namespace standin

#endif  // ARX_STANDIN_HEAP_VECTOR_H_
