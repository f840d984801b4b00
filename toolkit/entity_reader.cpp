// The entity readers (entity_reader.h).
#include "toolkit/entity_reader.h"

#include <QLXGeo.h>

#include <cmath>
#include <memory>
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
    mesh = std::move(face);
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
    std::unique_ptr<AcDbObjectIterator> it(pPolyline->vertexIterator());
    for (; !it->done(); it->step(false, true)) {
        AcDbObject* pObject = nullptr;
        if (acdbOpenAcDbObject(pObject, it->objectId(), AcDb::kForRead, false, Vertex::desc()) !=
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
}

// The polyline curve through the points, the first repeated at the end of
// a closed polyline (when there is one).
void SetPolylineCurve(ON_3dPointArray& points, bool closed, ON_PolylineCurve& curve) {
    if (closed && points.Count() > 0) points.Append(points[0]);
    curve = ON_PolylineCurve(points);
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
    curve = std::move(arc);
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
            case AcDbPolyline::kArc:
                pPolyline->getArcSegAt(i, arc);
                AppendSegment(curve,
                              new ON_ArcCurve(ArcThrough(arc.center(), arc.normal(), arc.radius(),
                                                         arc.startPoint(), arc.endPoint())));
                break;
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
    VertexPoints<AcDb3dPolylineVertex>(pPolyline, nullptr, AcDb::k3dControlVertex, points);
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
        curve.CreateClampedUniformNurbs(3, order, count, points.data(), 1.0);
    }
    // AutoCAD knot j becomes openNURBS knot j - 1; the first and the last
    // have no place, nor has any beyond openNURBS's count.
    for (int j = 1; j + 1 < knots.length(); ++j)
        if (j - 1 < curve.KnotCount()) curve.SetKnot(j - 1, knots[j]);
    return 1;
}
