// transformBy of every entity kind held against ezdxf's own transform: the
// sample of each kind (dxf_kind_samples.h, plus a few that reach other
// paths) is saved as drawn and as transformed by the drawing's entity, and
// transform_ezdxf.py transforms the first file's entities with ezdxf and
// compares their geometry with the second's, for a table of matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dxf/dxf_file.h"
#include "dxf_kind_samples.h"
#include "dxf_test_util.h"
#include "support/run_command.h"

namespace {

constexpr const char* kPython = "/usr/bin/python3";

struct Sample {
    std::wstring name;
    AcDbEntity* (*make)(AcDbDatabase* db);  // db: the drawing it goes to
};

// The kind samples, without the modeler's (ezdxf does not transform ACIS
// data; modeler_test.cpp checks theirs), and entities that take other
// paths: tilted arcs and ellipses that cross angle 0, a straight
// lightweight polyline with thickness, a rotated text, a spline made from
// fit points with tangents, a hatch of arc edges.
std::vector<Sample> Samples() {
    std::vector<Sample> samples;
    for (const dxf_test::KindSample& s : dxf_test::KindSamples()) {
        const std::wstring name = s.class_name;
        if (name != L"AcDb3dSolid" && name != L"AcDbRegion" && name != L"AcDbBody")
            samples.push_back({name, s.make});
    }
    samples.push_back({L"tilted arc", [](AcDbDatabase*) {
                           return static_cast<AcDbEntity*>(new AcDbArc(
                               AcGePoint3d(1, -2, 3), AcGeVector3d(1, 2, 2), 1.5, 5.5, 1.0));
                       }});
    samples.push_back({L"straight thick polyline", [](AcDbDatabase*) {
                           auto* pl = new AcDbPolyline;
                           pl->addVertexAt(0, AcGePoint2d(0, 0));
                           pl->addVertexAt(1, AcGePoint2d(3, 1));
                           pl->addVertexAt(2, AcGePoint2d(2, 4));
                           pl->setNormal(AcGeVector3d(0, -1, 1));
                           pl->setElevation(1.5);
                           pl->setThickness(0.75);
                           return static_cast<AcDbEntity*>(pl);
                       }});
    samples.push_back({L"rotated text", [](AcDbDatabase*) {
                           auto* text = new AcDbText(AcGePoint3d(2, 1, 0), L"Tessimo", 0.5, 0.3);
                           text->setNormal(AcGeVector3d(0.2, 0, 1));
                           return static_cast<AcDbEntity*>(text);
                       }});
    samples.push_back({L"fit spline", [](AcDbDatabase*) {
                           AcGePoint3dArray fit;
                           for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 0),
                                                        AcGePoint3d(3, 1, 1), AcGePoint3d(4, 3, 2)})
                               fit.append(p);
                           return static_cast<AcDbEntity*>(
                               new AcDbSpline(fit, AcGeVector3d(0, 1, 0), AcGeVector3d(1, 0, 1)));
                       }});
    samples.push_back({L"tilted ellipse", [](AcDbDatabase*) {
                           return static_cast<AcDbEntity*>(
                               new AcDbEllipse(AcGePoint3d(1, 1, 1), AcGeVector3d(1, 1, 1),
                                               AcGeVector3d(2, -2, 0), 0.4, 5.0, 1.0));
                       }});
    // A loop of edges: two lines, a circular arc the loop runs through
    // counter-clockwise and an elliptical one it runs through clockwise.
    samples.push_back({L"edge hatch", [](AcDbDatabase*) {
                           const double pi = 3.14159265358979323846;
                           std::vector<AcDbHatchEdge> edges(4);
                           edges[0].start.set(0, 0);
                           edges[0].end.set(2, 0);
                           edges[1].type = AcDbHatch::kCirArc;
                           edges[1].center.set(2, 1);
                           edges[1].radius = 1;
                           edges[1].startAngle = -pi / 2;
                           edges[1].endAngle = pi / 2;
                           edges[2].start.set(2, 2);
                           edges[2].end.set(0, 2);
                           edges[3].type = AcDbHatch::kEllArc;  // (0, 2) through (0.5, 1)
                           edges[3].center.set(0, 1);
                           edges[3].majorX = 0;
                           edges[3].majorY = 1;
                           edges[3].ratio = 0.5;
                           edges[3].startAngle = pi;
                           edges[3].endAngle = 2 * pi;
                           edges[3].clockwise = true;
                           auto* hatch = new AcDbHatch;
                           hatch->appendLoop(AcDbHatch::kExternal, edges);
                           hatch->setSolidFill(true);
                           hatch->setNormal(AcGeVector3d(0, 1, 1));
                           hatch->setElevation(0.5);
                           return static_cast<AcDbEntity*>(hatch);
                       }});
    return samples;
}

