// The database heap. Small blocks (up to 512 bytes: every entity, record,
// sub-object and most arrays that entities hold) come from 64 KB pages of
// one size class each, carved from 2 MB chunks that ask for transparent
// huge pages: a drawing of a million faces then costs a few hundred page
// faults instead of tens of thousands, and no per-block malloc header.
// Larger blocks go to malloc. Freed small blocks return to their class's
// free list; chunks are kept for reuse.
//
// Under AddressSanitizer everything goes to malloc, so that the sanitizer
// sees each block (use after free, leaks).
//
// A spin lock makes the heap safe to call from any thread; the host's
// command thread is the only caller in practice, so it is never contended.
#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <unordered_set>

#include "AcHeapOpers.h"
#include "acdb_internal.h"
#include "standin/acdb.h"

#if defined(__SANITIZE_ADDRESS__)
#define ACDB_HEAP_USE_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ACDB_HEAP_USE_MALLOC 1
#endif
#endif

namespace {

std::atomic_flag g_lock = ATOMIC_FLAG_INIT;
long long g_liveBlocks = 0;

struct Lock {
  Lock() {
    while (g_lock.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Lock() { g_lock.clear(std::memory_order_release); }
};

#ifndef ACDB_HEAP_USE_MALLOC

constexpr size_t kChunkSize = size_t(2) << 20;  // one huge page
constexpr size_t kPageSize = size_t(64) << 10;
constexpr size_t kPageHeader = 16;  // holds the page's size class
constexpr size_t kGranule = 16;
constexpr size_t kMaxSmall = 512;
constexpr size_t kClasses = kMaxSmall / kGranule + 1;  // class c serves c*16 bytes

struct FreeBlock {
  FreeBlock* next;
};

struct Heap {
  FreeBlock* freeList[kClasses] = {};
  char* bump[kClasses] = {};  // next unused block in the class's current page
  char* bumpEnd[kClasses] = {};
  char* chunkNext = nullptr;  // next unused page of the current chunk
  char* chunkEnd = nullptr;
  std::unordered_set<std::uintptr_t>* chunks = nullptr;  // bases of our chunks

  bool newChunk() {
    size_t span = kChunkSize * 2;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return false;
    auto start = reinterpret_cast<std::uintptr_t>(raw);
    std::uintptr_t base = (start + kChunkSize - 1) & ~(kChunkSize - 1);
    if (base > start) munmap(raw, base - start);
    std::uintptr_t tail = base + kChunkSize;
    if (start + span > tail) munmap(reinterpret_cast<void*>(tail), start + span - tail);
    madvise(reinterpret_cast<void*>(base), kChunkSize, MADV_HUGEPAGE);
    if (chunks == nullptr) chunks = new std::unordered_set<std::uintptr_t>();
    chunks->insert(base);
    chunkNext = reinterpret_cast<char*>(base);
    chunkEnd = chunkNext + kChunkSize;
    return true;
  }

  bool newPage(size_t cls) {
    if (chunkNext == chunkEnd && !newChunk()) return false;
    char* page = chunkNext;
    chunkNext += kPageSize;
    *reinterpret_cast<std::uint32_t*>(page) = static_cast<std::uint32_t>(cls);
    bump[cls] = page + kPageHeader;
    bumpEnd[cls] = page + kPageSize - (kPageSize - kPageHeader) % (cls * kGranule);
    return true;
  }

  void* alloc(size_t size) {
    size_t cls = (size + kGranule - 1) / kGranule;
    if (cls == 0) cls = 1;
    if (FreeBlock* b = freeList[cls]) {
      freeList[cls] = b->next;
      return b;
    }
    if (bump[cls] == bumpEnd[cls] && !newPage(cls)) return nullptr;
    void* p = bump[cls];
    bump[cls] += cls * kGranule;
    return p;
  }

  // False when p is not one of ours.
  bool free(void* p) {
    auto addr = reinterpret_cast<std::uintptr_t>(p);
    if (chunks == nullptr || chunks->count(addr & ~(kChunkSize - 1)) == 0) return false;
    auto* page = reinterpret_cast<std::uint32_t*>(addr & ~(kPageSize - 1));
    auto* b = static_cast<FreeBlock*>(p);
    b->next = freeList[*page];
    freeList[*page] = b;
    return true;
  }
};

// Never destroyed: objects may be freed during static destruction.
Heap& heap() {
  static auto* h = new Heap();
  return *h;
}

#endif  // ACDB_HEAP_USE_MALLOC

}  // namespace

void* AcHeapOperators::allocRawMem(size_t size) {
  Lock lock;
  void* p = nullptr;
#ifndef ACDB_HEAP_USE_MALLOC
  if (size <= kMaxSmall) p = heap().alloc(size);
#endif
  if (p == nullptr) p = std::malloc(size == 0 ? 1 : size);
  if (p != nullptr) ++g_liveBlocks;
  return p;
}

void AcHeapOperators::freeRawMem(void* p) {
  if (p == nullptr) return;
  Lock lock;
  --g_liveBlocks;
#ifndef ACDB_HEAP_USE_MALLOC
  if (heap().free(p)) return;
#endif
  std::free(p);
}

void* AcHeapOperators::operator new(size_t size) {
  void* p = allocRawMem(size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void* AcHeapOperators::operator new[](size_t size) { return operator new(size); }
void AcHeapOperators::operator delete(void* p) { freeRawMem(p); }
void AcHeapOperators::operator delete[](void* p) { freeRawMem(p); }

long long standin::LiveHeapBlocks() {
  Lock lock;
  return g_liveBlocks;
}

// ------------------------------------------------------------ large arrays

#ifndef ACDB_HEAP_USE_MALLOC
namespace {
constexpr size_t kLargeThreshold = size_t(1) << 20;
constexpr size_t kHugePage = size_t(2) << 20;
size_t roundToHugePages(size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }
}  // namespace
#endif

void* acdbStandinLargeAlloc(size_t bytes) {
#ifndef ACDB_HEAP_USE_MALLOC
  if (bytes >= kLargeThreshold) {
    size_t span = roundToHugePages(bytes);
    void* p = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    madvise(p, span, MADV_HUGEPAGE);
    return p;
  }
#endif
  void* p = std::malloc(bytes == 0 ? 1 : bytes);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void acdbStandinLargeFree(void* p, size_t bytes) {
  if (p == nullptr) return;
#ifndef ACDB_HEAP_USE_MALLOC
  if (bytes >= kLargeThreshold) {
    munmap(p, roundToHugePages(bytes));
    return;
  }
#endif
  (void)bytes;
  std::free(p);
}

// ------------------------------------------------------------ host strings

// Strings the host hands out (names, layers, linetypes, result-buffer
// strings) come from malloc behind a header of their own, as the host's
// runtime owns them on the target: freeing one with ::operator delete or
// delete[] is a bad free that AddressSanitizer reports (and glibc refuses),
// and FreeHostString refuses any pointer that it did not hand out.
namespace {
struct HostStringHeader {
  std::uint64_t magic;
  std::uint64_t length;  // characters, without the terminator
};
constexpr std::uint64_t kHostStringMagic = 0x4163757453747221ULL;
constexpr std::uint64_t kFreedStringMagic = 0x4465616453747221ULL;
std::atomic<long long> g_liveHostStrings{0};
}  // namespace

long long standin::LiveHostStrings() { return g_liveHostStrings.load(); }

ACHAR* standin::NewHostString(const ACHAR* text) {
  if (text == nullptr) return nullptr;
  const size_t n = std::wcslen(text);
  auto* header = static_cast<HostStringHeader*>(
      std::malloc(sizeof(HostStringHeader) + (n + 1) * sizeof(ACHAR)));
  if (header == nullptr) throw std::bad_alloc();
  header->magic = kHostStringMagic;
  header->length = n;
  auto* out = reinterpret_cast<ACHAR*>(header + 1);
  std::memcpy(out, text, (n + 1) * sizeof(ACHAR));
  ++g_liveHostStrings;
  return out;
}

void standin::FreeHostString(ACHAR* text) {
  if (text == nullptr) return;
  auto* header = reinterpret_cast<HostStringHeader*>(text) - 1;
  if (header->magic != kHostStringMagic) {
    std::fprintf(stderr, "acutDelString: %p is no string of the host's (%s)\n",
                 static_cast<void*>(text),
                 header->magic == kFreedStringMagic ? "freed twice" : "another allocator's");
    std::abort();
  }
  header->magic = kFreedStringMagic;
  --g_liveHostStrings;
  std::free(header);
}
