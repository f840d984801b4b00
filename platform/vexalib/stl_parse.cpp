// STL parsing: form detection, the binary reader, the ASCII tokenizer and
// the vertex merge. See standin/stl_parse.h for the contract.
//
// Speed matters (files of a million facets are normal input): the bytes are
// walked once; the ASCII tokenizer is hand-written over raw bytes with
// explicit bounds (no terminator needed) and can be fed in pieces, so a large
// ASCII file is parsed while it is read; numbers go through a short exact
// path or std::from_chars (locale-free, correctly rounded); equal vertices
// are merged with an open-addressing hash table keyed on the twelve
// coordinate bytes, looked up a few facets after they are read so that the
// table's memory is fetched meanwhile; no vertex costs an allocation.

#include "standin/stl_parse.h"

#include <sys/mman.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <system_error>

namespace standin {
namespace stl {
namespace {

constexpr size_t kBinaryHeaderSize = 84;  // 80-byte header + uint32 count
constexpr size_t kBinaryFacetSize = 50;   // normal, 3 vertices, attribute
// The most of an ASCII file's size that its arrays are presized for (some
// 270,000 facets, a few MB of arrays); larger files grow them as read.
constexpr size_t kPresizeLimit = size_t{64} << 20;
// Vertex indices are ints in the mesh; a file beyond this many vertices
// (over 25 GB of binary STL) is refused rather than wrapped.
constexpr uint64_t kMaxVertices = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());

uint32_t LoadU32(const unsigned char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);  // files are little-endian, as is this machine
  return v;
}

// A float's bits with -0.0 turned into 0.0, so both merge into one vertex.
inline uint32_t NormalizeZero(uint32_t bits) { return bits == 0x80000000u ? 0u : bits; }

inline bool FiniteBits(uint32_t bits) { return (bits & 0x7f800000u) != 0x7f800000u; }

struct Slot {
  uint32_t key[3];
  uint32_t index;  // vertex index + 1; 0 marks an empty slot
};

// Zero-filled slots, in huge pages when large (see AllocateBuffer).
class SlotTable {
 public:
  SlotTable() = default;
  explicit SlotTable(size_t count)
      : slots_(static_cast<Slot*>(AllocateBuffer(count * sizeof(Slot)))), count_(count) {
    Clear();
  }
  SlotTable(const SlotTable&) = delete;
  SlotTable& operator=(const SlotTable&) = delete;
  SlotTable& operator=(SlotTable&& o) noexcept {
    std::swap(slots_, o.slots_);
    std::swap(count_, o.count_);
    return *this;
  }
  ~SlotTable() { std::free(slots_); }

  size_t size() const { return count_; }
  Slot& operator[](size_t i) { return slots_[i]; }
  const Slot& operator[](size_t i) const { return slots_[i]; }
  void Clear() { std::memset(static_cast<void*>(slots_), 0, count_ * sizeof(Slot)); }

 private:
  Slot* slots_ = nullptr;
  size_t count_ = 0;
};

// Merges vertices with equal coordinate bits into one index, in order of
// first appearance. Linear probing over slots that carry the full key, so a
// hit costs one cache line; the table doubles when it is half full.
class VertexMerger {
 public:
  explicit VertexMerger(Mesh* mesh) : mesh_(mesh) {}

  // Sizes the table for about `expected` distinct vertices.
  void Reserve(size_t expected) {
    size_t cap = 16;
    while (cap < expected * 2) cap *= 2;
    if (cap > slots_.size()) Rehash(cap);
  }

  // Switches to a new mesh, forgetting the vertices of the previous one in
  // time proportional to their number (not to the table's capacity).
  void Restart(Mesh* mesh) {
    if (count_ != 0) {
      if (slots_.size() <= count_ * 8) {
        slots_.Clear();
      } else {
        // Every occupied slot lies in the run that starts at its key's home
        // slot, so clearing forward from each home slot to the first empty
        // slot clears them all.
        const float* v = mesh_->xyz.data();
        const size_t n = mesh_->xyz.size() / 3;
        for (size_t i = 0; i < n; ++i) {
          uint32_t key[3];
          std::memcpy(key, v + 3 * i, 12);
          size_t s = Hash(key) & mask_;
          while (slots_[s].index != 0) {
            slots_[s].index = 0;
            s = (s + 1) & mask_;
          }
        }
      }
    }
    count_ = 0;
    mesh_ = mesh;
    if (++generation_ == 0) {  // wrapped: forget every memo entry for good
      recent_.assign(recent_.size(), Recent{});
      generation_ = 1;
    }
  }

