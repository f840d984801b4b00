// A minimal JSON reader for the summaries that the outside DXF checker
// prints: objects, arrays, strings (with \u escapes), numbers, true, false,
// null. Test code only: a malformed text gives a null value.
#ifndef TESSIMO_TESTS_HOST_DXF_JSON_H_
#define TESSIMO_TESTS_HOST_DXF_JSON_H_

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace dxf_test {

struct Json {
    enum Type { kNull, kBool, kNumber, kString, kArray, kObject } type = kNull;
    bool b = false;
    double number = 0;
    std::string str;
    std::vector<Json> items;
    std::map<std::string, Json> members;

    // A missing key returns a shared static null, so chained lookups like j["counts"]["LINE"]
    // never throw; on non-objects `members` is empty, so every key misses.
    const Json& operator[](const std::string& key) const {
        static const Json null;
        auto it = members.find(key);
        return it == members.end() ? null : it->second;
    }
    // An index past the end, or any index on a non-array, gives the static null.
    const Json& operator[](size_t i) const {
        static const Json null;
        return i < items.size() ? items[i] : null;
    }
    // Counts members for every type except arrays, so strings, numbers and null report 0.
    size_t size() const { return type == kArray ? items.size() : members.size(); }
    bool is_null() const { return type == kNull; }

    // Parses one value from the start of the text and ignores anything after it; on any failure it
    // returns a fresh null Json instead of the partly filled one.
    static Json Parse(const std::string& text) {
        size_t pos = 0;
        Json v;
        if (!ParseValue(text, pos, &v)) return Json();
        return v;
    }

private:
    static void Skip(const std::string& t, size_t& p) {
        while (p < t.size() && (t[p] == ' ' || t[p] == '\n' || t[p] == '\r' || t[p] == '\t')) ++p;
    }
    static bool ParseString(const std::string& t, size_t& p, std::string* out) {
        if (p >= t.size() || t[p] != '"') return false;
        ++p;
        while (p < t.size() && t[p] != '"') {
            char c = t[p++];
            if (c != '\\') {
                *out += c;
                continue;
            }
            if (p >= t.size()) return false;
            char e = t[p++];
            switch (e) {
                case 'n':
                    *out += '\n';
                    break;
                case 't':
                    *out += '\t';
                    break;
                case 'u': {
                    if (p + 4 > t.size()) return false;
                    unsigned cp =
                        static_cast<unsigned>(std::strtoul(t.substr(p, 4).c_str(), nullptr, 16));
                    p += 4;
                    if (cp >= 0xD800 && cp <= 0xDBFF && p + 6 <= t.size() && t[p] == '\\') {
                        unsigned lo = static_cast<unsigned>(
                            std::strtoul(t.substr(p + 2, 4).c_str(), nullptr, 16));
                        p += 6;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    }
                    // UTF-8
                    if (cp < 0x80) {
                        *out += static_cast<char>(cp);
                    } else if (cp < 0x800) {
                        *out += static_cast<char>(0xC0 | (cp >> 6));
                        *out += static_cast<char>(0x80 | (cp & 0x3F));
                    } else if (cp < 0x10000) {
                        *out += static_cast<char>(0xE0 | (cp >> 12));
                        *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                        *out += static_cast<char>(0x80 | (cp & 0x3F));
                    } else {
                        *out += static_cast<char>(0xF0 | (cp >> 18));
                        *out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                        *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                        *out += static_cast<char>(0x80 | (cp & 0x3F));
                    }
                    break;
                }
                default:
                    *out += e;
                    break;
            }
        }
        // Running out of text before the closing quote fails the whole parse.
        if (p >= t.size()) return false;
        ++p;
        return true;
    }
    // Dispatches on the first non-space character and leaves p just past the value; callers pass a
    // default-built Json, so the null literal only needs to advance p.
    static bool ParseValue(const std::string& t, size_t& p, Json* v) {
        Skip(t, p);
        if (p >= t.size()) return false;
        char c = t[p];
        if (c == '{') {
            v->type = kObject;
            ++p;
            Skip(t, p);
            if (p < t.size() && t[p] == '}') return ++p, true;
            for (;;) {
                Skip(t, p);
                std::string key;
                if (!ParseString(t, p, &key)) return false;
                Skip(t, p);
                // The colon is consumed even on a mismatch, which is harmless because the parse
                // then fails.
                if (p >= t.size() || t[p++] != ':') return false;
                // The slot is created by the key lookup and the value is parsed in place.
                if (!ParseValue(t, p, &v->members[key])) return false;
                Skip(t, p);
                if (p < t.size() && t[p] == ',') {
                    ++p;
                    continue;
                }
                if (p < t.size() && t[p] == '}') return ++p, true;
                // A trailing comma also fails here, since the loop then finds no key string.
                return false;
            }
        }
        if (c == '[') {
            v->type = kArray;
            ++p;
            Skip(t, p);
            if (p < t.size() && t[p] == ']') return ++p, true;
            for (;;) {
                // The item is appended before it is parsed, so each value is built in its final
                // slot.
                v->items.emplace_back();
                if (!ParseValue(t, p, &v->items.back())) return false;
                Skip(t, p);
                if (p < t.size() && t[p] == ',') {
                    ++p;
                    continue;
                }
                if (p < t.size() && t[p] == ']') return ++p, true;
                return false;
            }
        }
        if (c == '"') {
            v->type = kString;
            return ParseString(t, p, &v->str);
        }
        // Literals are matched as prefixes, so text such as "trueX" reads true and leaves X for
        // the enclosing array or object to reject.
        if (t.compare(p, 4, "true") == 0) return v->type = kBool, v->b = true, p += 4, true;
        if (t.compare(p, 5, "false") == 0) return v->type = kBool, p += 5, true;
        if (t.compare(p, 4, "null") == 0) return p += 4, true;
        char* end = nullptr;
        // Any text that strtod accepts is taken as a number; if strtod consumes nothing, the text
        // is not a value, and otherwise p moves to where strtod stopped.
        v->number = std::strtod(t.c_str() + p, &end);
        if (end == t.c_str() + p) return false;
        v->type = kNumber;
        p = static_cast<size_t>(end - t.c_str());
        return true;
    }
};

}  // namespace dxf_test

#endif  // TESSIMO_TESTS_HOST_DXF_JSON_H_
