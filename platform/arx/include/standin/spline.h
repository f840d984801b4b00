// Stand-in-only access to AcDbSpline (not in the host SDK): a file reader
// that finds both the NURBS data and the fit points of a spline keeps both
// as the file holds them, rather than computing the curve anew from the fit
// points.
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

}  // namespace standin

#endif  // ARX_STANDIN_SPLINE_H_