  static uint64_t Hash(const uint32_t* k) {
    uint64_t a = (static_cast<uint64_t>(k[0]) << 32 | k[1]) * 0x9E3779B97F4A7C15ull;
    uint64_t b = static_cast<uint64_t>(k[2]) * 0xC2B2AE3D27D4EB4Full;
    uint64_t h = a ^ b;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return h;
  }

  // Starts loading the table slot of a vertex that is not a recent one.
  void Prefetch(const uint32_t* key, uint64_t hash) const {
    if (!IsRecent(recent_[hash >> kRecentShift], key)) __builtin_prefetch(&slots_[hash & mask_]);
  }

  // Index of the vertex with these (normalised) coordinate bits, appended to
  // the mesh on first sight. Returns -1 when the mesh would hold more
  // vertices than an int can number.
  int32_t Find(const uint32_t* key, uint64_t hash) {
    Recent& recent = recent_[hash >> kRecentShift];
    if (IsRecent(recent, key)) return static_cast<int32_t>(recent.index);
    const int32_t index = FindInTable(key, hash);
    if (index >= 0) {
      std::memcpy(recent.key, key, 12);
      recent.index = static_cast<uint32_t>(index);
      recent.generation = generation_;
    }
    return index;
  }

 private:
  // A small direct-mapped memo of recently seen vertices, in front of the
  // table: a vertex recurs in the next few facets and again a strip later,
  // and this memo stays in the processor's cache while the table does not.
  // Entries of an earlier solid are told apart by their generation.
  struct Recent {
    uint32_t key[3];
    uint32_t index;
    uint32_t generation;
  };
  static constexpr int kRecentBits = 12;
  static constexpr int kRecentShift = 64 - kRecentBits;

  bool IsRecent(const Recent& r, const uint32_t* key) const {
    return r.generation == generation_ && r.key[0] == key[0] && r.key[1] == key[1] &&
           r.key[2] == key[2];
  }

  int32_t FindInTable(const uint32_t* key, uint64_t hash) {
    if ((count_ + 1) * 2 > slots_.size()) Rehash(slots_.size() < 16 ? 16 : slots_.size() * 2);
    size_t s = hash & mask_;
    for (;;) {
      Slot& slot = slots_[s];
      if (slot.index == 0) break;
      if (slot.key[0] == key[0] && slot.key[1] == key[1] && slot.key[2] == key[2]) {
        return static_cast<int32_t>(slot.index - 1);
      }
      s = (s + 1) & mask_;
    }
    if (count_ >= kMaxVertices) return -1;
    Slot& slot = slots_[s];
    std::memcpy(slot.key, key, 12);
    slot.index = static_cast<uint32_t>(++count_);
    float xyz[3];
    std::memcpy(xyz, key, 12);
    mesh_->xyz.Append(xyz, 3);
    return static_cast<int32_t>(count_ - 1);
  }

  void Rehash(size_t cap) {
    SlotTable old;
    old = std::move(slots_);
    slots_ = SlotTable(cap);
    mask_ = cap - 1;
    for (size_t i = 0; i < old.size(); ++i) {
      const Slot& o = old[i];
      if (o.index == 0) continue;
      size_t s = Hash(o.key) & mask_;
      while (slots_[s].index != 0) s = (s + 1) & mask_;
      slots_[s] = o;
    }
  }

