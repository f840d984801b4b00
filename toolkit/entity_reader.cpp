// The entity readers (entity_reader.h).
#include "toolkit/entity_reader.h"

#include <QLXGeo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "toolkit/geometry_converter.h"

namespace {

const double kTwoPi = 2.0 * ON_PI;

ON_3dPoint On(const AcGePoint3d& p) { return GeometryConverter::ToOn3dPoint(p); }
ON_3dVector On(const AcGeVector3d& v) { return GeometryConverter::ToOn3dVector(v); }

// The arc of the circle about center in the plane of normal that runs
// counter-clockwise about the normal from the circle point nearest start
// to the one nearest end (the whole circle when they meet).
ON_Arc ArcThrough(const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                  const AcGePoint3d& start, const AcGePoint3d& end) {
    ON_Circle circle(ON_Plane(On(center), On(normal)), radius);
    double a0 = 0.0, a1 = 0.0;
    circle.ClosestPointTo(On(start), &a0);
    circle.ClosestPointTo(On(end), &a1);
    if (a1 <= a0) a1 += kTwoPi;
    return ON_Arc(circle, ON_Interval(a0, a1));
}

// Whether the arc starts at from and ends at to within 1e-11 of their
// size (the largest coordinate, at least 1).
bool MeetsEnds(const ON_Arc& arc, const ON_3dPoint& from, const ON_3dPoint& to) {
    double size = 1.0;
    for (int k = 0; k < 3; ++k)
        size = std::max(size, std::max(std::fabs(from[k]), std::fabs(to[k])));
    const double tol = 1e-11 * size;
    return arc.StartPoint().DistanceTo(from) <= tol && arc.EndPoint().DistanceTo(to) <= tol;
}

// The arc from from to to of the bulge (below 1 in size: less than half a
// turn) as a rational quadratic: its ends the two points, its middle
// control point where the end tangents meet, bulge * chord / (1 - bulge^2)
// to the right of the chord's middle (a positive bulge runs counter-
// clockwise about the unit normal), of weight cos(angle / 2) = (1 -
// bulge^2) / (1 + bulge^2).
ON_NurbsCurve* BulgeArc(const ON_3dPoint& from, const ON_3dPoint& to, const ON_3dVector& normal,
                        double bulge) {
    const double b2 = bulge * bulge, w = (1.0 - b2) / (1.0 + b2);
    const ON_3dPoint middle =
        from + (to - from) * 0.5 + ON_CrossProduct(to - from, normal) * (bulge / (1.0 - b2));
    ON_NurbsCurve* arc = new ON_NurbsCurve(3, true, 3, 3);
    const double knots[] = {0.0, 0.0, 1.0, 1.0};
    for (int k = 0; k < 4; ++k) arc->SetKnot(k, knots[k]);
    arc->SetCV(0, ON_4dPoint(from.x, from.y, from.z, 1.0));
    arc->SetCV(1, ON_4dPoint(middle.x * w, middle.y * w, middle.z * w, w));
    arc->SetCV(2, ON_4dPoint(to.x, to.y, to.z, 1.0));
    return arc;
}

// Appends a new segment; one the poly-curve refuses is freed.
void AppendSegment(ON_PolyCurve& curve, ON_Curve* segment) {
    if (!curve.Append(segment)) delete segment;
}

// The four corners of a 3D face or 2D solid, each at the origin until its
// query answers.
template <class Entity>
void GetCorners(const Entity* pEntity,
                Acad::ErrorStatus (Entity::*get)(Adesk::UInt16, AcGePoint3d&) const,
                AcGePoint3d corners[4]) {
    for (Adesk::UInt16 k = 0; k < 4; ++k) {
        corners[k] = AcGePoint3d::kOrigin;
        (pEntity->*get)(k, corners[k]);
    }
}

bool IsTriangle(const AcGePoint3d corners[4]) {
    return corners[2].isEqualTo(corners[3], AcGeContext::gTol);
}

// A mesh of one face on the corners in the given order (a triangle on the
// first three).
void OneFaceMesh(const AcGePoint3d corners[4], const int order[4], ON_Mesh& mesh) {
    ON_Mesh face;
    if (IsTriangle(corners)) {
        QLXMesh::AddTriangle(face, On(corners[0]), On(corners[1]), On(corners[2]));
    } else {
        QLXMesh::AddQuad(face, On(corners[order[0]]), On(corners[order[1]]), On(corners[order[2]]),
                         On(corners[order[3]]));
    }
    mesh = face;
}

const int kFaceOrder[4] = {0, 1, 2, 3};
const int kSolidOrder[4] = {0, 1, 3, 2};

// The positions of the vertices of a 2D or 3D polyline, each vertex opened
// for read (Vertex's class as filter) and closed; one that does not open is
// skipped, and so is a spline frame's control vertex (of type frameType),
// which is not on the curve. z comes from the 2D polyline's elevation when
// zFrom is given.
template <class Vertex, class Polyline, class VertexType>
void VertexPoints(const Polyline* pPolyline, const AcDb2dPolyline* zFrom, VertexType frameType,
                  ON_3dPointArray& points) {
    AcDbObjectIterator* it = pPolyline->vertexIterator();
    for (; !it->done(); it->step(false, true)) {
        AcDbObject* pObject = NULL;
        if (acdbOpenAcDbObject(pObject, it->objectId(), AcDb::kForRead, Vertex::desc()) !=
            Acad::eOk)
            continue;
        const Vertex* pVertex = static_cast<Vertex*>(pObject);
        if (pVertex->vertexType() != frameType) {
            AcGePoint3d p = pVertex->position();
            if (zFrom) p.z = zFrom->elevation();
            points.Append(On(p));
        }
        pObject->close();
    }
    delete it;  // the caller owns the iterator the polyline hands out
}

// The polyline curve through the points, the first repeated at the end of
// a closed polyline (when there is one).
void SetPolylineCurve(ON_3dPointArray& points, bool closed, ON_PolylineCurve& curve) {
    if (closed && points.Count() > 0) points.Append(points[0]);
    curve = ON_PolylineCurve(points);
}

// A periodic spline's data as the host gives them (n control points and
// n + 1 knots, or n + 1 points whose last repeats the first and as many
// knots) turned into the standard form of the same curve: the points
// wrapped (the first degree of them again after the last), knot m the
// periodic knot m - degree, the knots continued with the period
// knots[n] - knots[0] on both sides. False for data of neither shape.
bool WrapPeriodic(int degree, AcGePoint3dArray& points, AcGeDoubleArray& knots,
                  AcGeDoubleArray& weights) {
    int n = points.length();
    if (n >= 2 && knots.length() == n && points[0].isEqualTo(points[n - 1])) --n;
    if (degree < 1 || n < 2 || knots.length() != n + 1) return false;
    const double period = knots[n] - knots[0];
    const bool weighted = weights.length() >= n;
    AcGePoint3dArray wrappedPoints(n + degree);
    AcGeDoubleArray wrappedKnots(n + 2 * degree + 1), wrappedWeights(n + degree);
    for (int i = 0; i < n + degree; ++i) {
        wrappedPoints.append(points[i % n]);
        if (weighted) wrappedWeights.append(weights[i % n]);
    }
    for (int j = -degree; j <= n + degree; ++j) {
        const int turns = j >= 0 ? j / n : -((n - 1 - j) / n);
        wrappedKnots.append(knots[j - turns * n] + turns * period);
    }
    points = wrappedPoints;
    knots = wrappedKnots;
    weights = wrappedWeights;
    return true;
}

}  // namespace

