// The curve and point writers. Entities are appended one at a time through
// DatabaseUtils::AppendEntity, which opens and closes the block table and
// the model-space record for each: there is no batching.
#include "toolkit/curve_writer.h"

#include <cfloat>
#include <cmath>

#include "toolkit/database_utils.h"
#include "toolkit/error_status_text.h"
#include "toolkit/geometry_converter.h"
#include "toolkit/geometry_exchange.h"
#include "toolkit/sdk_qlxgeo.h"
#include "toolkit/write_each.h"

namespace {

const wchar_t kSplineError[] = L"Enable to create Spline";

AcGePoint3d ToAcGePoint3d(const ON_3dPoint& p) { return AcGePoint3d(p.x, p.y, p.z); }

// Appends the new entity to model space and closes it; one the append
// refused never entered the drawing and is deleted.
int AppendAndClose(AcDbEntity* pEntity, const CString& strLayer, const AcCmColor& color) {
    DatabaseUtils::AppendEntity(pEntity, strLayer, color, NULL);
    DatabaseUtils::CloseOrDelete(pEntity);
    return 1;
}

// Deletes an entity that is not to enter the drawing, leaving the reason in
// the last-error text.
int Discard(AcDbEntity* pEntity, const CString& strError) {
    GeometryExchange::s_strError = strError;
    delete pEntity;
    return 1;
}

// Neither infinite nor NaN (a NaN fails every comparison). The target's
// compiler has no std::isfinite.
bool Finite(double d) { return std::fabs(d) <= DBL_MAX; }

bool Finite(const ON_3dVector& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }

// What the host takes for a circle or arc: a positive, finite radius and a
// normal that is finite and not zero. Other values leave a default entity
// (a point at the origin) behind the refused setter.
bool HostTakesCircle(const ON_Circle& circle) {
    const ON_3dVector& n = circle.plane.zaxis;
    return Finite(circle.radius) && circle.radius > 0.0 && Finite(n) &&
           n.Length() > AcGeContext::gTol.equalVector();
}

int AppendCircle(const ON_Circle& circle, const CString& strLayer, const AcCmColor& color) {
    AcDbCircle* pCircle = new AcDbCircle();
    GeometryConverter::SetCircle(circle, pCircle);
    if (!HostTakesCircle(circle)) return Discard(pCircle, ErrorStatusText(Acad::eInvalidInput));
    return AppendAndClose(pCircle, strLayer, color);
}

int AppendArc(const ON_Arc& arc, const CString& strLayer, const AcCmColor& color) {
    // An arc whose angle is zero, reversed or undefined (one openNURBS does
    // not count as valid) is refused as a circle of a bad radius is: as the
    // host's angles it would be a full circle or the other arc.
    if (!arc.IsValid()) {
        GeometryExchange::s_strError = ErrorStatusText(Acad::eInvalidInput);
        return 1;
    }
    if (arc.IsCircle()) return CurveWriter::CreateCircle(arc, strLayer, color);
    AcDbArc* pArc = new AcDbArc();
    GeometryConverter::SetArc(arc, pArc);
    if (!HostTakesCircle(arc)) return Discard(pArc, ErrorStatusText(Acad::eInvalidInput));
    return AppendAndClose(pArc, strLayer, color);
}

}  // namespace

int CurveWriter::CreatePoint(const ON_3dPoint& point, const CString& strLayer,
                             const AcCmColor& color) {
    return AppendAndClose(new AcDbPoint(ToAcGePoint3d(point)), strLayer, color);
}

int CurveWriter::CreatePoints(const ON_3dPointArray& points, const CString& strLayer,
                              const AcCmColor& color) {
    return WriteEach(points, CreatePoint, strLayer, color);
}

int CurveWriter::CreateLine(const ON_Line& line, const CString& strLayer, const AcCmColor& color) {
    return AppendAndClose(new AcDbLine(ToAcGePoint3d(line.from), ToAcGePoint3d(line.to)), strLayer,
                          color);
}

int CurveWriter::CreateLineFromPoints(const ON_3dPoint& start, const ON_3dPoint& end,
                                      const CString& strLayer, const AcCmColor& color) {
    return CreateLine(ON_Line(start, end), strLayer, color);
}

int CurveWriter::CreateLines(const ON_SimpleArray<ON_Line>& lines, const CString& strLayer,
                             const AcCmColor& color) {
    return WriteEach(lines, CreateLine, strLayer, color);
}

int CurveWriter::CreateCircle(const ON_Circle& circle, const CString& strLayer,
                              const AcCmColor& color) {
    return AppendCircle(circle, strLayer, color);
}

int CurveWriter::CreateCircles(const ON_SimpleArray<ON_Circle>& circles, const CString& strLayer,
                               const AcCmColor& color) {
    return WriteEach(circles, CreateCircle, strLayer, color);
}

int CurveWriter::CreateArc(const ON_Arc& arc, const CString& strLayer, const AcCmColor& color) {
    return AppendArc(arc, strLayer, color);
}