  Mesh* mesh_;
  std::vector<Recent> recent_ = std::vector<Recent>(size_t{1} << kRecentBits);
  uint32_t generation_ = 1;
  SlotTable slots_;
  size_t mask_ = 0;
  size_t count_ = 0;
};

// ---------------------------------------------------------------------------
// Binary

bool ParseBinary(const unsigned char* data, size_t size, std::vector<Mesh>* out,
                 std::string* error) {
  const uint32_t count = LoadU32(data + 80);
  (void)size;  // PlanRead has checked that the facets fit and can be numbered
  if (count == 0) return true;
  Mesh mesh;
  mesh.faces.ResizeUninitialized(static_cast<size_t>(count) * 4);
  mesh.xyz.Reserve((static_cast<size_t>(count) / 2 + 2) * 3);  // a closed mesh: V = F / 2 + 2 - 2g
  VertexMerger merger(&mesh);
  merger.Reserve(static_cast<size_t>(count) / 2 + 2);

  // Facets are taken in small batches: keys and hashes first, with the hash
  // slots prefetched, then the lookups, so that memory latency overlaps.
  constexpr uint32_t kBatch = 16;
  uint32_t keys[kBatch * 3][3];
  uint64_t hashes[kBatch * 3];
  const unsigned char* p = data + kBinaryHeaderSize;
  int32_t* face = mesh.faces.data();
  for (uint32_t first = 0; first < count; first += kBatch) {
    const uint32_t n = std::min(kBatch, count - first);
    for (uint32_t f = 0; f < n; ++f) {
      const unsigned char* rec = p + static_cast<size_t>(f) * kBinaryFacetSize + 12;
      for (int v = 0; v < 3; ++v) {
        uint32_t* k = keys[f * 3 + v];
        std::memcpy(k, rec + 12 * v, 12);
        if (!FiniteBits(k[0]) || !FiniteBits(k[1]) || !FiniteBits(k[2])) {
          *error = "facet " + std::to_string(static_cast<uint64_t>(first) + f + 1) +
                   " has a vertex coordinate that is not a finite number";
          return false;
        }
        k[0] = NormalizeZero(k[0]);
        k[1] = NormalizeZero(k[1]);
        k[2] = NormalizeZero(k[2]);
        hashes[f * 3 + v] = VertexMerger::Hash(k);
        merger.Prefetch(k, hashes[f * 3 + v]);
      }
    }
    for (uint32_t i = 0; i < n * 3; i += 3) {
      face[0] = merger.Find(keys[i], hashes[i]);
      face[1] = merger.Find(keys[i + 1], hashes[i + 1]);
      face[2] = merger.Find(keys[i + 2], hashes[i + 2]);
      face[3] = face[2];
      face += 4;
    }
    p += static_cast<size_t>(n) * kBinaryFacetSize;
  }
  out->push_back(std::move(mesh));
  return true;
}

// ---------------------------------------------------------------------------
// ASCII

inline bool IsSpace(unsigned char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\v';
}

// A byte that no text file holds: controls other than white space.
inline bool IsBinaryByte(unsigned char c) { return (c < 0x20 && !IsSpace(c)) || c == 0x7f; }

// The power of ten of a number token's leading significant digit (clamped),
// which tells a token too small for a float from one too large.
long DecimalMagnitude(const char* s, const char* e) {
  if (s < e && (*s == '-' || *s == '+')) ++s;
  long int_digits = 0;
  long first_nonzero = -1;  // position among all mantissa digits
  long pos = 0;
  bool in_fraction = false;
  for (; s < e; ++s) {
    if (*s == '.') {
      in_fraction = true;
    } else if (*s >= '0' && *s <= '9') {
      if (first_nonzero < 0 && *s != '0') first_nonzero = pos;
      if (!in_fraction) ++int_digits;
      ++pos;
    } else {
      break;
    }
  }
  long exponent = 0;
  if (s < e && (*s | 0x20) == 'e') {
    ++s;
    bool negative = false;
    if (s < e && (*s == '-' || *s == '+')) negative = *s++ == '-';
    for (; s < e && *s >= '0' && *s <= '9'; ++s) {
      if (exponent < 1000000000L) exponent = exponent * 10 + (*s - '0');
    }
    if (negative) exponent = -exponent;
  }
  if (first_nonzero < 0) return -1;  // zero: nothing to overflow
  return int_digits - first_nonzero - 1 + exponent;
}

// Longer tokens are not numbers that any writer writes; the bound keeps a
// file of one endless token from being read whole.
constexpr size_t kMaxNumberLength = 1000;

// A read error of a ByteSource, carried out of the parser.
struct ReadError {
  std::string what;
  explicit ReadError(std::string w) : what(std::move(w)) {}
};

// The ASCII parser works on a window [p_, end_) of the file: the whole file
// when it is in memory, or a buffer that Fill() tops up from a ByteSource
// (then eof_ tells whether the window reaches the end of the file). Every
// read of the window first makes sure that it holds what it looks at, so the
// two ways give the same result.
class AsciiParser {
 public:
  AsciiParser(const char* begin, const char* end) : p_(begin), end_(end), eof_(true) {}
  explicit AsciiParser(ByteSource* source)
      : p_(nullptr), end_(nullptr), eof_(false), source_(source) {}

  // size_hint: the file's size, for presizing.
  bool Parse(size_t size_hint, std::vector<Mesh>* out, std::string* error);

