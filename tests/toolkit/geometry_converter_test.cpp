// The geometry value converters: matrices entry for entry, colours by their
// source, points and point arrays, and the setters, the arc's angles above
// all (its arbitrary-axis reference, worked out by hand).
#include <cmath>

#include <gtest/gtest.h>

#include "toolkit/geometry_converter.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(GeometryConverterTest, MatricesKeepEveryEntryInPlace) {
    ON_Xform xform;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) xform.m_xform[i][j] = 10 * i + j + 0.5;
    }
    AcGeMatrix3d m = GeometryConverter::ToAcGeMatrix3d(xform);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) EXPECT_EQ(10 * i + j + 0.5, m.entry[i][j]) << i << "," << j;
    }
    ON_Xform back = GeometryConverter::ToOnXform(m);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) EXPECT_EQ(xform.m_xform[i][j], back.m_xform[i][j]);
    }
    // A translation by (5, 6, 7) in column 3 moves host points by it.
    ON_Xform move;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) move.m_xform[i][j] = i == j ? 1 : 0;
    }
    move.m_xform[0][3] = 5, move.m_xform[1][3] = 6, move.m_xform[2][3] = 7;
    AcGePoint3d p = GeometryConverter::ToAcGeMatrix3d(move) * AcGePoint3d(1, 1, 1);
    EXPECT_EQ(AcGePoint3d(6, 7, 8), p);
}

TEST(GeometryConverterTest, ColourFollowsTheColourSource) {
    ON_3dmObjectAttributes attributes;
    attributes.m_color = ON_Color(0x336699u);
    struct Case {
        ON::object_color_source source;
        AcCmEntityColor::ColorMethod method;
    } cases[] = {
        {ON::color_from_layer, AcCmEntityColor::kByLayer},
        {ON::color_from_object, AcCmEntityColor::kByColor},
        {ON::color_from_material, AcCmEntityColor::kByLayer},
        {static_cast<ON::object_color_source>(7), AcCmEntityColor::kByLayer},  // reads as 0
        {ON::color_from_parent, AcCmColor().colorMethod()},
    };
    for (const Case& c : cases) {
        attributes.SetColorSource(c.source);
        AcCmColor color = GeometryConverter::ToAcCmColor(attributes);
        EXPECT_EQ(c.method, color.colorMethod()) << c.source;
        if (c.source == ON::color_from_object) {
            EXPECT_EQ(0x99, color.red());
            EXPECT_EQ(0x66, color.green());
            EXPECT_EQ(0x33, color.blue());
        }
        if (c.source == ON::color_from_parent) {
            EXPECT_TRUE(color == AcCmColor());
        }
    }
}

TEST(GeometryConverterTest, PointsVectorsAndPointArrays) {
    EXPECT_EQ(ON_3dPoint(1, -2, 3.5), GeometryConverter::ToOn3dPoint(AcGePoint3d(1, -2, 3.5)));
    ON_3dVector v = GeometryConverter::ToOn3dVector(AcGeVector3d(0.25, 0, -9));
    EXPECT_EQ(0.25, v.x);
    EXPECT_EQ(-9, v.z);
    EXPECT_EQ(0, GeometryConverter::ToOn3dPointArray(AcGePoint3dArray()).Count());
    // Room for ten, two points held: two points, duplicates kept.
    AcGePoint3dArray points(10);
    points.append(AcGePoint3d(1, 2, 3));
    points.append(AcGePoint3d(1, 2, 3));
    ON_3dPointArray out = GeometryConverter::ToOn3dPointArray(points);
    ASSERT_EQ(2, out.Count());
    EXPECT_EQ(ON_3dPoint(1, 2, 3), out[1]);
}