int CurveWriter::CreateArcs(const ON_SimpleArray<ON_Arc>& arcs, const CString& strLayer,
                            const AcCmColor& color) {
    return WriteEach(arcs, CreateArc, strLayer, color);
}

int CurveWriter::Create3dPolyline(const ON_Polyline& polyline, const CString& strLayer,
                                  const AcCmColor& color) {
    AcDb3dPolyline* pPolyline = new AcDb3dPolyline();
    Fill3dPolyline(polyline, pPolyline);
    return AppendAndClose(pPolyline, strLayer, color);
}

int CurveWriter::Create3dPolylines(const ON_ClassArray<ON_Polyline>& polylines,
                                   const CString& strLayer, const AcCmColor& color) {
    return WriteEach(polylines, Create3dPolyline, strLayer, color);
}

int CurveWriter::CreateCurve(const ON_NurbsCurve& curve, const CString& strLayer,
                             const AcCmColor& color) {
    ON_Line line;
    if (QLXCurve::IsLine(&curve, line) == 1) return CreateLine(line, strLayer, color);
    ON_Circle circle;
    if (QLXCurve::IsCircle(&curve, circle) == 1) return CreateCircle(circle, strLayer, color);
    ON_Arc arc;
    if (QLXCurve::IsArc(&curve, arc) == 1) return CreateArc(arc, strLayer, color);
    ON_Polyline polyline;
    if (QLXCurve::IsPolyline(&curve, polyline) == 1)
        return Create3dPolyline(polyline, strLayer, color);
    // A spline the host leaves null would be a broken entity: it is not
    // appended, and FillSpline has left its text.
    AcDbSpline* pSpline = new AcDbSpline();
    if (!FillSpline(curve, pSpline)) return Discard(pSpline, kSplineError);
    return AppendAndClose(pSpline, strLayer, color);
}

int CurveWriter::CreateCurves(const ON_ClassArray<ON_NurbsCurve>& curves, const CString& strLayer,
                              const AcCmColor& color) {
    return WriteEach(curves, CreateCurve, strLayer, color);
}

int CurveWriter::CreateSplineFromFitPoints(const ON_3dPointArray& points, const CString& strLayer,
                                           const AcCmColor& color) {
    AcGePoint3dArray fitPoints(points.Count());
    for (int i = 0; i < points.Count(); ++i) fitPoints.append(ToAcGePoint3d(points[i]));
    AcDbSpline* pSpline = new AcDbSpline(fitPoints, 4, 0.0);
    if (pSpline->isNull()) return Discard(pSpline, kSplineError);
    return AppendAndClose(pSpline, strLayer, color);
}

int CurveWriter::Fill3dPolyline(const ON_Polyline& polyline, AcDb3dPolyline* pPolyline) {
    ON_Polyline points(polyline);
    const bool closed = points.IsClosed(0.0);
    if (closed) points.Remove(points.Count() - 1);
    for (int i = 0; i < points.Count(); ++i)
        DatabaseUtils::Append3dPolylineVertex(pPolyline, ToAcGePoint3d(points[i]));
    if (closed) pPolyline->makeClosed();
    return 1;
}

int CurveWriter::FillSpline(const ON_NurbsCurve& curve, AcDbSpline* pSpline) {
    AcGePoint3dArray controlPoints(curve.CVCount());
    AcGeDoubleArray knots(curve.KnotCount() + 2), weights(curve.CVCount());
    // Weights that are all negative give the curve of their opposites (the
    // points divided by them are the same); the host takes positive ones.
    bool negative = curve.IsRational() && curve.CVCount() > 0;
    for (int i = 0; negative && i < curve.CVCount(); ++i) negative = curve.Weight(i) < 0.0;
    for (int i = 0; i < curve.CVCount(); ++i) {
        ON_3dPoint point;
        curve.GetCV(i, point);  // divided by the weight; missing coordinates 0
        controlPoints.append(ToAcGePoint3d(point));
        weights.append(negative ? -curve.Weight(i) : curve.Weight(i));
    }
    // openNURBS leaves out the first and the last knot of the standard form.
    if (curve.KnotCount() > 0) {
        knots.append(curve.Knot(0));
        for (int i = 0; i < curve.KnotCount(); ++i) knots.append(curve.Knot(i));
        knots.append(curve.Knot(curve.KnotCount() - 1));
    }
    // The data are those of the standard form, a periodic curve's wrapped:
    // the host holds a periodic spline in another form (one knot more than
    // control points), so the curve goes as the non-periodic spline of the
    // same shape.
    pSpline->setNurbsData(curve.Degree(), curve.IsRational(), curve.IsClosed(), Adesk::kFalse,
                          controlPoints, knots, weights, 0.0, 0.0);
    if (pSpline->isNull()) {
        GeometryExchange::s_strError = kSplineError;
        return 0;
    }
    return 1;
}