 private:
  // Makes the window hold at least `need` bytes from p_ unless the file
  // ends first; returns whether it does.
  bool Fill(size_t need) {
    if (static_cast<size_t>(end_ - p_) >= need) return true;
    if (eof_) return false;
    return Refill(need);
  }
  bool Refill(size_t need);

  void SkipSpace() {
    for (;;) {
      while (p_ < end_) {
        const char c = *p_;
        if (c == '\n') {
          ++line_;
        } else if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v') {
          return;
        }
        ++p_;
      }
      if (!Fill(1)) return;
    }
  }
  // After SkipSpace: true at the end of the file.
  bool AtEnd() const { return p_ >= end_; }

  // Skips white space, then consumes `word` (given in lower case) when the
  // next token is it in any case. Leaves the position after the white space
  // otherwise.
  bool Keyword(const char* word, size_t len) {
    SkipSpace();
    if (!Fill(len + 1) && static_cast<size_t>(end_ - p_) < len) return false;
    for (size_t i = 0; i < len; ++i) {
      if ((p_[i] | 0x20) != word[i]) return false;
    }
    if (static_cast<size_t>(end_ - p_) > len && !IsSpace(static_cast<unsigned char>(p_[len]))) {
      return false;
    }
    p_ += len;
    return true;
  }

  void SkipRestOfLine() {
    for (;;) {
      const void* nl = std::memchr(p_, '\n', static_cast<size_t>(end_ - p_));
      if (nl) {
        p_ = static_cast<const char*>(nl);
        return;
      }
      p_ = end_;
      if (!Fill(1)) return;
    }
  }

  // Reads one number; the token must be a number and nothing else.
  bool Number(float* value, bool finite_only);
  // The common case of Number, from s; false leaves it to the general path.
  bool FastNumber(const char* s, float* value);

  bool Fail(const std::string& what) {
    error_ = "line " + std::to_string(line_) + ": " + what;
    return false;
  }

  // "expected X but found Y", with Y the next token (quoted, shortened and
  // with odd bytes escaped) or "the end of the file".
  bool Expected(const char* what);
  std::string NextTokenText();

  bool ParseFacet(VertexMerger* merger, Mesh* mesh);
  // Looks up the corners of the n oldest parsed facets and appends them.
  bool ResolvePending(VertexMerger* merger, Mesh* mesh, size_t n);

  // Facets parsed but not yet looked up (a ring, oldest at pending_first_).
  struct Pending {
    uint32_t keys[3][3];
    uint64_t hashes[3];
  };
  static constexpr size_t kPendingDepth = 8;
  Pending pending_[kPendingDepth];
  size_t pending_first_ = 0;
  size_t pending_count_ = 0;

  const char* p_;
  const char* end_;
  bool eof_;
  ByteSource* source_ = nullptr;
  size_t size_hint_ = 0;
  MallocArray<char> buffer_;
  size_t line_ = 1;
  std::string error_;
};

bool AsciiParser::Refill(size_t need) {
  // Read 1 MB at a time (less for a smaller file), keeping the unread
  // bytes, moved to the front of the buffer.
  const size_t chunk = size_hint_ ? std::min<size_t>(1u << 20, size_hint_ + 16) : (1u << 20);
  const size_t kept = static_cast<size_t>(end_ - p_);
  const size_t want = std::max(need, kept + chunk);
  if (buffer_.capacity() < want) {
    MallocArray<char> bigger;
    bigger.Reserve(std::max(want, buffer_.capacity() * 2));
    bigger.Append(p_, kept);
    buffer_ = std::move(bigger);
  } else {
    std::memmove(buffer_.data(), p_, kept);
    buffer_.ResizeUninitialized(kept);
  }
  size_t have = kept;
  while (have < need || have == kept) {
    std::string read_error;
    const long n = source_->Read(buffer_.data() + have, buffer_.capacity() - have, &read_error);
    if (n < 0) throw ReadError(read_error);
    if (n == 0) {
      eof_ = true;
      break;
    }
    have += static_cast<size_t>(n);
  }
  buffer_.ResizeUninitialized(have);
  p_ = buffer_.data();
  end_ = p_ + have;
  return have >= need;
}

