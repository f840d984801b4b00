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
}

void Content::AppendEntity(const Content& from, const Entity& e) {
    Entity copy = e;
    copy.points = CopyRun(from.points, e.points, 3, &points);
    copy.integers = CopyRun(from.integers, e.integers, 1, &integers);
    copy.reals = CopyRun(from.reals, e.reals, 1, &reals);
    copy.texts = CopyRun(from.texts, e.texts, 1, &texts);
    entities.push_back(copy);
}

}  // namespace dxf
