// Stand-in hook of the STL reader: parses an STL file held in memory into
// plain vertex and face arrays. VexaSTL::STLToMesh reads the file and calls
// this; tests and the fuzzer call it directly on byte buffers.
//
// Not part of the maker's library. Thread-safe: no shared state.
#ifndef TESSIMO_PLATFORM_VEXALIB_STANDIN_STL_PARSE_H_
#define TESSIMO_PLATFORM_VEXALIB_STANDIN_STL_PARSE_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace standin {
namespace stl {

// Memory for `bytes` from std::malloc or std::aligned_alloc (to release with
// std::free); large buffers are aligned for and advised to use huge pages,
// which spares the kernel most page faults. Throws std::bad_alloc.
void* AllocateBuffer(size_t bytes);

// A growable array of trivially copyable values in memory from std::malloc,
// so that its contents can be handed without a copy to containers that free
// with std::free (ON_SimpleArray::SetArray). Growth throws std::bad_alloc.
template <class T>
class MallocArray {
 public:
  MallocArray() = default;
  MallocArray(std::initializer_list<T> values) { Append(values.begin(), values.size()); }
  MallocArray(const MallocArray& o) { Append(o.p_, o.size_); }
  MallocArray(MallocArray&& o) noexcept : p_(o.p_), size_(o.size_), capacity_(o.capacity_) {
    o.p_ = nullptr;
    o.size_ = o.capacity_ = 0;
  }
  MallocArray& operator=(MallocArray o) noexcept {
    std::swap(p_, o.p_);
    std::swap(size_, o.size_);
    std::swap(capacity_, o.capacity_);
    return *this;
  }
  ~MallocArray() { std::free(p_); }

  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  T* data() { return p_; }
  const T* data() const { return p_; }
  T& operator[](size_t i) { return p_[i]; }
  const T& operator[](size_t i) const { return p_[i]; }
  const T* begin() const { return p_; }
  const T* end() const { return p_ + size_; }
  std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }

  // Makes room for `n` values in all (contents unchanged).
  void Reserve(size_t n) {
    if (n <= capacity_) return;
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    void* q = AllocateBuffer(n * sizeof(T));
    if (size_) std::memcpy(q, static_cast<const void*>(p_), size_ * sizeof(T));
    std::free(p_);
    p_ = static_cast<T*>(q);
    capacity_ = n;
  }
  // Sets the size without initialising new values; the caller writes them.
  void ResizeUninitialized(size_t n) {
    Reserve(n);
    size_ = n;
  }
  void Append(const T* values, size_t n) {
    if (size_ + n > capacity_) Reserve(std::max(size_ + n, capacity_ * 2));
    if (n) std::memcpy(static_cast<void*>(p_ + size_), values, n * sizeof(T));
    size_ += n;
  }
  // Gives up the buffer (for std::free); the array is left empty.
  T* Release() {
    T* q = p_;
    p_ = nullptr;
    size_ = capacity_ = 0;
    return q;
  }

 private:
  T* p_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// One triangle mesh: xyz holds 3 floats per vertex (#V*3), faces holds 4
// vertex indices per face (#F*4), each a triangle a, b, c, c: the third
// index is repeated as the fourth, as openNURBS stores triangles.
struct Mesh {
  MallocArray<float> xyz;
  MallocArray<int32_t> faces;

  size_t VertexCount() const { return xyz.size() / 3; }
  size_t FaceCount() const { return faces.size() / 4; }
};

enum class Format { kNone, kBinary, kAscii };

// Parses the bytes [data, data + size) as a binary or ASCII STL file.
//
// Form (see PlanRead): a file whose size is exactly 84 + 50 * (the facet
// count at byte 80) is binary, whatever its header holds. Otherwise a file
// that begins with the word "solid" (after an optional UTF-8 byte-order
// mark and white space) and parses as ASCII is ASCII. Otherwise a file
// whose facet count fits with fewer than 50 bytes left over (too few for
// another facet) is binary and the left-over bytes are ignored.
//
// ASCII: keywords in any case, tokens separated by any white space (spaces,
// tabs, LF or CRLF, blank lines); a solid's name is the rest of its line
// (any bytes, may be empty); "endsolid" may repeat the name or not (not
// compared); "normal nx ny nz" after "facet" may be left out and its numbers
// may be nan or inf (writers put those there for degenerate facets); every
// facet has exactly three vertices; coordinates are numbers with optional
// sign, point and exponent, rounded correctly to float, and must be finite
// (a magnitude below the smallest float becomes 0); every "solid" needs its
// "endsolid". Nothing but white space may follow the last "endsolid" line.
//
// Result: one mesh per "solid ... endsolid" block with at least one facet,
// in file order, or one mesh for a binary file with facets. Vertices with
// exactly equal coordinates (-0.0 taken as 0.0 and stored as 0.0) are one
// vertex, numbered in order of first appearance; every facet is one face,
// in file order, degenerate ones included.
//
// Returns true on success with the meshes appended to *meshes. On failure
// returns false, leaves *meshes unchanged and puts into *error a sentence
// fragment in English naming the fault (an ASCII fault with its line
// number), without the file's name. *format (may be null) receives the
// form that was read, or kNone on failure.
bool ParseBuffer(const void* data, size_t size, std::vector<Mesh>* meshes, std::string* error,
                 Format* format = nullptr);

// Supplies the bytes of a file in pieces, for ParseAsciiStream.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `size` bytes into `buffer`. Returns how many (0 at the end
  // of the file), or -1 on a read error with a reason in *error.
  virtual long Read(char* buffer, size_t size, std::string* error) = 0;
};

// How much of a file's start PlanRead looks at.
constexpr size_t kHeadSize = 512;

// How a file is to be read, told before it is read whole.
enum class Plan {
  kRefuse,          // it is no STL file that can be read; the fault is known
  kBinary,          // read it as binary
  kAscii,           // read it as ASCII; if that fails, AsciiFault names the fault
  kAsciiThenBinary  // read it as ASCII; if that fails, as binary
};

// Decides from the file's first min(size, kHeadSize) bytes (head) and its
// size alone, so that a file that cannot be read is refused before it is
// loaded: an empty file; a binary size beyond what a mesh can number; UTF-16
// text; a file that neither begins with "solid" nor has the size its facet
// count gives (up to 49 bytes after the facets). kRefuse puts the fault into
// *error, as ParseBuffer would.
Plan PlanRead(const void* head, size_t head_size, uint64_t size, std::string* error);

// The fault of a file planned kAscii whose text did not parse: the text's
// own fault (ascii_error), or, when the head shows a binary file whose
// header begins with "solid", that its size does not match its count.
std::string AsciiFault(const void* head, size_t head_size, uint64_t size,
                       const std::string& ascii_error);

// Parses an ASCII STL file read in pieces from `source`, so that a large
// file never sits in memory whole. Gives exactly the meshes that
// ParseBuffer gives for the same bytes when it reads them as ASCII; fails
// where ParseBuffer's ASCII reading fails, with the same text (which the
// caller passes to AsciiFault). Memory stays bounded whatever the file
// holds: it is read in pieces of 1 MB and no token is read beyond a bounded
// length. size_hint: the file's size, for presizing (0 if unknown).
// *meshes is changed only on success.
bool ParseAsciiStream(ByteSource* source, size_t size_hint, std::vector<Mesh>* meshes,
                      std::string* error);

}  // namespace stl
}  // namespace standin

#endif  // TESSIMO_PLATFORM_VEXALIB_STANDIN_STL_PARSE_H_
