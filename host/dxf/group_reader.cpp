// The DXF tokenizer: splits the buffered text into code/value lines and
// converts values to numbers, with the file's line for every fault.
#include "group_reader.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dxf {

namespace {

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

}  // namespace

std::string QuoteValue(std::string_view s) {
    size_t n = s.size();
    if (n > 40) {
        n = 40;
        // Not inside a UTF-8 sequence: back up over continuation bytes.
        while (n > 36 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    }
    std::string q = "\"";
    for (char c : s.substr(0, n))
        q += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    if (n < s.size()) q += "...";
    q += '"';
    return q;
}

void IntRange(int code, long long* low, long long* high) {
    auto in = [code](int a, int b) { return code >= a && code <= b; };
    if (in(60, 79) || in(170, 179) || in(270, 289) || in(370, 389) || in(400, 409) ||
        in(1060, 1070)) {
        *low = -32768;
        *high = 65535;
    } else if (in(90, 99) || in(420, 429) || in(440, 459) || code == 1071) {
        *low = -2147483648LL;
        *high = 4294967295LL;
    } else {
        *low = std::numeric_limits<long long>::min();
        *high = std::numeric_limits<long long>::max();
    }
}

bool ParseReal(std::string_view text, double* out) {
    std::string_view t = Trim(text);
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

bool ParseInt(std::string_view text, long long* out) {
    std::string_view t = Trim(text);
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    long long v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
    *out = v;
    return true;
}

bool ParseHex(std::string_view text, uint64_t* out) {
    std::string_view t = Trim(text);
    if (t.empty()) return false;
    uint64_t v = 0;
    for (char c : t) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
            digit = static_cast<unsigned>((c | 0x20) - 'a' + 10);
        else
            return false;
        if (v >> 60) return false;  // past 64 bits
        v = v << 4 | digit;
    }
    *out = v;
    return true;
}

GroupReader::GroupReader(std::string_view data) : data_(data.data()), size_(data.size()) {
    // A UTF-8 byte order mark is not part of the first code line.
    if (size_ >= 3 && std::memcmp(data_, "\xEF\xBB\xBF", 3) == 0) pos_ = 3;
}

GroupReader::GroupReader(ByteSource* source, size_t chunk_size)
    : data_(nullptr), size_(0), source_(source) {
    capacity_ = chunk_size < 64 ? 64 : chunk_size;
    buffer_.reset(new char[capacity_]);
    data_ = buffer_.get();
    // Fill until the first bytes are there (or the source ends) to check the
    // BOM and let callers recognise a binary file.
    while (size_ < 32 && Refill()) {
    }
    if (size_ >= 3 && std::memcmp(data_, "\xEF\xBB\xBF", 3) == 0) pos_ = 3;
}

bool GroupReader::Refill() {
    if (source_ == nullptr || source_done_ || fault_ != Fault::kNone) return false;
    size_t left = size_ - pos_;
    if (left == capacity_) {
        // One line longer than the buffer: make room for it.
        std::unique_ptr<char[]> bigger(new char[capacity_ * 2]);
        std::memcpy(bigger.get(), data_ + pos_, left);
        buffer_ = std::move(bigger);
        capacity_ *= 2;
    } else if (pos_ > 0) {
        std::memmove(buffer_.get(), data_ + pos_, left);
    }
    data_ = buffer_.get();
    pos_ = 0;
    size_ = left;
    long n = source_->Read(buffer_.get() + size_, capacity_ - size_);
    if (n <= 0) {
        source_done_ = true;
        if (n < 0) {
            fault_ = Fault::kIo;
            message_ = "line " + std::to_string(next_line_) + ": the file could not be read";
        }
        return false;
    }
    size_ += static_cast<size_t>(n);
    return true;
}

bool GroupReader::ReadLine(std::string_view* line) {
    const char* start = data_ + pos_;
    const char* end = data_ + size_;
    const char* nl = nullptr;
    // Lines are short as a rule: look at a few bytes before calling memchr.
    const char* stop = end - start > 24 ? start + 24 : end;
    for (const char* q = start; q < stop; ++q) {
        if (*q == '\n') {
            nl = q;
            break;
        }
    }
    if (!nl && stop < end)
        nl = static_cast<const char*>(std::memchr(stop, '\n', static_cast<size_t>(end - stop)));
    if (!nl) {
        // The line runs past the buffer: refill (which moves the data) and
        // look again, until a line end or the end of the source.
        // A line longer than a DXF file may hold ends the read, before the
        // buffer grows past twice the bound.
        for (;;) {
            if (size_ - pos_ > kMaxLineLength + 1 || !Refill()) break;
            nl = static_cast<const char*>(std::memchr(data_ + pos_, '\n', size_ - pos_));
            if (nl) break;
        }
        if (fault_ != Fault::kNone || pos_ >= size_) return false;
        start = data_ + pos_;
    }
    size_t len = nl ? static_cast<size_t>(nl - start) : size_ - pos_;
    pos_ += nl ? len + 1 : len;
    if (len > 0 && start[len - 1] == '\r') --len;
    if (len > kMaxLineLength) {
        line_ = next_line_;
        Fail(Fault::kBadValue, "the line is longer than " + std::to_string(kMaxLineLength) +
                                   " bytes, more than a DXF line holds");
        return false;
    }
    *line = std::string_view(start, len);
    ++next_line_;
    return true;
}

// Parses a code line: optional blanks, an optional sign, at most four
// digits, optional blanks. False if it is none.
static inline bool ParseCode(std::string_view line, int* out) {
    // The common forms first: "  0", " 10", "330", right-aligned digits.
    if (line.size() == 3) {
        unsigned a = static_cast<unsigned>(line[0]) - '0', b = static_cast<unsigned>(line[1]) - '0',
                 c = static_cast<unsigned>(line[2]) - '0';
        if (c <= 9) {
            if (b <= 9 && a <= 9) return *out = static_cast<int>(a * 100 + b * 10 + c), true;
            if (b <= 9 && line[0] == ' ') return *out = static_cast<int>(b * 10 + c), true;
            if (line[1] == ' ' && line[0] == ' ') return *out = static_cast<int>(c), true;
        }
    }
    std::string_view t = Trim(line);
    const char* s = t.data();
    const char* e = s + t.size();
    bool negative = s < e && *s == '-';
    if (negative) ++s;
    int code = 0;
    bool good = s < e && e - s <= 4;
    for (; good && s < e; ++s) {
        unsigned digit = static_cast<unsigned>(*s - '0');
        good = digit <= 9;
        code = code * 10 + static_cast<int>(digit);
    }
    if (negative) code = -code;
    *out = code;
    return good && code >= -5 && code <= 1071;
}

bool GroupReader::NextSlow() {
    if (fault_ != Fault::kNone) return false;
    for (;;) {
        std::string_view code_line, value;
        int code = 0;
        if (!ReadLine(&code_line)) return false;  // the end, or a read fault
        line_ = next_line_ - 1;
        if (!ParseCode(code_line, &code)) {
            Fail(Fault::kBadCode, "bad group code " + QuoteValue(code_line));
            return false;
        }
        if (!ReadLine(&value)) {
            if (fault_ != Fault::kNone) return false;
            Fail(Fault::kTruncated,
                 "the file ends after group code " + std::to_string(code) + " without its value");
            return false;
        }
        if (code == 999) continue;  // comment
        code_ = code;
        value_ = value;
        return true;
    }
}

std::string_view GroupReader::trimmed() const { return Trim(value_); }

bool GroupReader::RealSlow(double* out) {
    const size_t n = value_.size();
    CachedReal* slot = nullptr;
    if (n >= 8 && n <= 24) {
        // Three words cover texts of 8 to 24 bytes: the first eight, the
        // eight after them (or the last eight) and the last eight.
        const char* t = value_.data();
        uint64_t w[3];
        std::memcpy(&w[0], t, 8);
        std::memcpy(&w[1], n >= 16 ? t + 8 : t + n - 8, 8);
        std::memcpy(&w[2], t + n - 8, 8);
        if (!reals_) {
            if (++uncached_ < 1024) goto parse;  // small files do without
            reals_.reset(new CachedReal[kCacheSize]);
        }
        uint64_t h = (w[0] * 0x9E3779B97F4A7C15ull) ^ (w[2] * 0xC2B2AE3D27D4EB4Full) ^ (w[1] + n);
        slot = &reals_[(h * 0x9E3779B97F4A7C15ull) >> (64 - kCacheBits)];
        if (slot->length == n && slot->words[0] == w[0] && slot->words[1] == w[1] &&
            slot->words[2] == w[2]) {
            *out = slot->value;
            return true;
        }
        if (ParseReal(value_, out)) {
            std::memcpy(slot->words, w, sizeof w);
            slot->length = static_cast<uint8_t>(n);
            slot->value = *out;
            return true;
        }
    }
parse:
    if (ParseReal(value_, out)) return true;
    Fail(Fault::kBadValue,
         "group code " + std::to_string(code_) + " needs a number, found " + QuoteValue(value_));
    return false;
}

bool GroupReader::IntSlow(long long* out) {
    long long v = 0;
    if (!ParseInt(value_, &v)) {
        Fail(Fault::kBadValue, "group code " + std::to_string(code_) + " needs an integer, found " +
                                   QuoteValue(value_));
        return false;
    }
    long long low, high;
    IntRange(code_, &low, &high);
    if (v < low || v > high) {
        Fail(Fault::kBadValue, "group code " + std::to_string(code_) + " holds " +
                                   (high == 65535 ? "a 16-bit" : "a 32-bit") + " integer, found " +
                                   QuoteValue(value_));
        return false;
    }
    *out = v;
    return true;
}

void GroupReader::Fail(Fault fault, std::string message) {
    if (fault_ != Fault::kNone) return;
    fault_ = fault;
    // Before the first pair there is no line to name (an empty file).
    message_ = line_ == 0 ? std::move(message) : "line " + std::to_string(line_) + ": " + message;
}

}  // namespace dxf
