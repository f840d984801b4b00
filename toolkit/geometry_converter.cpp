// The geometry value converters.
#include "toolkit/geometry_converter.h"

#include <cmath>

namespace {

// Component-wise copies into the host point and vector types, used only by the setters below.
AcGePoint3d ToAcGePoint3d(const ON_3dPoint& p) { return AcGePoint3d(p.x, p.y, p.z); }
AcGeVector3d ToAcGeVector3d(const ON_3dVector& v) { return AcGeVector3d(v.x, v.y, v.z); }

// The host's arbitrary-axis rule: below 1/64 in both x and y the normal is
// taken as near the world Z axis.
const double kArbitraryAxisLimit = 1.0 / 64.0;

}  // namespace

// Copies all sixteen entries to the same row and column, so ToOnXform below undoes it exactly.
AcGeMatrix3d GeometryConverter::ToAcGeMatrix3d(const ON_Xform& xform) {
    AcGeMatrix3d matrix;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) matrix.entry[i][j] = xform.m_xform[i][j];
    }
    return matrix;
}

AcCmColor GeometryConverter::ToAcCmColor(const ON_3dmObjectAttributes& attributes) {
    AcCmColor color;
    // Layer and material sources both become by-layer; a parent source sets nothing, so the colour
    // keeps the method it was constructed with.
    switch (attributes.ColorSource()) {
        case ON::color_from_layer:
        case ON::color_from_material:
            color.setColorMethod(AcCmEntityColor::kByLayer);
            break;
        case ON::color_from_object:
            color.setColorMethod(AcCmEntityColor::kByColor);
            // Each channel is narrowed to 8 bits for setRGB.
            color.setRGB(static_cast<Adesk::UInt8>(attributes.m_color.Red()),
                         static_cast<Adesk::UInt8>(attributes.m_color.Green()),
                         static_cast<Adesk::UInt8>(attributes.m_color.Blue()));
            break;
        case ON::color_from_parent:
            break;
    }
    return color;
}

ON_3dPoint GeometryConverter::ToOn3dPoint(const AcGePoint3d& point) {
    return ON_3dPoint(point.x, point.y, point.z);
}

ON_3dVector GeometryConverter::ToOn3dVector(const AcGeVector3d& vector) {
    return ON_3dVector(vector.x, vector.y, vector.z);
}

ON_Xform GeometryConverter::ToOnXform(const AcGeMatrix3d& matrix) {
    ON_Xform xform;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) xform.m_xform[i][j] = matrix.entry[i][j];
    }
    return xform;
}

ON_3dPointArray GeometryConverter::ToOn3dPointArray(const AcGePoint3dArray& points) {
    ON_3dPointArray out;
    // Only the logical length is read, so reserved but unused slots are never converted.
    for (int i = 0; i < points.logicalLength(); ++i) out.Append(ToOn3dPoint(points[i]));
    return out;
}

int GeometryConverter::SetPoint(const ON_Point& point, AcDbPoint* pPoint) {
    pPoint->setPosition(ToAcGePoint3d(point.point));
    return 1;
}

int GeometryConverter::SetLine(const ON_Line& line, AcDbLine* pLine) {
    pLine->setStartPoint(ToAcGePoint3d(line.from));
    pLine->setEndPoint(ToAcGePoint3d(line.to));
    return 1;
}

int GeometryConverter::SetCircle(const ON_Circle& circle, AcDbCircle* pCircle) {
    pCircle->setCenter(ToAcGePoint3d(circle.plane.origin));
    pCircle->setRadius(circle.radius);
    pCircle->setNormal(ToAcGeVector3d(circle.plane.zaxis));
    return 1;
}

int GeometryConverter::SetArc(const ON_Arc& arc, AcDbArc* pArc) {
    const AcGePoint3d center = ToAcGePoint3d(arc.plane.origin);
    // Unit direction from the centre to the start point; the radius is set on its own below.
    const AcGeVector3d start = (ToAcGePoint3d(arc.StartPoint()) - center).normal(AcGeContext::gTol);
    const AcGeVector3d normal = ToAcGeVector3d(arc.plane.zaxis).normal(AcGeContext::gTol);
    // Arbitrary-axis test on the unit normal. For normal (0,0,1), nearZ is true, world is Y, and Y
    // cross Z gives reference (1,0,0); a tilted normal uses world Z instead.
    const bool nearZ =
        std::fabs(normal.x) < kArbitraryAxisLimit && std::fabs(normal.y) < kArbitraryAxisLimit;
    const AcGeVector3d world = nearZ ? AcGeVector3d::kYAxis : AcGeVector3d::kZAxis;
    const AcGeVector3d reference = world.crossProduct(normal).normal(AcGeContext::gTol);
    // Angle from the reference to the start direction, measured about the normal. With reference
    // (1,0,0) and start direction (0,1,0) it is pi/2.
    const double startAngle = reference.angleTo(start, normal);
    pArc->setCenter(center);
    pArc->setNormal(normal);
    pArc->setRadius(arc.radius);
    pArc->setStartAngle(startAngle);
    // The end angle is start plus the arc's angle length, not reduced modulo 2 pi. An arc starting
    // at 3pi/2 with length pi ends at 5pi/2.
    pArc->setEndAngle(startAngle + arc.AngleRadians());
    return 1;
}