TEST(GeometryConverterTest, SettersWriteThePointLineAndCircle) {
    AcDbPoint point;
    ON_Point onPoint;
    onPoint.point = ON_3dPoint(4, 5, 6);
    EXPECT_EQ(1, GeometryConverter::SetPoint(onPoint, &point));
    EXPECT_EQ(AcGePoint3d(4, 5, 6), point.position());
    AcDbLine line;
    EXPECT_EQ(1,
              GeometryConverter::SetLine(ON_Line(ON_3dPoint(1, 2, 3), ON_3dPoint(4, 5, 6)), &line));
    EXPECT_EQ(AcGePoint3d(1, 2, 3), line.startPoint());
    EXPECT_EQ(AcGePoint3d(4, 5, 6), line.endPoint());
    AcDbCircle circle;
    ON_Circle onCircle(ON_3dPoint(1, 1, 1), ON_3dVector(0, 0, -1), 2.5);
    EXPECT_EQ(1, GeometryConverter::SetCircle(onCircle, &circle));
    EXPECT_EQ(AcGePoint3d(1, 1, 1), circle.center());
    EXPECT_EQ(2.5, circle.radius());
    EXPECT_EQ(AcGeVector3d(0, 0, -1), circle.normal());
}

// An arc on the plane of frame (x, y) about the origin, radius 1, over the
// angle interval [a0, a1] of that plane.
ON_Arc FrameArc(const ON_3dVector& x, const ON_3dVector& y, double a0, double a1) {
    return ON_Arc(ON_Circle(ON_Plane(ON_3dPoint(0, 0, 0), x, y), 1.0), ON_Interval(a0, a1));
}

TEST(GeometryConverterTest, ArcAnglesRunFromTheArbitraryAxisReference) {
    const double h = 1.0 / 64, z = std::sqrt(1 - h * h);
    struct Case {
        const char* what;
        ON_Arc arc;
        double start, endParam;  // what the entity holds
    } cases[] = {
        // XY, from (0, 1, 0) over a quarter turn
        {"world XY", FrameArc({1, 0, 0}, {0, 1, 0}, kPi / 2, kPi), kPi / 2, kPi},
        // normal -Z: reference -X, start (0, 1, 0) still at pi/2
        {"normal -Z", FrameArc({1, 0, 0}, {0, -1, 0}, 3 * kPi / 2, 2 * kPi), kPi / 2, kPi},
        // x exactly 1/64: world Z is crossed (strictly below 1/64 only
        // takes Y), reference (0, 1, 0), the arc's start
        {"x = 1/64", FrameArc({0, 1, 0}, {-z, 0, h}, 0, 1), 0, 1},
        // normal +X: reference +Y
        {"normal +X", FrameArc({0, 1, 0}, {0, 0, 1}, kPi / 2, kPi), kPi / 2, kPi},
        // from 3 pi/2 over a half turn: end 5 pi/2, kept as pi/2
        {"past 2 pi", FrameArc({1, 0, 0}, {0, 1, 0}, 3 * kPi / 2, 5 * kPi / 2), 3 * kPi / 2,
         5 * kPi / 2},
        // the plane's x axis turned by 1 radian about Z: the angles follow the
        // start point, not that axis
        {"turned plane",
         FrameArc({std::cos(1.0), std::sin(1.0), 0}, {-std::sin(1.0), std::cos(1.0), 0}, 0, 2), 1,
         3},
    };
    for (const Case& c : cases) {
        AcDbArc arc;
        EXPECT_EQ(1, GeometryConverter::SetArc(c.arc, &arc)) << c.what;
        EXPECT_NEAR(c.start, arc.startAngle(), 1e-14) << c.what;
        double t = 0;
        ASSERT_EQ(Acad::eOk, arc.getEndParam(t));
        EXPECT_NEAR(c.endParam, t, 1e-14) << c.what;
        // the entity covers the arc's own points
        AcGePoint3d p;
        arc.getStartPoint(p);
        EXPECT_NEAR(0,
                    p.distanceTo(AcGePoint3d(c.arc.StartPoint().x, c.arc.StartPoint().y,
                                             c.arc.StartPoint().z)),
                    1e-14)
            << c.what;
        arc.getEndPoint(p);
        EXPECT_NEAR(
            0,
            p.distanceTo(AcGePoint3d(c.arc.EndPoint().x, c.arc.EndPoint().y, c.arc.EndPoint().z)),
            1e-14)
            << c.what;
    }
    // A z axis of length 3 gives a unit normal.
    ON_Arc tall = FrameArc({1, 0, 0}, {0, 1, 0}, 0, 1);
    tall.plane.zaxis = ON_3dVector(0, 0, 3);
    AcDbArc arc;
    GeometryConverter::SetArc(tall, &arc);
    EXPECT_EQ(AcGeVector3d(0, 0, 1), arc.normal());
}

}  // namespace
