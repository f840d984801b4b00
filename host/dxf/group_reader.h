// Tokenizer of ASCII DXF text into group-code/value pairs.
//
// Reads text in memory or pulls it in chunks from a ByteSource into one
// buffer that is reused (so a file of any size costs a few megabytes): lines
// end in LF or CRLF, a code line may carry leading and trailing blanks,
// comments (code 999) are skipped. Values are views into the buffer, valid
// until the next Next(); reading allocates nothing per pair. Every fault is
// reported with the line number where it was found; after a fault Next()
// returns false for good.
#ifndef TESSIMO_HOST_DXF_GROUP_READER_H_
#define TESSIMO_HOST_DXF_GROUP_READER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dxf {

// Kinds of failure of a DXF read, mapped to drawing statuses by the caller.
enum class Fault {
    kNone,
    kBadCode,       // a code line that is not an integer group code
    kBadValue,      // a value that is no number where one is needed
    kTruncated,     // the file ends inside a pair, a section or without EOF
    kBadStructure,  // pairs out of order (no SECTION, POLYLINE without SEQEND, ...)
    kBadFaceIndex,  // a polyface face record naming a vertex that does not exist
    kUnsupported,   // a binary DXF, or a limit this reader does not handle
    kIo,            // the source failed to deliver bytes
    kRefused,       // the receiver of the entities stopped the read (its own reason)
};

// Supplies the bytes of a file in order.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to size bytes into data: the count, 0 at the end, -1 on failure.
    virtual long Read(char* data, size_t size) = 0;
};

class GroupReader {
public:
    // Text in memory that the caller keeps alive.
    explicit GroupReader(std::string_view data);
    // Text pulled from source (which must outlive the reader) in chunks.
    explicit GroupReader(ByteSource* source, size_t chunk_size = size_t{8} << 20);

    // Moves to the next pair. False at the end of the data (ok() stays true)
    // or on a fault (ok() false).
    bool Next() { return NextFast() || NextSlow(); }

    int code() const { return code_; }
    // The value line without its line end; blanks are kept.
    std::string_view value() const { return value_; }
    // The value with leading and trailing blanks removed.
    std::string_view trimmed() const;
    // 1-based line number of the current pair's code line.
    size_t line() const { return line_; }
    // True when the text begins with prefix (checked before the first Next()).
    bool starts_with(std::string_view prefix) const {
        return size_ >= prefix.size() && std::string_view(data_, prefix.size()) == prefix;
    }
    bool at_end() const { return pos_ >= size_ && (source_ == nullptr || source_done_); }

    // Numeric views of the current value. On failure they record kBadValue
    // with the code and line, and return false. Int also refuses a value
    // outside the range of its group code's type (16 or 32 bits; see
    // IntRange), so callers may negate or narrow what it gives.
    bool Real(double* out) { return PlainReal(value_, out) || RealSlow(out); }
    bool Int(long long* out);

    // Records a fault at the current pair (first fault wins).
    void Fail(Fault fault, std::string message);
    bool ok() const { return fault_ == Fault::kNone; }
    Fault fault() const { return fault_; }
    // The fault's text, including "line N".
    const std::string& message() const { return message_; }

private:
    // The common pair, inline: a code of three characters ("  0", " 10",
    // "330") and its value, both lines within the next 32 bytes of the
    // buffer, found with two vector compares. False (nothing read) for any
    // other, which NextSlow takes line by line.
    bool NextFast();
    bool NextSlow();
    // The common values, inline: plain decimals and integers (see below).
    static bool PlainReal(std::string_view text, double* out);
    static bool PlainInt(std::string_view text, long long* out);
    bool RealSlow(double* out);
    bool IntSlow(long long* out);
    bool ReadLine(std::string_view* line);
    // Moves the unread bytes to the front and appends more from the source.
    bool Refill();

    const char* data_;
    size_t size_;  // bytes of data_ that hold text
    size_t pos_ = 0;
    ByteSource* source_ = nullptr;
    bool source_done_ = false;
    std::unique_ptr<char[]> buffer_;
    size_t capacity_ = 0;
    size_t next_line_ = 1;  // number of the line that ReadLine returns next
    int code_ = -1;
    std::string_view value_;
    size_t line_ = 0;
    Fault fault_ = Fault::kNone;
    std::string message_;

    // Recently parsed reals by their text: meshes repeat every vertex
    // coordinate in several faces. Made once a file proves long.
    struct CachedReal {
        uint64_t words[3];
        double value;
        uint8_t length = 0;  // 0: empty
    };
    static constexpr int kCacheBits = 12;
    static constexpr size_t kCacheSize = size_t{1} << kCacheBits;
    std::unique_ptr<CachedReal[]> reals_;
    int uncached_ = 0;
};