std::string AsciiParser::NextTokenText() {
  const size_t kMaxShown = 24;
  Fill(kMaxShown + 1);
  if (p_ >= end_) return "the end of the file";
  const char* q = p_;
  while (q < end_ && !IsSpace(static_cast<unsigned char>(*q))) ++q;
  std::string text = "\"";
  for (const char* c = p_; c < q && c < p_ + kMaxShown; ++c) {
    const unsigned char b = static_cast<unsigned char>(*c);
    if (b >= 0x20 && b < 0x7f && b != '"' && b != '\\') {
      text += static_cast<char>(b);
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      text += "\\x";
      text += kHex[b >> 4];
      text += kHex[b & 15];
    }
  }
  if (q - p_ > static_cast<ptrdiff_t>(kMaxShown)) text += "...";
  text += "\"";
  return text;
}

bool AsciiParser::Expected(const char* what) {
  return Fail(std::string("expected ") + what + " but found " + NextTokenText());
}

bool AsciiParser::FastNumber(const char* s, float* value) {
  // Plain decimals as exporters write them ("-1.234567e+01"): when the
  // digits form an integer m <= 2^24 and the power of ten e is within
  // +-10, both m and 10^|e| are exact floats and one float multiplication
  // or division rounds correctly. Anything else goes to from_chars.
  static const float kPow10[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
  const char* end = end_;
  bool negative = false;
  if (s < end && *s == '-') {
    negative = true;
    ++s;
  }
  uint64_t m = 0;
  int digits = 0;
  int fraction = 0;
  for (; s < end && static_cast<unsigned>(*s - '0') < 10u && digits <= 18; ++s, ++digits) {
    m = m * 10 + static_cast<unsigned>(*s - '0');
  }
  if (s < end && *s == '.') {
    for (++s; s < end && static_cast<unsigned>(*s - '0') < 10u && digits <= 18;
         ++s, ++digits, ++fraction) {
      m = m * 10 + static_cast<unsigned>(*s - '0');
    }
  }
  if (digits == 0 || digits > 18) return false;
  int e = 0;
  if (s < end && (*s | 0x20) == 'e') {
    ++s;
    bool e_negative = false;
    if (s < end && (*s == '+' || *s == '-')) e_negative = *s++ == '-';
    const char* e_start = s;
    for (; s < end && static_cast<unsigned>(*s - '0') < 10u && s - e_start < 4; ++s)
      e = e * 10 + (*s - '0');
    if (s == e_start || (s < end && static_cast<unsigned>(*s - '0') < 10u)) return false;
    if (e_negative) e = -e;
  }
  // The token must end here: at white space, or at the end of the file.
  if (s < end ? !IsSpace(static_cast<unsigned char>(*s)) : !eof_) return false;
  e -= fraction;
  if (m > (1u << 24) || e < -10 || e > 10) return false;
  float f = static_cast<float>(m);
  f = e < 0 ? f / kPow10[-e] : f * kPow10[e];
  *value = negative ? -f : f;
  p_ = s;
  return true;
}

bool AsciiParser::Number(float* value, bool finite_only) {
  SkipSpace();
  if (AtEnd()) return Expected("a number");
  // Numbers are short: a window of 128 bytes holds any that exporters
  // write; a longer token is read whole below (up to kMaxNumberLength).
  Fill(128);
  const char* q = p_;
  // from_chars takes no leading '+'; accept one before a digit or a point.
  if (*q == '+' && end_ - q > 1 && ((q[1] >= '0' && q[1] <= '9') || q[1] == '.')) ++q;
  if (FastNumber(q, value)) return true;
  // The general path: first the whole token into the window, since a token
  // cut at the window's end may look like a shorter number.
  // A token longer than any number is refused once that is known, so that
  // a file of one endless token is not read whole.
  const char* token_end = p_;
  for (;;) {
    while (token_end < end_ && !IsSpace(static_cast<unsigned char>(*token_end))) ++token_end;
    const size_t scanned = static_cast<size_t>(token_end - p_);
    if (scanned > kMaxNumberLength) {
      return Fail(NextTokenText() + " is not a number (longer than " +
                  std::to_string(kMaxNumberLength) + " characters)");
    }
    if (token_end < end_ || eof_) break;
    Fill(scanned * 2);
    token_end = p_ + scanned;
  }
  q = p_;
  if (*q == '+' && token_end - q > 1 && ((q[1] >= '0' && q[1] <= '9') || q[1] == '.')) ++q;
  const std::from_chars_result res = std::from_chars(q, token_end, *value);
  const char* stop = res.ptr;
  if (res.ec == std::errc::invalid_argument || stop == q || stop != token_end) {
    return Fail(NextTokenText() + " is not a number");
  }
  if (res.ec == std::errc::result_out_of_range) {
    // Out of float range: a value too small rounds to zero, one too large is
    // not a finite single-precision number.
    if (DecimalMagnitude(q, stop) < 0) {
      *value = 0.0f;
    } else if (finite_only) {
      return Fail(NextTokenText() + " is not a finite single-precision number");
    } else {
      *value = std::numeric_limits<float>::infinity();
    }
  } else if (finite_only && !std::isfinite(*value)) {
    return Fail(NextTokenText() + " is not a finite number");
  }
  p_ = stop;
  return true;
}

bool AsciiParser::ParseFacet(VertexMerger* merger, Mesh* mesh) {
  // "facet" has been read. "normal nx ny nz" is optional; the normal is
  // checked to be numbers (writers put nan there for degenerate facets) and
  // then dropped.
  if (Keyword("normal", 6)) {
    float n;
    for (int i = 0; i < 3; ++i) {
      if (!Number(&n, false)) return false;
    }
  }
  if (!Keyword("outer", 5)) return Expected("\"outer loop\"");
  if (!Keyword("loop", 4)) return Expected("\"loop\" after \"outer\"");
  // The corners are looked up a few facets later (ResolvePending), their
  // hash slots prefetched meanwhile.
  Pending& pending = pending_[(pending_first_ + pending_count_) % kPendingDepth];
  uint32_t(&keys)[3][3] = pending.keys;
  uint64_t(&hashes)[3] = pending.hashes;
  for (int v = 0; v < 3; ++v) {
    if (!Keyword("vertex", 6)) {
      if (Keyword("endloop", 7)) {
        return Fail("facet has " + std::to_string(v) + " vertices; a facet must have 3");
      }
      return Expected("\"vertex\"");
    }
    uint32_t* key = keys[v];
    for (int i = 0; i < 3; ++i) {
      float c;
      if (!Number(&c, true)) return false;
      std::memcpy(&key[i], &c, 4);
      key[i] = NormalizeZero(key[i]);
    }
    hashes[v] = VertexMerger::Hash(key);
    merger->Prefetch(key, hashes[v]);
  }
  if (!Keyword("endloop", 7)) {
    if (Keyword("vertex", 6)) return Fail("facet has more than 3 vertices; a facet must have 3");
    return Expected("\"endloop\"");
  }
  if (!Keyword("endfacet", 8)) return Expected("\"endfacet\"");
  if (++pending_count_ == kPendingDepth) return ResolvePending(merger, mesh, 1);
  return true;
}

bool AsciiParser::ResolvePending(VertexMerger* merger, Mesh* mesh, size_t n) {
  // Oldest first, so faces and first appearances of vertices keep file order.
  for (; n > 0 && pending_count_ > 0; --n) {
    const Pending& p = pending_[pending_first_];
    pending_first_ = (pending_first_ + 1) % kPendingDepth;
    --pending_count_;
    int32_t face[4];
    for (int v = 0; v < 3; ++v) {
      face[v] = merger->Find(p.keys[v], p.hashes[v]);
      if (face[v] < 0) return Fail("too many vertices in one solid");
    }
    face[3] = face[2];
    mesh->faces.Append(face, 4);
  }
  return true;
}

bool AsciiParser::Parse(size_t size_hint, std::vector<Mesh>* out, std::string* error) {
  size_hint_ = size_hint;
  std::vector<Mesh> meshes;
  Mesh mesh;
  VertexMerger merger(&mesh);
  bool presized = false;
  if (Fill(3) && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;  // UTF-8 byte-order mark
  bool ok = true;
  for (;;) {
    SkipSpace();
    if (AtEnd()) break;
    if (!Keyword("solid", 5)) {
      ok =
          Expected(meshes.empty() && line_ == 1 ? "\"solid\"" : "\"solid\" or the end of the file");
      break;
    }
    const size_t solid_line = line_;
    SkipRestOfLine();  // the solid's name, any characters, may be empty
    bool closed = false;
    while (ok) {
      if (Keyword("facet", 5)) {
        if (!presized) {
          // Presize at the first facet (not before: a file that is no STL
          // text costs nothing) for the file's size, up to kPresizeLimit of
          // it: beyond that the arrays double as facets are read, so that
          // memory follows what was read, not what the file size claims (a
          // huge sparse file that is refused a few lines on). An ASCII facet
          // takes some 250 bytes; a closed mesh has half as many vertices as
          // facets.
          const size_t presize = std::min(size_hint, kPresizeLimit);
          merger.Reserve(presize / 500);
          mesh.faces.Reserve(presize / 250 * 4);
          mesh.xyz.Reserve(presize / 500 * 3);
          presized = true;
        }
        ok = ParseFacet(&merger, &mesh);
      } else if (Keyword("endsolid", 8)) {
        ok = ResolvePending(&merger, &mesh, kPendingDepth);
        SkipRestOfLine();  // an optional name, not compared
        closed = true;
        break;
      } else if (AtEnd()) {
        ok = Fail("the file ends inside the solid that begins on line " +
                  std::to_string(solid_line) + " (no \"endsolid\")");
      } else {
        ok = Expected("\"facet\" or \"endsolid\"");
      }
    }
    if (!ok || !closed) break;
    if (!mesh.faces.empty()) {
      merger.Restart(&mesh);  // reads this solid's vertices to clear them
      meshes.push_back(std::move(mesh));
      mesh = Mesh();
    }
  }
  if (!ok) {
    *error = error_;
    return false;
  }
  out->reserve(out->size() + meshes.size());
  for (Mesh& m : meshes) out->push_back(std::move(m));
  return true;
}

// True when the file begins with the word "solid" after an optional UTF-8
// byte-order mark and white space.
bool BeginsWithSolid(const unsigned char* data, size_t size) {
  size_t i = 0;
  if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) i = 3;
  while (i < size && IsSpace(data[i])) ++i;
  static const char kSolid[] = "solid";
  if (size - i < 5) return false;
  for (size_t k = 0; k < 5; ++k) {
    if ((data[i + k] | 0x20) != kSolid[k]) return false;
  }
  return size - i == 5 || IsSpace(data[i + 5]);
}

bool HasBinaryByte(const unsigned char* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (IsBinaryByte(data[i])) return true;
  }
  return false;
}

