// The geometry arrays of Content: the one place that clears and copies
// them.
#include "dxf_content.h"

namespace dxf {

namespace {

template <class T>
Run CopyRun(const std::vector<T>& from, Run run, size_t width, std::vector<T>* to) {
    Run copy{static_cast<uint32_t>(to->size() / width), run.count};
    auto begin = from.begin() + static_cast<std::ptrdiff_t>(width * run.first);
    to->insert(to->end(), begin, begin + static_cast<std::ptrdiff_t>(width * run.count));
    return copy;
}

// Only a..z are folded, so any byte outside ASCII letters must match exactly; differing lengths
// fail at once.
bool EqualAsciiNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
        char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
        if (x != y) return false;
    }
    return true;
}

}  // namespace

bool Content::DefinesRecord(std::string_view table, std::string_view name) const {
    for (const KeptRecord& r : records) {
        if (r.table == table && EqualAsciiNoCase(r.name, name)) return true;
    }
    return false;
}

// ACAD passes even when no APPID record names it.
bool Content::DefinesApp(std::string_view name) const {
    return EqualAsciiNoCase(name, "ACAD") || DefinesRecord("APPID", name);
}

void Content::ClearGeometry() {
    points.clear();
    integers.clear();
    reals.clear();
    texts.clear();
    bytes.clear();
    kept.clear();
    references.clear();
}

// Keeps every property of e but moves each run to the end of this content's arrays; bytes and kept
// are counted in bytes, so they are appended as strings instead of through CopyRun.
void Content::AppendEntity(const Content& from, const Entity& e) {
    Entity copy = e;
    copy.points = CopyRun(from.points, e.points, 3, &points);
    copy.integers = CopyRun(from.integers, e.integers, 1, &integers);
    copy.reals = CopyRun(from.reals, e.reals, 1, &reals);
    copy.texts = CopyRun(from.texts, e.texts, 1, &texts);
    copy.bytes = Run{static_cast<uint32_t>(bytes.size()), e.bytes.count};
    bytes.append(from.bytes_of(e));
    copy.kept = Run{static_cast<uint32_t>(kept.size()), e.kept.count};
    kept.append(from.kept_of(e));
    copy.references = CopyRun(from.references, e.references, 1, &references);
    entities.push_back(copy);
}

}  // namespace dxf

namespace dxf {

// Adds count to the entry with the same name, reason and kept flag, else appends one, so kinds
// stay in the order first met.
void CountUnread(std::vector<UnreadKind>* kinds, std::string_view dxf_name, size_t count,
                 std::string_view why, bool kept) {
    for (UnreadKind& u : *kinds) {
        if (u.dxf_name == dxf_name && u.why == why && u.kept == kept) {
            u.count += count;
            return;
        }
    }
    kinds->push_back({std::string(dxf_name), count, std::string(why), kept});
}

}  // namespace dxf
