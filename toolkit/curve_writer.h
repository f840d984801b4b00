// Writers that turn openNURBS points, lines, circles, arcs, polylines and
// NURBS curves into entities in model space of the working drawing, each as
// the simplest entity that represents it.
//
// A creating routine builds one entity per value outside the drawing, hands
// it to DatabaseUtils::AppendEntity (layer, colour, model space) and closes
// it right after (one the append refused is deleted); it returns 1. The array forms
// do this for each element, first to last (an empty array creates nothing).
// Values that would make a broken entity are not appended (the entity is
// deleted) and leave a text in GeometryExchange::s_strError;
// the result is still 1:
//   - a spline that the host leaves null ("Enable to create Spline");
//   - a circle or arc whose radius is not positive and finite or whose
//     normal is zero or not finite (the text of eInvalidInput).
// Not locked: every caller runs on the host's command thread.
#ifndef TESSIMO_TOOLKIT_CURVE_WRITER_H_
#define TESSIMO_TOOLKIT_CURVE_WRITER_H_

#include "toolkit/sdk_arx.h"
#include "toolkit/sdk_mfc.h"
#include "toolkit/sdk_opennurbs.h"

class CurveWriter {
private:
    CurveWriter();  // static members only: never instantiated

public:
    // One AcDbPoint at the point; one per point of the array.
    static int CreatePoint(const ON_3dPoint& point, const CString& strLayer,
                           const AcCmColor& color);
    static int CreatePoints(const ON_3dPointArray& points, const CString& strLayer,
                            const AcCmColor& color);
    // One AcDbLine from the from point to the to point.
    static int CreateLine(const ON_Line& line, const CString& strLayer, const AcCmColor& color);
    static int CreateLineFromPoints(const ON_3dPoint& start, const ON_3dPoint& end,
                                    const CString& strLayer, const AcCmColor& color);
    static int CreateLines(const ON_SimpleArray<ON_Line>& lines, const CString& strLayer,
                           const AcCmColor& color);
    // One AcDbCircle: centre, radius, normal (the plane's z axis).
    static int CreateCircle(const ON_Circle& circle, const CString& strLayer,
                            const AcCmColor& color);
    static int CreateCircles(const ON_SimpleArray<ON_Circle>& circles, const CString& strLayer,
                             const AcCmColor& color);
    // An arc that openNURBS does not count as valid (an angle that is zero,
    // reversed, not a number or beyond a turn; a bad radius or plane) is
    // refused: "Invalid Input" in GeometryExchange::s_strError, nothing
    // appended. One whose angle length is within 1e-12 of 2 pi (openNURBS's
    // circle test) becomes a circle; any other an AcDbArc set by
    // GeometryConverter::SetArc.
    static int CreateArc(const ON_Arc& arc, const CString& strLayer, const AcCmColor& color);
    static int CreateArcs(const ON_SimpleArray<ON_Arc>& arcs, const CString& strLayer,
                          const AcCmColor& color);
    // One AcDb3dPolyline filled by Fill3dPolyline.
    static int Create3dPolyline(const ON_Polyline& polyline, const CString& strLayer,
                                const AcCmColor& color);
    static int Create3dPolylines(const ON_ClassArray<ON_Polyline>& polylines,
                                 const CString& strLayer, const AcCmColor& color);
    // The simplest entity for the curve, by the geometry library's shape
    // tests in this order (only an answer of 1 counts): a line, a circle, an
    // arc (a circle for a full turn), a 3D polyline; otherwise a spline with
    // the curve's own NURBS data (FillSpline). Expects a valid curve.
    static int CreateCurve(const ON_NurbsCurve& curve, const CString& strLayer,
                           const AcCmColor& color);
    static int CreateCurves(const ON_ClassArray<ON_NurbsCurve>& curves, const CString& strLayer,
                            const AcCmColor& color);
    // One cubic (order 4, fit tolerance 0, no end tangents) through the
    // points in order. Expects at least two points, none repeating its
    // predecessor; otherwise the host leaves the spline null (see above).
    static int CreateSplineFromFitPoints(const ON_3dPointArray& points, const CString& strLayer,
                                         const AcCmColor& color);

    // Appends one vertex per point to pPolyline (open for write, not yet in
    // the drawing), and closes it when the points are closed by openNURBS's
    // test with tolerance 0 (at least four points, the last equal to the
    // first, another point different): the repeated last point is then left
    // out. The caller's polyline is not changed. Returns 1.
    static int Fill3dPolyline(const ON_Polyline& polyline, AcDb3dPolyline* pPolyline);
    // Sets pSpline's NURBS data from the curve: Euclidean control points
    // (z = 0 for a 2D curve), one weight each (1 for a non-rational curve;
    // weights all negative have their signs flipped, which leaves the curve
    // as it is), the openNURBS knots with their first and last repeated once
    // more, the curve's closed test, not periodic (a periodic curve goes as
    // the spline of the same shape in the standard form), tolerances 0. Returns 1, or 0 with
    // "Enable to create Spline" in GeometryExchange::s_strError when the
    // host leaves the spline null.
    static int FillSpline(const ON_NurbsCurve& curve, AcDbSpline* pSpline);
};

#endif  // TESSIMO_TOOLKIT_CURVE_WRITER_H_
