// The list of the entity kinds, one line per kind: KIND(k) names the
// EntityKind k that kinds/<kind>.cpp defines. An explicit list rather than
// kinds that register themselves: a static library leaves out the object
// files nothing refers to, and their registration with them.
#include "entity_kinds.h"

#define DXF_ALL_KINDS(KIND) \
    KIND(kFace)             \
    KIND(kLine)             \
    KIND(kPoint)            \
    KIND(kPolyFaceMesh)     \
    KIND(kPolyline)         \
    KIND(kPolyline3d)       \
    KIND(kRegion)           \
    KIND(k3dSolid)          \
    KIND(kBody)             \
    KIND(kRay)              \
    KIND(kXline)            \
    KIND(kEllipse)          \
    KIND(kLwPolyline)       \
    KIND(kPolyline2d)       \
    KIND(kSolid)            \
    KIND(kCircle)           \
    KIND(kArc)              \
    KIND(kSpline)           \
    KIND(kPolygonMesh)      \
    KIND(kHatch)            \
    KIND(kText)             \
    KIND(kMline)            \
    KIND(kInsert)

namespace dxf {

#define DXF_DECLARE_KIND(k) extern const EntityKind k;
DXF_ALL_KINDS(DXF_DECLARE_KIND)

namespace {
#define DXF_KIND_ADDRESS(k) &k,
const EntityKind* const kAllKinds[] = {DXF_ALL_KINDS(DXF_KIND_ADDRESS)};
}  // namespace

const EntityKind* const* AllKinds() { return kAllKinds; }
size_t KindCount() { return sizeof kAllKinds / sizeof kAllKinds[0]; }

}  // namespace dxf