int EntityReader::ReadPoint(const AcDbPoint* pPoint, ON_Point& point) {
    point = ON_Point(On(pPoint->position()));
    return 1;
}

int EntityReader::ReadLine(const AcDbLine* pLine, ON_LineCurve& curve) {
    curve = ON_LineCurve(On(pLine->startPoint()), On(pLine->endPoint()));
    return 1;
}

int EntityReader::ReadRay(const AcDbRay* pRay, ON_LineCurve& curve) {
    AcGePoint3d base = pRay->basePoint();
    curve = ON_LineCurve(On(base), On(base + pRay->unitDir()));
    return 1;
}

int EntityReader::ReadXline(const AcDbXline* pXline, ON_LineCurve& curve) {
    AcGePoint3d base = pXline->basePoint();
    AcGeVector3d dir = pXline->unitDir();
    curve = ON_LineCurve(On(base + dir), On(base - dir));
    return 1;
}

int EntityReader::ReadCircle(const AcDbCircle* pCircle, ON_ArcCurve& curve) {
    ON_Circle circle(ON_Plane(On(pCircle->center()), On(pCircle->normal())), pCircle->radius());
    curve = ON_ArcCurve(circle);
    return 1;
}

int EntityReader::ReadArc(const AcDbArc* pArc, ON_ArcCurve& curve) {
    AcGePoint3d start, end;
    pArc->getStartPoint(start);
    pArc->getEndPoint(end);
    curve = ON_ArcCurve(ArcThrough(pArc->center(), pArc->normal(), pArc->radius(), start, end));
    return 1;
}

