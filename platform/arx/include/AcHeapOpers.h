// AcHeapOperators (AcHeapOpers.h): the drawing database's heap. Every AcRxObject-derived
// class allocates through it, so an object freed by the database (close of a
// non-resident object, destruction of the database) is freed by the heap
// that allocated it, whichever module created it.
#ifndef ARX_ACHEAPOPERS_H_
#define ARX_ACHEAPOPERS_H_

#include <cstddef>

class AcHeapOperators {
 public:
  // Raw storage of the database heap; NULL when out of memory.
  static void* allocRawMem(size_t size);
  // Frees storage from allocRawMem; NULL is ignored.
  static void freeRawMem(void* p);

  // Throws std::bad_alloc when out of memory.
  static void* operator new(size_t size);
  static void* operator new[](size_t size);
  static void operator delete(void* p);
  static void operator delete[](void* p);
  // Placement forms, so that `new (AcHeapOperators::allocRawMem(n)) T`
  // still works inside classes that declare their own operator new.
  static void* operator new(size_t, void* p) throw() { return p; }
  static void operator delete(void*, void*) throw() {}
};

#endif  // ARX_ACHEAPOPERS_H_