bool PrintableAscii(const unsigned char* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if ((data[i] < 0x20 || data[i] > 0x7e) && !IsSpace(data[i])) return false;
  }
  return true;
}

// True when the bytes are text in UTF-16, in either byte order: after a
// byte-order mark, every code unit is text (no control character but white
// space); without one, the text must also begin with "solid", as an ASCII
// STL file saved as UTF-16 does. A last odd byte (the head cut) is ignored.
bool IsUtf16Text(const unsigned char* data, size_t size) {
  for (const bool big_endian : {false, true}) {
    auto unit = [&](size_t i) -> unsigned {
      return big_endian ? data[i] << 8 | data[i + 1] : data[i + 1] << 8 | data[i];
    };
    size_t i = 0;
    const bool mark = size >= 2 && unit(0) == 0xFEFF;
    if (mark) i = 2;
    const size_t first = i;
    bool text = size - i >= 2;
    for (; text && i + 1 < size; i += 2) {
      const unsigned u = unit(i);
      text = u < 0x80 ? !IsBinaryByte(static_cast<unsigned char>(u)) : u >= 0xA0;
    }
    if (!text) continue;
    if (mark) return true;
    i = first;
    while (i + 1 < size && unit(i) < 0x80 && IsSpace(static_cast<unsigned char>(unit(i)))) i += 2;
    static const char kSolid[] = "solid";
    bool solid = true;
    for (size_t k = 0; k < 5 && solid; ++k, i += 2) {
      solid = i + 1 < size && (unit(i) | 0x20) == static_cast<unsigned>(kSolid[k]);
    }
    if (solid) return true;
  }
  return false;
}

