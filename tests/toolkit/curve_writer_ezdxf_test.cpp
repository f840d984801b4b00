// Curves written through CurveWriter, saved as DXF and read back by an
// outside reader: ezdxf (python3-ezdxf, run with the system interpreter)
// audits the file and computes points on every entity with its own tools
// (check_curves.py); they must match points of the source curves, computed
// by openNURBS, within 1e-9 of the curve's size.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dxf/dxf_file.h"
#include "support/drawing_test.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "toolkit/curve_writer.h"

namespace {

using tessimo_test::DrawingTest;
using test_support::RunCommand;
using test_support::ShellQuote;

constexpr double kPi = 3.14159265358979323846;

// What the reader must find for one entity, as JSON.
class Expected {
public:
    void Begin(const char* type) {
        if (!first_) out_ << ",\n";
        first_ = false;
        out_.precision(17);
        out_ << "{\"type\":\"" << type << "\"";
        box_ = {1e300, -1e300, 1e300, -1e300, 1e300, -1e300};
    }
    void Points(const char* name, const std::vector<ON_3dPoint>& points) {
        out_ << ",\"" << name << "\":[";
        for (size_t i = 0; i < points.size(); ++i) {
            out_ << (i ? "," : "") << "[" << points[i].x << "," << points[i].y << "," << points[i].z
                 << "]";
            Grow(points[i]);
        }
        out_ << "]";
    }
    void Point(const char* name, const ON_3dPoint& p) {
        out_ << ",\"" << name << "\":[" << p.x << "," << p.y << "," << p.z << "]";
    }
    void Numbers(const char* name, const std::vector<double>& values) {
        out_ << ",\"" << name << "\":[";
        for (size_t i = 0; i < values.size(); ++i) out_ << (i ? "," : "") << values[i];
        out_ << "]";
    }
    void Flag(const char* name, bool value) {
        out_ << ",\"" << name << "\":" << (value ? "true" : "false");
    }
    // Ends the record; its size is the diagonal of the box of its points.
    void End() {
        double d = std::hypot(box_[1] - box_[0], box_[3] - box_[2], box_[5] - box_[4]);
        out_ << ",\"size\":" << d << "}";
        ++count_;
    }
    std::string Json() const { return "[\n" + out_.str() + "\n]\n"; }
    int count() const { return count_; }

private:
    void Grow(const ON_3dPoint& p) {
        const double c[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) {
            box_[2 * k] = std::min(box_[2 * k], c[k]);
            box_[2 * k + 1] = std::max(box_[2 * k + 1], c[k]);
        }
    }

    std::ostringstream out_;
    bool first_ = true;
    int count_ = 0;
    std::vector<double> box_;
};

class CurveWriterEzdxfTest : public DrawingTest {
protected:
    // Each Write... hands the value to the writer and records what the file
    // must show.
    void WriteCircle(const ON_Circle& circle) {
        CurveWriter::CreateCircle(circle, layer_, color_);
        RecordCircle(circle);
    }
    void WriteArc(const ON_Arc& arc) {
        CurveWriter::CreateArc(arc, layer_, color_);
        if (arc.IsCircle()) return RecordCircle(arc);
        std::vector<ON_3dPoint> points;
        for (int k = 0; k <= 16; ++k)
            points.push_back(arc.PointAt(arc.m_angle.ParameterAt(k / 16.0)));
        expected_.Begin("ARC");
        expected_.Points("points", points);
        expected_.Point("start", arc.StartPoint());
        expected_.Point("end", arc.EndPoint());
        expected_.End();
    }
    // type: the entity the curve's shape gives.
    void WriteCurve(const ON_NurbsCurve& curve, const char* type) {
        ASSERT_TRUE(curve.IsValid()) << type;
        CurveWriter::CreateCurve(curve, layer_, color_);
        const ON_Interval d = curve.Domain();
        std::vector<ON_3dPoint> points;
        std::vector<double> params;
        for (int k = 0; k <= 40; ++k) {
            params.push_back(d.ParameterAt(k / 40.0));
            points.push_back(curve.PointAt(params.back()));
        }
        expected_.Begin(type);
        if (std::string(type) == "POLYLINE") {
            std::vector<ON_3dPoint> corners;
            for (int i = 0; i < curve.CVCount(); ++i) {
                ON_3dPoint p;
                curve.GetCV(i, p);
                corners.push_back(p);
            }
            const bool closed = curve.IsClosed();
            if (closed) corners.pop_back();
            expected_.Points("points", corners);
            expected_.Flag("closed", closed);
        } else {
            expected_.Points("points", points);
            expected_.Numbers("params", params);
            expected_.Point("start", curve.PointAtStart());
            expected_.Point("end", curve.PointAtEnd());
        }
        expected_.End();
    }
    void WriteFitSpline(const std::vector<ON_3dPoint>& fit) {
        ON_3dPointArray points;
        for (const ON_3dPoint& p : fit) points.Append(p);
        CurveWriter::CreateSplineFromFitPoints(points, layer_, color_);
        expected_.Begin("SPLINE");
        expected_.Points("fit", fit);
        expected_.End();
    }
    void WritePolyline(const std::vector<ON_3dPoint>& points, bool closed) {
        ON_Polyline polyline;
        for (const ON_3dPoint& p : points) polyline.Append(p);
        CurveWriter::Create3dPolyline(polyline, layer_, color_);
        expected_.Begin("POLYLINE");
        expected_.Points(
            "points", closed ? std::vector<ON_3dPoint>(points.begin(), points.end() - 1) : points);
        expected_.Flag("closed", closed);
        expected_.End();
    }

