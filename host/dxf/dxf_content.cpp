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

}  // namespace

void Content::ClearGeometry() {
    points.clear();
    integers.clear();
    reals.clear();
    texts.clear();
    bytes.clear();
    references.clear();
}

void Content::AppendEntity(const Content& from, const Entity& e) {
    Entity copy = e;
    copy.points = CopyRun(from.points, e.points, 3, &points);
    copy.integers = CopyRun(from.integers, e.integers, 1, &integers);
    copy.reals = CopyRun(from.reals, e.reals, 1, &reals);
    copy.texts = CopyRun(from.texts, e.texts, 1, &texts);
    copy.bytes = Run{static_cast<uint32_t>(bytes.size()), e.bytes.count};
    bytes.append(from.bytes_of(e));
    copy.references = CopyRun(from.references, e.references, 1, &references);
    entities.push_back(copy);
}

}  // namespace dxf

namespace dxf {

void CountUnread(std::vector<UnreadKind>* kinds, std::string_view dxf_name, size_t count) {
    for (UnreadKind& u : *kinds) {
        if (u.dxf_name == dxf_name) {
            u.count += count;
            return;
        }
    }
    kinds->push_back({std::string(dxf_name), count});
}

}  // namespace dxf
