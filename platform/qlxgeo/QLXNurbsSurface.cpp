// QLXNurbsSurface: bilinear patches on three or four corners.
#include "QLXNurbsSurface.h"

#include <algorithm>

const double QLXNurbsSurface::kDegenerateRatio = 1e-12;

namespace {

// True when some three of the corners span a triangle of more than the
// degenerate area (see the header).
bool SpansArea(const ON_3dPoint* p, int count) {
  double reach = 0.0;
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) reach = std::max(reach, p[i].DistanceTo(p[j]));
  }
  const double tiny = QLXNurbsSurface::kDegenerateRatio * reach;
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      for (int k = j + 1; k < count; ++k) {
        if (ON_CrossProduct(p[j] - p[i], p[k] - p[i]).Length() > tiny * tiny) return true;
      }
    }
  }
  return false;
}

// The patch with S(0,0) = c[0], S(1,0) = c[1], S(1,1) = c[2], S(0,1) = c[3].
int MakePatch(ON_NurbsSurface& surface, const ON_3dPoint c[4], int distinct) {
  for (int k = 0; k < 4; ++k) {
    if (!c[k].IsValid()) return 0;
  }
  if (!SpansArea(c, distinct)) return 0;
  ON_NurbsSurface patch(3, false, 2, 2, 2, 2);
  patch.SetCV(0, 0, c[0]);
  patch.SetCV(1, 0, c[1]);
  patch.SetCV(1, 1, c[2]);
  patch.SetCV(0, 1, c[3]);
  for (int dir = 0; dir < 2; ++dir) {
    patch.SetKnot(dir, 0, 0.0);
    patch.SetKnot(dir, 1, 1.0);
  }
  surface = std::move(patch);
  return 1;
}

}  // namespace

int QLXNurbsSurface::CreateTriangle(ON_NurbsSurface& surface, const ON_3dPoint& a,
                                    const ON_3dPoint& b, const ON_3dPoint& c) {
  const ON_3dPoint corners[4] = {a, b, c, c};
  return MakePatch(surface, corners, 3);
}

int QLXNurbsSurface::CreateQuad(ON_NurbsSurface& surface, const ON_3dPoint& a, const ON_3dPoint& b,
                                const ON_3dPoint& c, const ON_3dPoint& d) {
  const ON_3dPoint corners[4] = {a, b, c, d};
  return MakePatch(surface, corners, 4);
}