    void RecordCircle(const ON_Circle& circle) {
        std::vector<ON_3dPoint> points;
        for (int k = 0; k < 24; ++k) points.push_back(circle.PointAt(2 * kPi * k / 24));
        expected_.Begin("CIRCLE");
        expected_.Points("points", points);
        expected_.End();
    }

    Expected expected_;
    const CString layer_ = L"0";
    AcCmColor color_;
};

// A NURBS curve of the given order on the points (w = 1 unless weights are
// given) with the given openNURBS knots.
ON_NurbsCurve Nurbs(int dimension, int order, const std::vector<ON_3dPoint>& points,
                    const std::vector<double>& knots, const std::vector<double>& weights = {}) {
    const int count = static_cast<int>(points.size());
    ON_NurbsCurve curve(dimension, !weights.empty(), order, count);
    for (int i = 0; i < count; ++i) {
        const double w = weights.empty() ? 1.0 : weights[static_cast<size_t>(i)];
        curve.SetCV(i, ON_4dPoint(w * points[static_cast<size_t>(i)].x,
                                  w * points[static_cast<size_t>(i)].y,
                                  w * points[static_cast<size_t>(i)].z, w));
    }
    for (int i = 0; i < curve.KnotCount(); ++i) curve.SetKnot(i, knots[static_cast<size_t>(i)]);
    return curve;
}

TEST_F(CurveWriterEzdxfTest, EzdxfFindsTheSourceCurvesInTheSavedDrawing) {
    // Normals along and against every axis, tilted ones, one just inside
    // and one on the edge of the arbitrary-axis rule's 1/64.
    const ON_3dVector normals[] = {{0, 0, 1},         {0, 0, -1},      {1, 0, 0}, {-1, 0, 0},
                                   {0, 1, 0},         {0, -1, 0},      {1, 2, 3}, {-0.3, 0.01, -1},
                                   {0.01, 0.005, -1}, {0.015625, 0, 1}};
    const ON_Interval spans[] = {{0.3, 2.0},  {3 * kPi / 2, 5 * kPi / 2}, {5.0, 7.5},
                                 {-1.0, 4.0}, {0.0, 2 * kPi - 1e-6},      {0.0, 2 * kPi}};
    for (const ON_3dVector& n : normals) {
        const ON_Circle circle(ON_3dPoint(3, -2, 5), n, 1.5);
        WriteCircle(circle);
        for (const ON_Interval& span : spans) WriteArc(ON_Arc(circle, span));
        // the plane's x axis turned away from the one openNURBS chose
        ON_Plane turned(circle.plane.origin, circle.plane.xaxis + circle.plane.yaxis,
                        circle.plane.yaxis - circle.plane.xaxis);
        WriteArc(ON_Arc(ON_Circle(turned, 40.0), ON_Interval(1.0, 3.0)));
    }

    // NURBS curves by their shape.
    for (const ON_3dVector& n : {ON_3dVector(0, 0, -1), ON_3dVector(2, -1, 0.5)}) {
        ON_NurbsCurve circle, arc;
        ON_Circle(ON_3dPoint(-4, 1, 2), n, 7).GetNurbForm(circle);
        WriteCurve(circle, "CIRCLE");
        ON_Arc(ON_Circle(ON_3dPoint(1, 1, 1), n, 0.25), ON_Interval(0.5, 4.0)).GetNurbForm(arc);
        WriteCurve(arc, "ARC");
    }
    WriteCurve(Nurbs(3, 4, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {4, 4, 4}}, {0, 0, 0, 1, 1, 1}),
               "LINE");
    WriteCurve(Nurbs(3, 2, {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 1, 3}}, {0, 1, 2, 3}), "POLYLINE");
    WriteCurve(Nurbs(3, 2, {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 0, 0}}, {0, 1, 2, 3}),
               "POLYLINE");  // closed
    // free-form: non-rational with uneven knots, rational, two-dimensional,
    // an ellipse's quarter (rational quadratic, not circular), periodic
    WriteCurve(Nurbs(3, 4, {{0, 0, 0}, {1, 3, 0}, {2, -1, 1}, {4, 2, 0}, {5, 0, 2}, {7, 1, 0}},
                     {0, 0, 0, 0.5, 2, 2.5, 3, 3, 3}),
               "SPLINE");
    WriteCurve(Nurbs(3, 4, {{0, 0, 0}, {1, 3, 0}, {2, -1, 1}, {4, 2, 0}, {5, 0, 2}},
                     {1, 1, 1, 2, 4, 4, 4}, {1, 2, 0.5, 3, 1}),
               "SPLINE");
    WriteCurve(Nurbs(2, 3, {{0, 0, 0}, {2, 5, 0}, {4, -3, 0}, {6, 1, 0}}, {0, 0, 1, 2, 2}),
               "SPLINE");
    WriteCurve(Nurbs(3, 3, {{2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, {0, 0, 1, 1}, {1, 0.3, 1}), "SPLINE");
    // weights all negative: the same curve as their opposites
    WriteCurve(Nurbs(3, 4, {{0, 0, 0}, {1, 3, 0}, {2, -1, 1}, {4, 2, 0}, {5, 0, 2}},
                     {1, 1, 1, 2, 4, 4, 4}, {-1, -2, -0.5, -3, -1}),
               "SPLINE");
    std::vector<ON_3dPoint> ring = {{0, 0, 0}, {2, -1, 0}, {4, 0, 1},
                                    {5, 2, 0}, {3, 4, -1}, {0, 3, 0}};
    for (int i = 0; i < 3; ++i) ring.push_back(ring[static_cast<size_t>(i)]);
    ON_NurbsCurve periodic = Nurbs(3, 4, ring, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_TRUE(periodic.IsPeriodic());
    WriteCurve(periodic, "SPLINE");

    // Fit points: two, three, a 3D run and a planar zigzag.
    WriteFitSpline({{1, 1, 1}, {4, 5, 1}});
    WriteFitSpline({{0, 0, 0}, {1, 2, 0}, {3, 2.5, 0}});
    WriteFitSpline({{0, 0, 0}, {3, 4, 0}, {3, 4, 2}, {10, 1, -1}, {12, 5, 0}, {11, 9, 3}});
    std::vector<ON_3dPoint> zigzag;
    for (int i = 0; i < 12; ++i) zigzag.push_back(ON_3dPoint(i, (i % 2) * 1.5 + 0.1 * i, 0));
    WriteFitSpline(zigzag);
    WriteFitSpline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}});  // a loop

    // Polylines: open, closed (a square given with its first point again),
    // A-B-A (open: too few points to close).
    WritePolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {3, 1, 0}}, false);
    WritePolyline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}}, true);
    WritePolyline({{0, 0, 0}, {5, 5, 5}, {0, 0, 0}}, false);
    ASSERT_EQ(expected_.count(), CountModelSpace());

    test_support::TempDir dir;
    std::wstring error;
    const std::string dxf = dir.File("curves.dxf"), json = dir.File("curves.json");
    ASSERT_EQ(Acad::eOk, dxf::WriteDxf(Db(), std::wstring(dxf.begin(), dxf.end()), &error));
    std::ofstream(json) << expected_.Json();
    test_support::CommandRun run = RunCommand("/usr/bin/python3 " + ShellQuote(CURVES_CHECKER) +
                                              " " + ShellQuote(dxf) + " " + ShellQuote(json));
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("\"failures\": []")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("\"audit_errors\": []")) << run.output;
}

}  // namespace