struct MatrixCase {
    const char* name;
    AcGeMatrix3d m;
    bool nonUniform;  // in the planes of the samples: planar kinds with arcs refuse it
};

std::vector<MatrixCase> Matrices() {
    const AcGeVector3d axis(1, 2, 3);
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(0.7, axis, AcGePoint3d(1, -1, 2));
    AcGeMatrix3d mirrorX;  // a mirror within the XY plane
    mirrorX(0, 0) = -1;
    AcGeMatrix3d stretch;  // twice as long along x
    stretch(0, 0) = 2;
    return {
        {"rigid", AcGeMatrix3d::translation(AcGeVector3d(5, -3, 2)) * turn, false},
        {"mirror in plane", mirrorX, false},
        {"scaled mirror", AcGeMatrix3d::scaling(2.5, AcGePoint3d(1, 1, 1)) * turn * mirrorX, false},
        {"stretch", turn * stretch, true},
    };
}

// The kinds (by sample name) that refuse a non-uniform matrix: curved or
// wide planar ones, and text, hatch and multiline.
bool RefusesNonUniform(const std::wstring& name) {
    static const std::set<std::wstring> refusing = {
        L"AcDbEllipse",  L"AcDbPolyline", L"AcDb2dPolyline", L"AcDbCircle",
        L"AcDbArc",      L"AcDbHatch",    L"AcDbMline",      L"tilted arc",
        L"rotated text", L"AcDbText",     L"tilted ellipse", L"edge hatch"};
    return refusing.count(name) != 0;
}

class TransformEzdxfTest : public ::testing::Test {
protected:
    void SetUp() override {
        const test_support::CommandRun run =
            test_support::RunCommand(std::string(kPython) + " -c 'import ezdxf' 2>/dev/null");
        ASSERT_EQ(0, run.status) << kPython << " cannot import ezdxf: install python3-ezdxf";
    }
    dxf_test::TempDir dir_;
};

TEST_F(TransformEzdxfTest, EveryKindMovesAsEzdxfMovesIt) {
    const std::vector<Sample> samples = Samples();
    for (const MatrixCase& c : Matrices()) {
        SCOPED_TRACE(c.name);
        AcDbDatabase before, after;
        std::vector<std::wstring> compared;
        for (const Sample& s : samples) {
            const std::string name = dxf::ToUtf8(s.name);
            AcDbEntity* moved = s.make(&after);
            const Acad::ErrorStatus es = moved->transformBy(c.m);
            if (c.nonUniform && RefusesNonUniform(s.name)) {
                EXPECT_EQ(Acad::eCannotScaleNonUniformly, es) << name;
                delete moved;
                continue;
            }
            ASSERT_EQ(Acad::eOk, es) << name;
            dxf_test::Append(&after, moved, L"0", AcCmColor());
            dxf_test::Append(&before, s.make(&before), L"0", AcCmColor());
            compared.push_back(s.name);
        }
        std::wstring error;
        ASSERT_EQ(Acad::eOk, dxf::WriteDxf(&before, dir_.WFile("before.dxf"), &error));
        ASSERT_EQ(Acad::eOk, dxf::WriteDxf(&after, dir_.WFile("after.dxf"), &error));
        std::ostringstream command;
        command.precision(17);
        command << kPython << " " << TRANSFORM_SCRIPT << " '" << dir_.File("before.dxf") << "' '"
                << dir_.File("after.dxf") << "'";
        for (unsigned r = 0; r < 4; ++r)
            for (unsigned k = 0; k < 4; ++k) command << " " << c.m(r, k);
        const test_support::CommandRun run = test_support::RunCommand(command.str() + " 2>&1");
        ASSERT_EQ(0, run.status) << run.output;
        std::istringstream lines(run.output);
        for (const std::wstring& name : compared) {
            std::string line, type, diff;
            ASSERT_TRUE(std::getline(lines, line)) << dxf::ToUtf8(name) << "\n" << run.output;
            std::istringstream(line) >> type >> diff;
            EXPECT_LE(std::stod(diff), 1e-9) << dxf::ToUtf8(name) << ": " << line;
        }
    }
}

}  // namespace