inline bool GroupReader::NextFast() {
#if defined(__SSE2__)
    if (size_ - pos_ < 32 || fault_ != Fault::kNone) return false;
    const char* s = data_ + pos_;
    const __m128i nl = _mm_set1_epi8('\n');
    uint32_t m = static_cast<uint32_t>(_mm_movemask_epi8(
                     _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), nl))) |
                 static_cast<uint32_t>(_mm_movemask_epi8(
                     _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16)), nl)))
                     << 16;
    const unsigned a = static_cast<unsigned>(__builtin_ctz(m | 0x80000000u));
    m &= m - 1;
    if (m == 0) return false;
    // The code line, with or without a CR before its LF.
    if (a != 3 && !(a == 4 && s[3] == '\r')) return false;
    const unsigned d0 = static_cast<unsigned>(s[0]) - '0', d1 = static_cast<unsigned>(s[1]) - '0',
                   d2 = static_cast<unsigned>(s[2]) - '0';
    if (d2 > 9) return false;
    int code;
    if (d1 <= 9 && d0 <= 9)
        code = static_cast<int>(d0 * 100 + d1 * 10 + d2);
    else if (d1 <= 9 && s[0] == ' ')
        code = static_cast<int>(d1 * 10 + d2);
    else if (s[1] == ' ' && s[0] == ' ')
        code = static_cast<int>(d2);
    else
        return false;
    if (code == 999) return false;  // a comment
    const unsigned b = static_cast<unsigned>(__builtin_ctz(m));
    size_t value_len = b - a - 1;
    if (value_len > 0 && s[a + value_len] == '\r') --value_len;
    pos_ += b + 1;
    line_ = next_line_;
    next_line_ += 2;
    code_ = code;
    value_ = std::string_view(s + a + 1, value_len);
    return true;
#else
    return false;
#endif
}

// Plain decimal text ("-12.375", "30", "0.1"; no blanks, '+' or exponent)
// whose digits fit in 53 bits: its digits as an integer divided by a power
// of ten, both exact doubles, and one correctly rounded division gives the
// correctly rounded value, the double std::from_chars gives. False for any
// other text, which the full parser then takes.
inline bool GroupReader::PlainReal(std::string_view text, double* out) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* s = text.data();
    const char* e = s + text.size();
    const bool negative = s < e && *s == '-';
    if (negative) ++s;
    if (e - s > 20) return false;  // at most 19 digits and the point
    uint64_t digits = 0;
    const char* start = s;
    for (; s < e && static_cast<unsigned>(*s - '0') <= 9; ++s)
        digits = digits * 10 + static_cast<unsigned>(*s - '0');
    if (s == start) return false;
    size_t decimals = 0;
    if (s < e) {
        if (*s != '.' || ++s == e) return false;
        const char* fraction = s;
        for (; s < e && static_cast<unsigned>(*s - '0') <= 9; ++s)
            digits = digits * 10 + static_cast<unsigned>(*s - '0');
        if (s != e) return false;
        decimals = static_cast<size_t>(s - fraction);
    }
    if (digits > (uint64_t{1} << 53)) return false;
    double v = static_cast<double>(digits);
    if (decimals > 0) v /= kPowers[decimals];
    *out = negative ? -v : v;
    return true;
}

// Plain integer text ("70", "-1"; no blanks or '+') of at most 18 digits,
// which cannot overflow; false for any other text.
inline bool GroupReader::PlainInt(std::string_view text, long long* out) {
    const char* s = text.data();
    const char* e = s + text.size();
    const bool negative = s < e && *s == '-';
    if (negative) ++s;
    if (s == e || e - s > 18) return false;
    long long v = 0;
    for (; s < e; ++s) {
        const unsigned digit = static_cast<unsigned>(*s - '0');
        if (digit > 9) return false;
        v = v * 10 + digit;
    }
    *out = negative ? -v : v;
    return true;
}

// Plain integers of 16 bits, in range for every code, take the inline path;
// all others, faults included, the full one.
inline bool GroupReader::Int(long long* out) {
    long long v;
    if (PlainInt(value_, &v) && v >= -32768 && v <= 65535) {
        *out = v;
        return true;
    }
    return IntSlow(out);
}

// The longest line read, in bytes: DXF strings hold at most 2049
// characters, and even written all as \U+XXXX escapes they fit.
constexpr size_t kMaxLineLength = 16384;

// The range of the integer values that group code may hold: 16-bit codes
// (60-79, 170-179, 270-289, 370-389, 400-409, 1060-1070) and 32-bit ones
// (90-99, 420-429, 440-459, 1071) in signed or unsigned form; others the
// whole 64 bits.
void IntRange(int code, long long* low, long long* high);

// A value shown in a message: quoted, at most 40 bytes (cut at a character
// boundary, with "..." when cut), control characters as '?'.
std::string QuoteValue(std::string_view value);

// Parses a whole string as a finite real number / an integer, allowing
// surrounding blanks and a leading '+'. Used by the reader, exposed for tests.
bool ParseReal(std::string_view text, double* out);
bool ParseInt(std::string_view text, long long* out);
// Parses a hexadecimal handle; false if empty or not hex.
bool ParseHex(std::string_view text, uint64_t* out);

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_GROUP_READER_H_