std::string BinarySizeFault(uint32_t count, uint64_t expected, size_t size) {
  const std::string counts = "its header counts " + std::to_string(count) + " facets (" +
                             std::to_string(expected) + " bytes) but the file holds ";
  if (size < expected) {
    return "truncated binary STL: " + counts + "only " + std::to_string(size) + " bytes";
  }
  return "binary STL whose size does not match its facet count: " + counts + std::to_string(size) +
         " bytes";
}

}  // namespace

void* AllocateBuffer(size_t bytes) {
  constexpr size_t kHuge = 2u << 20;
  void* p = nullptr;
  if (bytes >= 2 * kHuge) {
    const size_t rounded = (bytes + kHuge - 1) & ~(kHuge - 1);
    p = std::aligned_alloc(kHuge, rounded);
    if (p) madvise(p, rounded, MADV_HUGEPAGE);
  } else {
    p = std::malloc(bytes ? bytes : 1);
  }
  if (!p) throw std::bad_alloc();
  return p;
}

bool ParseAsciiStream(ByteSource* source, size_t size_hint, std::vector<Mesh>* meshes,
                      std::string* error) {
  try {
    AsciiParser ascii(source);
    return ascii.Parse(size_hint, meshes, error);
  } catch (const ReadError& e) {
    *error = "the file could not be read: " + e.what;
  } catch (const std::bad_alloc&) {
    *error = "not enough memory to read the file";
  }
  return false;
}