int EntityReader::ReadEllipse(const AcDbEllipse* pEllipse, ON_NurbsCurve& curve) {
    AcGeVector3d major = pEllipse->majorAxis(), minor = pEllipse->minorAxis();
    ON_Ellipse ellipse(ON_Plane(On(pEllipse->center()), On(major), On(minor)), major.length(),
                       minor.length());
    if (pEllipse->isClosed()) {
        ellipse.GetNurbForm(curve);  // leaves the curve as it was when degenerate
        return 1;
    }
    if (!ellipse.IsValid()) return 1;
    // An open ellipse: the arc from its start to its end point. The ellipse
    // is the unit circle stretched by the radii along the plane's axes, so
    // the unit circle's arc over the same parameters, its control points
    // mapped so (weights kept), is exactly the elliptical arc.
    double start = pEllipse->paramAtAngle(pEllipse->startAngle());
    double end = pEllipse->paramAtAngle(pEllipse->endAngle());
    end = start + std::fmod(end - start, kTwoPi);
    if (end <= start) end += kTwoPi;
    ON_NurbsCurve arc;
    if (!ON_Arc(ON_Circle(ON_Plane::World_xy, 1.0), ON_Interval(start, end)).GetNurbForm(arc))
        return 1;
    for (int i = 0; i < arc.CVCount(); ++i) {
        ON_3dPoint p;
        arc.GetCV(i, p);
        double w = arc.Weight(i);
        ON_3dPoint q = ellipse.plane.PointAt(ellipse.radius[0] * p.x, ellipse.radius[1] * p.y);
        arc.SetCV(i, ON_4dPoint(q.x * w, q.y * w, q.z * w, w));
    }
    curve = arc;
    return 1;
}

int EntityReader::ReadPolylineSegments(const AcDbPolyline* pPolyline, ON_PolyCurve& curve) {
    AcGeLineSeg3d line;
    AcGeCircArc3d arc;
    for (unsigned int i = 0; i < pPolyline->numVerts(); ++i) {
        switch (pPolyline->segType(i)) {
            case AcDbPolyline::kLine:
                pPolyline->getLineSegAt(i, line);
                AppendSegment(curve, new ON_LineCurve(On(line.startPoint()), On(line.endPoint())));
                break;
            case AcDbPolyline::kArc: {
                pPolyline->getArcSegAt(i, arc);
                const ON_Arc onArc = ArcThrough(arc.center(), arc.normal(), arc.radius(),
                                                arc.startPoint(), arc.endPoint());
                // A bulge so small that the arc's radius dwarfs its chord
                // leaves the arc's ends off its vertices by the rounding of
                // that radius: such an arc is built from its vertices as
                // a rational quadratic, which meets them.
                AcGePoint3d from, to;
                double bulge = 0.0;
                pPolyline->getPointAt(i, from);
                pPolyline->getPointAt((i + 1) % pPolyline->numVerts(), to);
                pPolyline->getBulgeAt(i, bulge);
                if (std::fabs(bulge) >= 1.0 || MeetsEnds(onArc, On(from), On(to)))
                    AppendSegment(curve, new ON_ArcCurve(onArc));
                else
                    AppendSegment(curve,
                                  BulgeArc(On(from), On(to), On(pPolyline->normal()), bulge));
                break;
            }
            default:
                break;
        }
    }
    return 1;
}

