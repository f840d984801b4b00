// A NURBS curve of the ezdxf fixture (ezdxf_fixture.h) in openNURBS's form,
// for the tests of the openNURBS stand-in and of the geometry library.
#ifndef OPENNURBS_TESTDATA_FIXTURE_CURVE_H_
#define OPENNURBS_TESTDATA_FIXTURE_CURVE_H_

#include "opennurbs.h"
#include "ezdxf_fixture.h"

// Homogeneous control points from the Euclidean ones and their weights;
// the first and last knot of the standard form dropped.
inline ON_NurbsCurve FixtureCurve(const ezdxf_fixture::Curve& f) {
  ON_NurbsCurve c(3, f.weights != nullptr, f.order, f.cv_count);
  for (int i = 0; i < f.cv_count; ++i) {
    const double* p = f.cvs + 3 * i;
    const double w = f.weights ? f.weights[i] : 1.0;
    c.SetCV(i, ON_4dPoint(p[0] * w, p[1] * w, p[2] * w, w));
  }
  for (int i = 0; i < c.KnotCount(); ++i) c.SetKnot(i, f.knots[i + 1]);
  return c;
}

#endif  // OPENNURBS_TESTDATA_FIXTURE_CURVE_H_