Plan PlanRead(const void* head_ptr, size_t head_size, uint64_t size, std::string* error) {
  const unsigned char* head = static_cast<const unsigned char*>(head_ptr);
  if (size == 0) {
    *error = "the file is empty";
    return Plan::kRefuse;
  }
  // Exact binary size wins: an ASCII file of that size would need a count
  // made of text bytes, that is a file of gigabytes.
  uint32_t count = 0;
  uint64_t expected = 0;
  const bool has_count = size >= kBinaryHeaderSize && head_size >= kBinaryHeaderSize;
  if (has_count) {
    count = LoadU32(head + 80);
    expected = kBinaryHeaderSize + static_cast<uint64_t>(count) * kBinaryFacetSize;
  }
  // A few bytes after the last facet are tolerated, but never enough for
  // one more facet, so a count that is too small cannot drop a facet.
  const bool exact = has_count && expected == size;
  const bool with_tail = has_count && expected < size && size - expected < kBinaryFacetSize;
  if ((exact || with_tail) && static_cast<uint64_t>(count) * 3 > kMaxVertices) {
    *error = "binary STL with " + std::to_string(count) + " facets is too large to read";
    return Plan::kRefuse;
  }
  if (exact) return Plan::kBinary;
  if (BeginsWithSolid(head, head_size)) return with_tail ? Plan::kAsciiThenBinary : Plan::kAscii;
  if (with_tail) return Plan::kBinary;
  if (IsUtf16Text(head, head_size)) {
    *error = "it is UTF-16 text; STL text files must be ASCII";
    return Plan::kRefuse;
  }
  if (!has_count || !HasBinaryByte(head, head_size)) {
    *error = "not an STL file: it does not begin with \"solid\" and is not a binary STL (" +
             (has_count ? "its size of " + std::to_string(size) +
                              " bytes does not match the facet count in its header)"
                        : "only " + std::to_string(size) + " bytes, less than a binary header)");
    return Plan::kRefuse;
  }
  *error = BinarySizeFault(count, expected, size);
  return Plan::kRefuse;
}

std::string AsciiFault(const void* head_ptr, size_t head_size, uint64_t size,
                       const std::string& ascii_error) {
  // A binary file whose header begins with "solid"? Its count field is not
  // four printable characters, and its facets hold control bytes, which
  // text never holds.
  const unsigned char* head = static_cast<const unsigned char*>(head_ptr);
  if (size < kBinaryHeaderSize || head_size < kBinaryHeaderSize || PrintableAscii(head + 80, 4) ||
      !HasBinaryByte(head, head_size))
    return ascii_error;
  const uint32_t count = LoadU32(head + 80);
  return BinarySizeFault(count, kBinaryHeaderSize + static_cast<uint64_t>(count) * kBinaryFacetSize,
                         size);
}

bool ParseBuffer(const void* data_ptr, size_t size, std::vector<Mesh>* meshes, std::string* error,
                 Format* format) {
  const unsigned char* data = static_cast<const unsigned char*>(data_ptr);
  if (format) *format = Format::kNone;
  const size_t head_size = std::min(size, kHeadSize);
  const Plan plan = PlanRead(data, head_size, size, error);
  if (plan == Plan::kRefuse) return false;
  try {
    if (plan != Plan::kBinary) {
      AsciiParser ascii(reinterpret_cast<const char*>(data),
                        reinterpret_cast<const char*>(data) + size);
      std::vector<Mesh> parsed;
      std::string ascii_error;
      if (ascii.Parse(size, &parsed, &ascii_error)) {
        meshes->reserve(meshes->size() + parsed.size());
        for (Mesh& m : parsed) meshes->push_back(std::move(m));
        if (format) *format = Format::kAscii;
        return true;
      }
      if (plan == Plan::kAscii) {
        *error = AsciiFault(data, head_size, size, ascii_error);
        return false;
      }
    }
    if (!ParseBinary(data, size, meshes, error)) return false;
    if (format) *format = Format::kBinary;
    return true;
  } catch (const std::bad_alloc&) {
    *error = "not enough memory to read the file";
    return false;
  }
}

}  // namespace stl
}  // namespace standin
