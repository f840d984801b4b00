// The DXF pair writer: formats codes and values into one buffer that goes
// to the sink when full.
#include "group_writer.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>

namespace dxf {

namespace {

// Longest formatted item: a code line (5 bytes), a value of at most 26 bytes
// for any number, and the line ends.
constexpr size_t kMaxNumberPair = 64;

}  // namespace

size_t FormatReal(double value, char* out) {
    // A DXF file holds finite numbers only: an overflow is written as the
    // largest double of its sign, a NaN as 0.
    if (!std::isfinite(value)) value = std::isnan(value) ? 0.0 : std::copysign(DBL_MAX, value);
    char* end = std::to_chars(out, out + 32, value).ptr;
    size_t n = static_cast<size_t>(end - out);
    // Shortest form of 3.0 is "3": add ".0" so readers that insist on a real
    // number are served. "1e+20" already is not an integer.
    bool integral = true;
    for (size_t i = 0; i < n; ++i) {
        char c = out[i];
        if (c == '.' || c == 'e') {
            integral = false;
            break;
        }
    }
    if (integral) {
        out[n++] = '.';
        out[n++] = '0';
    }
    return n;
}

GroupWriter::GroupWriter(ByteSink* sink, size_t buffer_size)
    : sink_(sink),
      buf_(new char[buffer_size < 4096 ? 4096 : buffer_size]),
      cap_(buffer_size < 4096 ? 4096 : buffer_size) {}

GroupWriter::~GroupWriter() = default;

bool GroupWriter::Flush() {
    if (used_ > 0 && ok_) {
        ok_ = sink_->Write(buf_.get(), used_);
    }
    flushed_ += used_;
    used_ = 0;
    return ok_;
}

char* GroupWriter::Reserve(size_t n) {
    if (used_ + n > cap_) Flush();
    return buf_.get() + used_;
}

namespace {

// Code lines right-aligned in three columns ("  0", " 10", "330", "1001"),
// each with its line end, made once.
struct CodeLines {
    char text[1072][6];
    uint8_t length[1072];
    CodeLines() {
        for (int code = 0; code < 1072; ++code) {
            char digits[8];
            char* end = std::to_chars(digits, digits + sizeof digits, code).ptr;
            size_t n = static_cast<size_t>(end - digits);
            size_t pad = n < 3 ? 3 - n : 0;
            std::memset(text[code], ' ', pad);
            std::memcpy(text[code] + pad, digits, n);
            text[code][pad + n] = '\n';
            length[code] = static_cast<uint8_t>(pad + n + 1);
        }
    }
};

const CodeLines& TheCodeLines() {
    static const CodeLines lines;
    return lines;
}

}  // namespace

void GroupWriter::Code(int code) {
    char* p = Reserve(8);
    if (code >= 0 && code < 1072) {
        const CodeLines& lines = TheCodeLines();
        std::memcpy(p, lines.text[code], 6);
        used_ += lines.length[code];
        return;
    }
    char* end = std::to_chars(p, p + 7, code).ptr;
    *end++ = '\n';
    used_ += static_cast<size_t>(end - p);
}

void GroupWriter::Str(int code, std::string_view value) {
    if (hook_ != nullptr && (code == 0 || code == 100)) hook_->Before(code);
    Code(code);
    if (value.size() + 1 > cap_) {
        // Longer than the whole buffer: pass it straight through.
        Flush();
        if (ok_) ok_ = sink_->Write(value.data(), value.size());
        flushed_ += value.size();
        char* p = Reserve(1);
        *p = '\n';
        ++used_;
        return;
    }
    char* p = Reserve(value.size() + 1);
    std::memcpy(p, value.data(), value.size());
    p[value.size()] = '\n';
    used_ += value.size() + 1;
}

void GroupWriter::Int(int code, long long value) {
    Code(code);
    char* p = Reserve(kMaxNumberPair);
    char* end = std::to_chars(p, p + 24, value).ptr;
    *end++ = '\n';
    used_ += static_cast<size_t>(end - p);
}

void GroupWriter::Real(int code, double value) {
    Code(code);
    char* p = Reserve(kMaxNumberPair);
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if (!cache_) {
        // Small files do without: the cache is made once a file proves long.
        if (++uncached_ < 1024) {
            size_t n = FormatReal(value, p);
            p[n] = '\n';
            used_ += n + 1;
            return;
        }
        cache_.reset(new CachedReal[kCacheSize]);
    }
    CachedReal& slot = cache_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kCacheBits)];
    size_t n;
    if (slot.length != 0 && slot.bits == bits) {
        n = slot.length;
        std::memcpy(p, slot.text, sizeof slot.text);  // fixed size: one move
    } else {
        n = FormatReal(value, p);
        slot.bits = bits;
        slot.length = static_cast<uint8_t>(n);
        std::memcpy(slot.text, p, n);
    }
    p[n] = '\n';
    used_ += n + 1;
}

void GroupWriter::Hex(int code, uint64_t value) {
    Code(code);
    char* p = Reserve(kMaxNumberPair);
    char* end = std::to_chars(p, p + 24, value, 16).ptr;
    for (char* q = p; q < end; ++q) {
        if (*q >= 'a' && *q <= 'f') *q = static_cast<char>(*q - 'a' + 'A');
    }
    *end++ = '\n';
    used_ += static_cast<size_t>(end - p);
}

void GroupWriter::Point(int code, double x, double y, double z) {
    Real(code, x);
    Real(code + 10, y);
    Real(code + 20, z);
}

}  // namespace dxf