int EntityReader::ReadFace(const AcDbFace* pFace, ON_Mesh& mesh) {
    AcGePoint3d corners[4];
    GetCorners(pFace, &AcDbFace::getVertexAt, corners);
    OneFaceMesh(corners, kFaceOrder, mesh);
    return 1;
}

int EntityReader::ReadSolidMesh(const AcDbSolid* pSolid, ON_Mesh& mesh) {
    AcGePoint3d corners[4];
    GetCorners(pSolid, &AcDbSolid::getPointAt, corners);
    OneFaceMesh(corners, kSolidOrder, mesh);
    return 1;
}

int EntityReader::ReadSolidSurface(const AcDbSolid* pSolid, ON_NurbsSurface& surface) {
    AcGePoint3d c[4];
    GetCorners(pSolid, &AcDbSolid::getPointAt, c);
    if (IsTriangle(c))
        return QLXNurbsSurface::CreateTriangle(surface, On(c[0]), On(c[1]), On(c[2]));
    return QLXNurbsSurface::CreateQuad(surface, On(c[0]), On(c[1]), On(c[3]), On(c[2]));
}

int EntityReader::ReadPolyline(const AcDbPolyline* pPolyline, ON_PolylineCurve& curve) {
    ON_3dPointArray points;
    points.Reserve(pPolyline->numVerts() + 1);
    for (unsigned int i = 0; i < pPolyline->numVerts(); ++i) {
        AcGePoint3d p;
        pPolyline->getPointAt(i, p);
        points.Append(On(p));
    }
    SetPolylineCurve(points, pPolyline->isClosed(), curve);
    return 1;
}

int EntityReader::Read2dPolyline(const AcDb2dPolyline* pPolyline, ON_PolylineCurve& curve) {
    ON_3dPointArray points;
    VertexPoints<AcDb2dVertex>(pPolyline, pPolyline, AcDb::k2dSplineCtlVertex, points);
    SetPolylineCurve(points, pPolyline->isClosed(), curve);
    return 1;
}

int EntityReader::Read3dPolyline(const AcDb3dPolyline* pPolyline, ON_PolylineCurve& curve) {
    ON_3dPointArray points;
    VertexPoints<AcDb3dPolylineVertex>(pPolyline, NULL, AcDb::k3dControlVertex, points);
    SetPolylineCurve(points, pPolyline->isClosed(), curve);
    return 1;
}

int EntityReader::ReadSpline(const AcDbSpline* pSpline, ON_NurbsCurve& curve) {
    int degree = 0;
    Adesk::Boolean rational = false, closed = false, periodic = false;
    AcGePoint3dArray controlPoints;
    AcGeDoubleArray knots, weights;
    double controlPtTol = 0.0, knotTol = 0.0;
    pSpline->getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights,
                          controlPtTol, knotTol);
    // A periodic spline is read as the same curve in the standard form.
    if (periodic && !WrapPeriodic(degree, controlPoints, knots, weights)) return 1;
    const int order = degree + 1, count = controlPoints.length();
    if (order < 2 || count < order) return 1;  // no curve can be made: left as it was

    // The weights are carried over: without them a rational spline (a
    // circle, say) would read as another curve.
    const bool weighted = rational && weights.length() == count;
    if (weighted) {
        curve.Create(3, true, order, count);
        curve.MakeClampedUniformKnotVector(1.0);
        for (int i = 0; i < count; ++i) {
            const AcGePoint3d& p = controlPoints[i];
            const double w = weights[i];
            curve.SetCV(i, ON_4dPoint(p.x * w, p.y * w, p.z * w, w));
        }
    } else {
        std::vector<ON_3dPoint> points;
        points.reserve(count);
        for (int i = 0; i < count; ++i) points.push_back(On(controlPoints[i]));
        curve.CreateClampedUniformNurbs(3, order, count, &points[0], 1.0);
    }
    // AutoCAD knot j becomes openNURBS knot j - 1; the first and the last
    // have no place, nor has any beyond openNURBS's count.
    for (int j = 1; j + 1 < knots.length(); ++j)
        if (j - 1 < curve.KnotCount()) curve.SetKnot(j - 1, knots[j]);
    return 1;
}
