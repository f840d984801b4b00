// libFuzzer entry: parses any byte string as an STL file and checks the
// result's shape (every face names existing vertices, triangles repeat
// their third index, no empty mesh, no non-finite or negative-zero
// coordinate, the list untouched on failure).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "standin/stl_parse.h"

namespace {

// Hands out the input in small pieces of varying size, so that the ASCII
// parser's refills fall everywhere.
class PieceSource : public standin::stl::ByteSource {
 public:
  PieceSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  long Read(char* buffer, size_t size, std::string*) override {
    size_t n = 1 + (step_++ * 7 + size_) % 13;
    n = std::min(n, std::min(size, size_ - pos_));
    std::memcpy(buffer, data_ + pos_, n);
    pos_ += n;
    return static_cast<long>(n);
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  size_t step_ = 0;
};

bool SameMeshes(const std::vector<standin::stl::Mesh>& a, size_t a_first,
                const std::vector<standin::stl::Mesh>& b) {
  if (a.size() - a_first != b.size()) return false;
  for (size_t i = 0; i < b.size(); ++i) {
    const standin::stl::Mesh& x = a[a_first + i];
    const standin::stl::Mesh& y = b[i];
    if (x.xyz.ToVector() != y.xyz.ToVector() || x.faces.ToVector() != y.faces.ToVector())
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<standin::stl::Mesh> meshes(1);  // a mesh already in the list
  meshes[0].xyz = {1, 2, 3};
  std::string error;
  standin::stl::Format format;
  const bool ok = standin::stl::ParseBuffer(data, size, &meshes, &error, &format);
  // The plan from the start and the size agrees with the whole reading: a
  // refused file fails with the plan's fault, and one planned as text read
  // in pieces (as files are) gives the same meshes, or, with AsciiFault, the
  // same fault.
  std::string plan_error;
  const standin::stl::Plan plan =
      standin::stl::PlanRead(data, std::min(size, standin::stl::kHeadSize), size, &plan_error);
  if (plan == standin::stl::Plan::kRefuse && (ok || error != plan_error)) std::abort();
  if (plan == standin::stl::Plan::kAscii || plan == standin::stl::Plan::kAsciiThenBinary) {
    PieceSource source(data, size);
    std::vector<standin::stl::Mesh> streamed;
    std::string stream_error;
    if (standin::stl::ParseAsciiStream(&source, size, &streamed, &stream_error)) {
      if (!ok || format != standin::stl::Format::kAscii || !SameMeshes(meshes, 1, streamed))
        std::abort();
    } else {
      if (format == standin::stl::Format::kAscii || stream_error.empty() || !streamed.empty())
        std::abort();
      if (plan == standin::stl::Plan::kAscii &&
          standin::stl::AsciiFault(data, std::min(size, standin::stl::kHeadSize), size,
                                   stream_error) != error)
        std::abort();
    }
  }
  if (!ok) {
    if (meshes.size() != 1 || error.empty() || format != standin::stl::Format::kNone) std::abort();
    return 0;
  }
  if (format == standin::stl::Format::kNone) std::abort();
  if (format == standin::stl::Format::kBinary) {
    uint32_t count;
    std::memcpy(&count, data + 80, 4);
    const size_t faces = meshes.size() > 1 ? meshes[1].FaceCount() : 0;
    if (meshes.size() > 2 || faces != count || size < 84 + 50ull * count) std::abort();
  }
  for (size_t m = 1; m < meshes.size(); ++m) {
    const standin::stl::Mesh& mesh = meshes[m];
    if (mesh.faces.empty() || mesh.xyz.size() % 3 != 0 || mesh.faces.size() % 4 != 0) std::abort();
    std::unordered_set<std::string> seen;
    for (size_t v = 0; v < mesh.xyz.size(); v += 3) {
      for (int k = 0; k < 3; ++k) {
        const float c = mesh.xyz[v + k];
        if (!std::isfinite(c) || (c == 0.0f && std::signbit(c))) std::abort();
      }
      // merged: no two vertices with the same coordinates
      if (!seen.insert(std::string(reinterpret_cast<const char*>(&mesh.xyz[v]), 12)).second)
        std::abort();
    }
    // every vertex used, numbered in order of first appearance
    const int32_t nv = static_cast<int32_t>(mesh.VertexCount());
    int32_t next = 0;
    for (size_t f = 0; f < mesh.faces.size(); f += 4) {
      for (int k = 0; k < 4; ++k) {
        const int32_t i = mesh.faces[f + k];
        if (i < 0 || i >= nv || i > next) std::abort();
        if (i == next) ++next;
      }
      if (mesh.faces[f + 2] != mesh.faces[f + 3]) std::abort();
    }
    if (next != nv) std::abort();
  }
  return 0;
}
