// Stand-in-only access to AcDbSpline (not in the host SDK): a file reader
// that finds both the NURBS data and the fit points of a spline keeps both
// as the file holds them, rather than computing the curve anew from the fit
// points; a file holds a periodic spline in its wrapped standard form.
#ifndef ARX_STANDIN_SPLINE_H_
#define ARX_STANDIN_SPLINE_H_

#include "../dbspline.h"

namespace standin {

struct SplineFitData {
  AcGePoint3dArray fitPoints;
  double fitTolerance = 0.0;
  AcGeVector3d startTangent;  // zero: none given
  AcGeVector3d endTangent;
};

// Attaches the fit data to a spline whose NURBS data are set, leaving the
// curve as it is. eDegenerateGeometry for a null spline, eInvalidInput for
// a fit point that is not finite; the spline must be open for write.
Acad::ErrorStatus KeepSplineFitData(AcDbSpline* spline, const SplineFitData& fit);

// NURBS data in the standard form (degree + 1 + point count knots).
struct SplineNurbsData {
  SplineNurbsData()
      : degree(0),
        rational(false),
        closed(false),
        periodic(false),
        controlPtTol(0.0),
        knotTol(0.0) {}
  int degree;
  bool rational, closed, periodic;
  AcGePoint3dArray controlPoints;
  AcGeDoubleArray knots, weights;
  double controlPtTol, knotTol;
};

// Sets the curve from data of the standard form, as setNurbsData does for
// a spline that is not periodic. Marked periodic, it is held periodic when
// the data wrap: its last degree control points (and weights) repeat its
// first ones and the knot spacing repeats across the seam (knots 1 to
// 2 degree - 1 lie one period before knots n + 1 to n + 2 degree - 1, n =
// point count - degree, within 1e-12 of the knots' size); otherwise it
// is the spline the data describe, not periodic. The spline must be open
// for write.
Acad::ErrorStatus SetWrappedNurbsData(AcDbSpline* spline, const SplineNurbsData& data);

// The data in the standard form (a periodic spline's wrapped, periodic set);
// eDegenerateGeometry for a null spline.
Acad::ErrorStatus GetWrappedNurbsData(const AcDbSpline* spline, SplineNurbsData& data);

}  // namespace standin

#endif  // ARX_STANDIN_SPLINE_H_
