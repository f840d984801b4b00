// AcDbSpline: a NURBS curve, made from its NURBS data or from fit points.
#ifndef ARX_DBSPLINE_H_
#define ARX_DBSPLINE_H_

#include <vector>

#include "dbcurve.h"
#include "gedblar.h"
#include "gept3dar.h"
#include "standin/heap_vector.h"

class AcDbSpline;
namespace standin {
struct SplineFitData;
struct SplineNurbsData;
Acad::ErrorStatus KeepSplineFitData(AcDbSpline* spline, const SplineFitData& fit);
Acad::ErrorStatus SetWrappedNurbsData(AcDbSpline* spline, const SplineNurbsData& data);
Acad::ErrorStatus GetWrappedNurbsData(const AcDbSpline* spline, SplineNurbsData& data);
}  // namespace standin

// The curve is the B-spline of its control points, knots and weights. A
// spline that is not periodic has them in the standard form: degree + 1 +
// numControlPoints() knots, the parameter running from knot[degree] to
// knot[numControlPoints()]. A periodic spline has n control points and
// n + 1 knots, the parameter running from knot[0] to knot[n]: the curve is
// the B-spline of the control points repeated without end and of the knot
// spacing repeated with them (control point i starts its span degree knots
// before knot i). The closed flag is kept as given.
//
// A spline whose data were refused is null (isNull()): it has no control
// points and every curve query gives eDegenerateGeometry.
class AcDbSpline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSpline);
  // A null spline.
  AcDbSpline();
  // The cubic (order 4) through every fit point: chord-length parameters
  // (the knots are the distances along the fit polygon), unit speed at both
  // ends in the given tangent's direction, or where it is zero in the one
  // estimated as common CAD programs do (Akima's rule on the first or last
  // chords, and the chord itself for two points). Null for fewer than two
  // points, a point that repeats its predecessor, a point that is not
  // finite, or an order other than 4. The fit tolerance is kept; the curve
  // interpolates whatever it is.
  AcDbSpline(const AcGePoint3dArray& fitPoints, int order = 4, double fitTolerance = 0.0);
  AcDbSpline(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
             const AcGeVector3d& endTangent, int order = 4, double fitTolerance = 0.0);
  AcDbSpline(int degree, Adesk::Boolean rational, Adesk::Boolean closed, Adesk::Boolean periodic,
             const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
             const AcGeDoubleArray& weights, double controlPtTol = 0.0, double knotTol = 0.0);
  ~AcDbSpline();

  // Checks the data and replaces the curve (its fit data go). Refused with
  // eInvalidInput, leaving the spline null: degree below 1 or above 25;
  // a point or knot that is not finite; knots that decrease, repeat more
  // than degree + 1 times or span nothing; for a rational spline fewer
  // weights than points or a weight that is not positive. Not periodic:
  // fewer than degree + 1 control points, a knot count other than
  // numControlPoints + degree + 1 or a weight count other than the point
  // count. Periodic: fewer than two control points, or a knot count other
  // than the point count + 1 (or the point count, when the last control
  // point repeats the first: it is dropped). Weights of a non-rational
  // spline are not read.
  Acad::ErrorStatus setNurbsData(int degree, Adesk::Boolean rational, Adesk::Boolean closed,
                                 Adesk::Boolean periodic, const AcGePoint3dArray& controlPoints,
                                 const AcGeDoubleArray& knots, const AcGeDoubleArray& weights,
                                 double controlPtTol = 0.0, double knotTol = 0.0);
  // The data as set (weights 1 for a non-rational spline, one per control
  // point; a periodic spline in its periodic form, n points and n + 1
  // knots); eDegenerateGeometry for a null spline.
  Acad::ErrorStatus getNurbsData(int& degree, Adesk::Boolean& rational, Adesk::Boolean& closed,
                                 Adesk::Boolean& periodic, AcGePoint3dArray& controlPoints,
                                 AcGeDoubleArray& knots, AcGeDoubleArray& weights,
                                 double& controlPtTol, double& knotTol) const;
  // Replaces the curve by the one through the fit points (as the fit-point
  // constructor; zero tangents: estimated). eInvalidInput leaves it null.
  Acad::ErrorStatus setFitData(const AcGePoint3dArray& fitPoints, int degree, double fitTolerance,
                               const AcGeVector3d& startTangent, const AcGeVector3d& endTangent);
  // The fit points and tangents (zero when estimated); eNotApplicable when
  // the spline was not made from fit points.
  Acad::ErrorStatus getFitData(AcGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                               Adesk::Boolean& tangentsExist, AcGeVector3d& startTangent,
                               AcGeVector3d& endTangent) const;

  Adesk::Boolean isNull() const { return cvs_.empty(); }
  int degree() const { return degree_; }
  Adesk::Boolean isRational() const { return rational_; }
  // A periodic spline counts its n distinct control points.
  int numControlPoints() const { return static_cast<int>(cvs_.size()) - (periodic_ ? degree_ : 0); }
  Acad::ErrorStatus getControlPointAt(int index, AcGePoint3d& point) const;
  double weightAt(int index) const;
  int numFitPoints() const { return static_cast<int>(fit_.size()); }
  Acad::ErrorStatus getFitPointAt(int index, AcGePoint3d& point) const;
  Adesk::Boolean hasFitData() const { return !fit_.empty(); }
  double fitTolerance() const { return fitTol_; }

  bool isClosed() const { return closed_; }
  bool isPeriodic() const { return periodic_; }
  // Parameters are those of the knots: knot[degree] to knot[count] (knot[0]
  // to knot[n] of a periodic spline).
  Acad::ErrorStatus getStartParam(double& param) const;
  Acad::ErrorStatus getEndParam(double& param) const;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
  // Length by Gauss-Legendre quadrature of the speed over each knot span.
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const;

  // The box of the control points (the curve lies inside their hull).
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // The control points, or the fit points of a spline made from them.
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const;
  // Control points, fit points and (unitised) end tangents by any matrix
  // that is finite, affine and not singular (else eInvalidInput); knots and
  // weights stay. The entity must be open for write.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 private:
  friend Acad::ErrorStatus standin::KeepSplineFitData(AcDbSpline*, const standin::SplineFitData&);
  friend Acad::ErrorStatus standin::SetWrappedNurbsData(AcDbSpline*,
                                                        const standin::SplineNurbsData&);
  friend Acad::ErrorStatus standin::GetWrappedNurbsData(const AcDbSpline*,
                                                        standin::SplineNurbsData&);
  void makeNull();
  // Checks and takes data of the standard form (see setNurbsData); a
  // periodic spline is held so, wrapped: its n points and then its first
  // degree points again.
  Acad::ErrorStatus setStandardForm(int degree, bool rational, bool closed, bool periodic,
                                    const AcGePoint3d* controlPoints, int count,
                                    const AcGeDoubleArray& knots, const AcGeDoubleArray& weights,
                                    double controlPtTol, double knotTol);
  Acad::ErrorStatus interpolate(const AcGePoint3dArray& fitPoints, int order, double fitTolerance,
                                const AcGeVector3d& startTangent, const AcGeVector3d& endTangent);
  bool paramInRange(double param) const;
  // The point and first derivative at param (in range).
  void evaluate(double param, AcGePoint3d* point, AcGeVector3d* derivative) const;
  // Fills inverseSpans_ from the knots.
  void cacheInverseSpans();

  int degree_;
  bool rational_;
  bool closed_;
  bool periodic_;
  double cvTol_;
  double knotTol_;
  // The standard form; a periodic spline's wrapped (degree more points).
  standin::HeapVector<AcGePoint3d> cvs_;
  standin::HeapVector<double> weights_;  // one per control point (1 when non-rational)
  standin::HeapVector<double> knots_;
  // 1 / (knots_[a] - knots_[a - j]) at a * degree + j - 1 (0 for an empty
  // span), j = 1..degree: the evaluation then needs no division.
  standin::HeapVector<double> inverseSpans_;
  standin::HeapVector<AcGePoint3d> fit_;
  AcGeVector3d startTangent_, endTangent_;  // zero: estimated
  double fitTol_;
};

#endif  // ARX_DBSPLINE_H_
