// Buffered writer of DXF group-code/value pairs.
//
// Each pair is two lines: the group code right-aligned in three columns (as
// AutoCAD writes it) and the value. Numbers are formatted with std::to_chars:
// integers exactly, doubles in the shortest form that reads back to the same
// bits. Output collects in one buffer that is handed to the sink when full, so
// a file of any size is written with constant memory and no iostreams.
// Not thread-safe; one writer per file.
#ifndef TESSIMO_HOST_DXF_GROUP_WRITER_H_
#define TESSIMO_HOST_DXF_GROUP_WRITER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace dxf {

// Receives the writer's bytes in order. Write returns false on failure (disk
// full, closed file); the writer then stops writing and reports !ok().
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool Write(const char* data, size_t size) = 0;
};

// Collects everything in a string (tests, small files).
class StringSink : public ByteSink {
public:
    bool Write(const char* data, size_t size) override {
        text.append(data, size);
        return true;
    }
    std::string text;
};

// Told before a pair that starts an object (code 0) or a subclass (code
// 100) is written: what a writer must put before it goes there.
class GroupHook {
public:
    virtual void Before(int code) = 0;

protected:
    ~GroupHook() = default;
};

class GroupWriter {
public:
    // "sink" must outlive the writer. "buffer_size" is the flush threshold.
    explicit GroupWriter(ByteSink* sink, size_t buffer_size = size_t{4} << 20);
    ~GroupWriter();
    GroupWriter(const GroupWriter&) = delete;
    GroupWriter& operator=(const GroupWriter&) = delete;

    // A pair with a text value. The value must hold no line break (callers
    // pass encoded DXF text, see dxf_text.h).
    void Str(int code, std::string_view value);
    void Int(int code, long long value);
    // Shortest round-trip form; integral values get ".0" so that every reader
    // sees a real number.
    void Real(int code, double value);
    // Upper-case hexadecimal without leading zeros (handles, 0 for "none").
    void Hex(int code, uint64_t value);
    // Three pairs code, code+10, code+20 for x, y, z.
    void Point(int code, double x, double y, double z);
    void Point(int code, const double* xyz) { Point(code, xyz[0], xyz[1], xyz[2]); }

    // The hook told before each pair of code 0 or 100 (nullptr: none).
    void set_hook(GroupHook* hook) { hook_ = hook; }

    // Hands all buffered bytes to the sink. False if any write failed.
    bool Flush();
    bool ok() const { return ok_; }
    // Bytes produced so far (written or buffered).
    uint64_t bytes() const { return flushed_ + used_; }

private:
    char* Reserve(size_t n);
    void Code(int code);

    // Recently formatted reals: meshes repeat every vertex coordinate in
    // several faces, and shortest formatting is the costliest step.
    struct CachedReal {
        uint64_t bits = 0;
        uint8_t length = 0;  // 0: empty
        char text[31] = {};
    };
    static constexpr int kCacheBits = 14;
    static constexpr size_t kCacheSize = size_t{1} << kCacheBits;

    ByteSink* sink_;
    GroupHook* hook_ = nullptr;
    std::unique_ptr<CachedReal[]> cache_;
    int uncached_ = 0;  // reals written before the cache was made
    std::unique_ptr<char[]> buf_;
    size_t cap_;
    size_t used_ = 0;
    uint64_t flushed_ = 0;
    bool ok_ = true;
};

// Writes a double in the writer's format into out (at least 32 chars);
// returns the length. Infinities become +-DBL_MAX and NaN 0, so that
// every number written is one a DXF reader takes. Exposed for tests and the header writer.
size_t FormatReal(double value, char* out);

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_GROUP_WRITER_H_
