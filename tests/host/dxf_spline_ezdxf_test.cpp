// Closed periodic and fit-point splines against ezdxf (dxf_spline_ezdxf.py):
// the splines ezdxf writes are read into the drawing, periodic ones held in
// the host's periodic form, and saved; ezdxf finds the same curves in the
// saved file, and for fit points the control points of its emulation of
// common CAD programs.
#include <gtest/gtest.h>

#include <string>

#include "dbspline.h"
#include "dxf/dxf_file.h"
#include "dxf_test_util.h"
#include "support/run_command.h"

namespace dxf {
namespace {

const std::string kScript = std::string("/usr/bin/python3 ") + DXF_SPLINE_SCRIPT;

TEST(DxfSplineEzdxfTest, PeriodicAndFitPointSplinesKeepTheirCurves) {
    dxf_test::TempDir dir;
    const std::string source = dir.File("splines.dxf"), saved = dir.File("saved.dxf");
    test_support::CommandRun run = test_support::RunCommand(kScript + " write '" + source + "'");
    ASSERT_EQ(0, run.status) << run.output;

    AcDbDatabase db;
    std::wstring error;
    ASSERT_EQ(Acad::eOk, ReadDxf(&db, dxf_test::Widen(source), &error, ReadMode::kOpen))
        << ToUtf8(error);
    // The four splines of control points come first: three as ezdxf wraps
    // them (n + degree points), one in the host's form (n points).
    const int distinct[] = {6, 4, 6, 6};
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, db.getSymbolTable(table, AcDb::kForRead));
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus es = table->getAt(L"*Model_Space", space, AcDb::kForRead);
    table->close();
    ASSERT_EQ(Acad::eOk, es);
    AcDbBlockTableRecordIterator* it = nullptr;
    ASSERT_EQ(Acad::eOk, space->newIterator(it));
    int index = 0;
    for (; !it->done() && index < 4; it->step(), ++index) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(Acad::eOk, it->getEntity(entity, AcDb::kForRead));
        const AcDbSpline* spline = AcDbSpline::cast(entity);
        ASSERT_NE(nullptr, spline);
        int degree = 0;
        Adesk::Boolean rational, closed, periodic;
        AcGePoint3dArray cvs;
        AcGeDoubleArray knots, weights;
        double cvTol, knotTol;
        EXPECT_EQ(Acad::eOk, spline->getNurbsData(degree, rational, closed, periodic, cvs, knots,
                                                  weights, cvTol, knotTol));
        EXPECT_TRUE(periodic) << index;
        EXPECT_EQ(distinct[index], cvs.length()) << index;
        EXPECT_EQ(cvs.length() + 1, knots.length()) << index;
        AcGePoint3d start, end;
        spline->getStartPoint(start);
        spline->getEndPoint(end);
        EXPECT_TRUE(start.isEqualTo(end)) << index;
        entity->close();
    }
    delete it;
    space->close();
    EXPECT_EQ(4, index);

    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dxf_test::Widen(saved), &error)) << ToUtf8(error);
    run = test_support::RunCommand(kScript + " check '" + source + "' '" + saved + "'");
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("\"failures\": []")) << run.output;
}

}  // namespace
}  // namespace dxf
