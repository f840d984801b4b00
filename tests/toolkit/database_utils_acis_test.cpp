// Polygon mesh to polyface mesh, curve sampling, and ACIS files in and out
// of model space. Sampled points are held against points that ezdxf's
// construction tools compute on the same curves at the same parameters
// (sample_curve_ezdxf.py); ACIS files written by ezdxf's ACIS tools are
// imported, and exported files read back by them (acis_ezdxf.py), with the
// same faces.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <standin/modeler_entity.h>

#include "acis/sat.h"
#include "ezdxf_faces.h"
#include "test_shapes.h"
#include "host_commands.h"
#include "support/drawing_test.h"
#include "support/run_command.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "toolkit/acad_utils.h"
#include "toolkit/database_utils.h"

namespace {

using tessimo_test::DrawingTest;
using test_support::RunCommand;
using test_support::ShellQuote;

// The interpreter that runs the ezdxf scripts.
constexpr const char* kPython = "/usr/bin/python3";
constexpr double kPi = 3.14159265358979323846;

// Widens each char to one wchar_t, for the host's wide path arguments.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// ------------------------------------------------------------ polygon mesh to polyface mesh

struct Conversion {
    // -1 is a value the conversion never returns, so a call that did not run shows up.
    int result = -1;
    std::vector<AcGePoint3d> vertices;
    // Each face record's four vertex numbers, counted from 1 into vertices.
    std::vector<std::vector<int>> faces;
};

// Builds polygon meshes in model space, converts them, and reads back the polyface mesh that was
// produced.
class MeshToPolyFaceTest : public DrawingTest {
protected:
    // The points of an M x N grid: vertex (m, n) at (n, m, 0).
    static AcGePoint3dArray GridPoints(int M, int N) {
        // Row m holds indices m*N to m*N + N - 1, so vertex (m, n) is index m*N + n. In a face
        // record it is number m*N + n + 1; for example, (1, 1) of a 3 x 4 grid is number 6.
        AcGePoint3dArray grid;
        for (int m = 0; m < M; ++m)
            for (int n = 0; n < N; ++n) grid.append(AcGePoint3d(n, m, 0));
        return grid;
    }

    // A polygon mesh of model space with these sizes and vertices (the host
    // does not check the one against the other); returns its id.
    AcDbObjectId AddMesh(int M, int N, bool closedM, bool closedN, const AcGePoint3dArray& points) {
        // A simple mesh with M rows and N columns. The sizes are passed as Int16 and are not
        // checked against the number of points.
        auto* mesh = new AcDbPolygonMesh(AcDb::kSimpleMesh, static_cast<Adesk::Int16>(M),
                                         static_cast<Adesk::Int16>(N), points, closedM, closedN);
        AcDbObjectId id;
        // AppendEntityAsIsWithId returns 0 on success, and the mesh is closed right after.
        EXPECT_EQ(DatabaseUtils::AppendEntityAsIsWithId(mesh, id), 0);
        mesh->close();
        return id;
    }
    AcDbObjectId AddGrid(int M, int N, bool closedM, bool closedN) {
        return AddMesh(M, N, closedM, closedN, GridPoints(M, N));
    }

    // Converts the mesh into a new polyface mesh of model space and reads
    // that back: its vertices and face records in order.
    Conversion Convert(const AcDbObjectId& sourceId) {
        Conversion c;
        AcDbPolygonMesh* pSource = nullptr;
        EXPECT_EQ(acdbOpenObject(pSource, sourceId, AcDb::kForRead), Acad::eOk);
        // The empty target is appended first, so the conversion fills an entity that is already in
        // model space.
        auto* pTarget = new AcDbPolyFaceMesh();
        AcDbObjectId targetId;
        EXPECT_EQ(DatabaseUtils::AppendEntityAsIsWithId(pTarget, targetId), 0);
        // The source is open for read and the target open during the call. Both are closed
        // afterwards, and the target is closed before it is reopened for read.
        c.result = DatabaseUtils::PolygonMeshToPolyFaceMesh(pSource, pTarget);
        pTarget->close();
        // pSource is null if the open failed.
        if (pSource) pSource->close();

        AcDbPolyFaceMesh* pMesh = nullptr;
        EXPECT_EQ(acdbOpenObject(pMesh, targetId, AcDb::kForRead), Acad::eOk);
        // The iterator yields vertices and face records alike, and the casts tell them apart.
        AcDbObjectIterator* pIterator = pMesh->vertexIterator();
        for (; !pIterator->done(); pIterator->step()) {
            AcDbObject* pObject = nullptr;
            EXPECT_EQ(acdbOpenAcDbObject(pObject, pIterator->objectId(), AcDb::kForRead),
                      Acad::eOk);
            if (auto* pVertex = AcDbPolyFaceMeshVertex::cast(pObject))
                c.vertices.push_back(pVertex->position());
            if (auto* pFace = AcDbFaceRecord::cast(pObject)) {
                std::vector<int> numbers(4);
                for (Adesk::UInt16 k = 0; k < 4; ++k) {
                    Adesk::Int16 v = 0;
                    // The result of getVertexAt is not checked; v keeps 0 if the call fails.
                    pFace->getVertexAt(k, v);
                    numbers[k] = v;
                }
                c.faces.push_back(numbers);
            }
            pObject->close();
        }
        delete pIterator;
        pMesh->close();
        return c;
    }
};

// For a 3 x 4 grid (M = 3 rows, N = 4 columns), the open grid has 2 x 3 = 6 cells. Closing N adds
// the seam column for 2 x 4 = 8 cells, closing M adds the seam row for 3 x 3 = 9, and closing both
// gives 3 x 4 = 12.
TEST_F(MeshToPolyFaceTest, ThreeByFourGridOpenAndClosed) {
    const struct {
        bool closedM, closedN;
        size_t faces;
        size_t named;  // index of a face record the cell walk names
        std::vector<int> record;
    } kCases[] = {
        {false, false, 6, 0, {1, 2, 6, 5}},
        {false, true, 8, 3, {4, 1, 5, 8}},    // row 0 closed over column 3 to 0
        {true, false, 9, 6, {9, 10, 2, 1}},   // column 0 closed over row 2 to 0
        {true, true, 12, 11, {4, 12, 9, 1}},  // the corner cell, last
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "closed M " << c.closedM << " N " << c.closedN);
        const Conversion got = Convert(AddGrid(3, 4, c.closedM, c.closedN));
        EXPECT_EQ(got.result, 1);
        ASSERT_EQ(got.vertices.size(), 12u);
        // Vertex i is grid point (i % 4, i / 4, 0): the source's vertices are copied in order,
        // with no seam duplicates added.
        for (int i = 0; i < 12; ++i) EXPECT_EQ(got.vertices[i], AcGePoint3d(i % 4, i / 4, 0));
        ASSERT_EQ(got.faces.size(), c.faces);
        EXPECT_EQ(got.faces[c.named], c.record);
        // Every record is one grid cell walked from its corner (m, n) to
        // (m, n+1), (m+1, n+1), (m+1, n), across the closing seams; no cell
        // twice. The corner cell of a grid closed both ways comes last, the
        // other way round: (0, 3), (2, 3), (2, 0), (0, 0).
        std::vector<std::pair<int, int>> cells;
        // The corner cell runs the other way round and would fail the walk check. It is kept out
        // of the loop and added to the cell list by hand.
        const bool corner = c.closedM && c.closedN;
        if (corner) cells.emplace_back(2, 3);
        // When the corner cell exists it is the last record, so the loop stops one record early.
        for (size_t i = 0; i + (corner ? 1 : 0) < got.faces.size(); ++i) {
            const std::vector<int>& f = got.faces[i];
            int m[4], n[4];
            for (int k = 0; k < 4; ++k) {
                ASSERT_GE(f[k], 1);
                ASSERT_LE(f[k], 12);
                // x holds the column n and y the row m, as GridPoints placed them.
                n[k] = static_cast<int>(got.vertices[f[k] - 1].x);
                m[k] = static_cast<int>(got.vertices[f[k] - 1].y);
            }
            // Wrapping with % 4 and % 3 lets the seam cells pass; for example, cell (0, 3) steps
            // on to column 0.
            EXPECT_TRUE(m[1] == m[0] && n[1] == (n[0] + 1) % 4 && m[2] == (m[0] + 1) % 3 &&
                        n[2] == n[1] && m[3] == m[2] && n[3] == n[0])
                << f[0] << " " << f[1] << " " << f[2] << " " << f[3];
            cells.emplace_back(m[0], n[0]);
        }
        std::sort(cells.begin(), cells.end());
        // unique returning end means that no cell was recorded twice.
        EXPECT_EQ(std::unique(cells.begin(), cells.end()), cells.end());
    }
}

// Face records hold vertex numbers as Int16, so meshes of more than 32767 vertices must be refused
// before the target is touched.
TEST_F(MeshToPolyFaceTest, MeshesBeyondThePolyFaceLimitAreRefusedBeforeAnyAppend) {
    AcGePoint3dArray many;
    // 32768 points, one more than the largest Int16.
    for (int i = 0; i < 32768; ++i) many.append(AcGePoint3d(i, 0, 0));
    // 182 x 181 = 32942 and 2 x 16384 = 32768 are just past 32767. 32767 x 32767 is refused from
    // its header alone, and a 1 x 1 mesh is refused for holding 32768 points.
    const struct {
        int M, N;
        AcGePoint3dArray points;
    } kCases[] = {
        {182, 181, GridPoints(182, 181)},
        {2, 16384, GridPoints(2, 16384)},
        {32767, 32767, AcGePoint3dArray()},  // refused by its sizes alone
        {1, 1, many},                        // a small grid that holds too many vertices
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.M << " x " << c.N);
        AcadUtils::SetError(L"");
        // Every case is closed both ways, which gives the most faces.
        const Conversion got = Convert(AddMesh(c.M, c.N, true, true, c.points));
        EXPECT_EQ(got.result, 0);
        EXPECT_TRUE(got.vertices.empty());
        EXPECT_TRUE(got.faces.empty());
        // Every case over the limit gets the same text.
        EXPECT_EQ(AcadUtils::GetError(), CString(L"Invalid Mesh Vertex Index"));
    }
    // At the limit: 181 x 181 closed both ways, and one row of 32,767.
    const Conversion square = Convert(AddGrid(181, 181, true, true));
    EXPECT_EQ(square.result, 1);
    EXPECT_EQ(square.vertices.size(), 32761u);
    ASSERT_EQ(square.faces.size(), 32761u);
    // The last record is corner cell (180, 180) walked backwards. Vertex (0, 180) is number 181,
    // (180, 180) is 32761, (180, 0) is 32581 and (0, 0) is 1.
    EXPECT_EQ(square.faces.back(), (std::vector<int>{181, 32761, 32581, 1}));
    const Conversion row = Convert(AddGrid(1, 32767, false, false));
    EXPECT_EQ(row.result, 1);
    EXPECT_EQ(row.vertices.size(), 32767u);
    EXPECT_TRUE(row.faces.empty());  // a single row has no cells
}

// Fewer vertices than M x N (the host allows it) would give face records
// that name missing vertices: refused before anything is appended, as a
// mesh past the limit is; a header claiming far more than the mesh holds
// is refused the same way.
TEST_F(MeshToPolyFaceTest, MeshesWithFewerVerticesThanTheirGridAreRefusedBeforeAnyAppend) {
    const struct {
        int M, N;
        AcGePoint3dArray points;
    } kCases[] = {
        {3, 4, GridPoints(2, 4)},      // a row short
        {3, 4, GridPoints(1, 11)},     // one vertex short
        {100, 300, GridPoints(2, 2)},  // 30,000 named, 4 held
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.M << " x " << c.N << " with " << c.points.length());
        AcadUtils::SetError(L"");
        // Closed in M only. Each source holds fewer points than M x N names.
        const Conversion got = Convert(AddMesh(c.M, c.N, true, false, c.points));
        EXPECT_EQ(got.result, 0);
        EXPECT_TRUE(got.vertices.empty());
        EXPECT_TRUE(got.faces.empty());
        // A shortage is told apart from the limit by its own text.
        EXPECT_EQ(AcadUtils::GetError(), CString(L"Too Few Vertices"));
    }
}

TEST_F(MeshToPolyFaceTest, UnreadableSourceVertexRefusesBeforeAnyAppend) {
    const AcDbObjectId id = AddGrid(3, 4, false, false);
    // The sixth vertex is held open for write by someone else.
    AcDbPolygonMesh* pMesh = nullptr;
    ASSERT_EQ(acdbOpenObject(pMesh, id, AcDb::kForRead), Acad::eOk);
    AcDbObjectIterator* pIterator = pMesh->vertexIterator();
    // Five steps from the first vertex leave the iterator on the sixth.
    for (int i = 0; i < 5; ++i) pIterator->step();
    AcDbObject* pHeld = nullptr;
    // Opened for write while the mesh is open for read. This vertex stays locked through Convert,
    // although the mesh itself is closed.
    ASSERT_EQ(acdbOpenAcDbObject(pHeld, pIterator->objectId(), AcDb::kForWrite), Acad::eOk);
    delete pIterator;
    pMesh->close();

    const Conversion got = Convert(id);
    // Closed only after Convert, so the conversion meets the vertex still open for write.
    pHeld->close();
    EXPECT_EQ(got.result, 0);
    EXPECT_TRUE(got.vertices.empty());
    EXPECT_TRUE(got.faces.empty());
    EXPECT_EQ(AcadUtils::GetError(), CString(L"Was Open For Write"));

    AcadUtils::SetError(L"");
    auto* pTarget = new AcDbPolyFaceMesh();
    // A null source is refused with its own text. The target was never appended, so it is deleted
    // here rather than closed.
    EXPECT_EQ(DatabaseUtils::PolygonMeshToPolyFaceMesh(nullptr, pTarget), 0);
    EXPECT_EQ(AcadUtils::GetError(), CString(L"Null Object Pointer"));
    delete pTarget;
}

// ------------------------------------------------------------ curve sampling

// Deletes an entity that is in no database.
struct Closer {
    // The curves here are built outside any database, so they are freed with delete rather than
    // close.
    void operator()(AcDbObject* p) const { delete p; }
};
template <class T>
using Held = std::unique_ptr<T, Closer>;

// A line from (0, 0, 0) to (10, 0, 0), which is 10 long.
Held<AcDbLine> TenLong() {
    return Held<AcDbLine>(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
}

// Every sample lies on the x axis. This checks that y is 0 and returns the x values in order.
std::vector<double> Xs(const AcGePoint3dArray& points) {
    std::vector<double> xs;
    for (int i = 0; i < points.length(); ++i) {
        EXPECT_EQ(points[i].y, 0.0);
        xs.push_back(points[i].x);
    }
    return xs;
}

class SampleCurveTest : public DrawingTest {};

// Samples fall at 0, step, 2*step and so on while below the end, and then the end follows once.
// Step 3 gives 0, 3, 6, 9, 10; step 2.5 reaches 10 exactly, and it is not repeated.
TEST_F(SampleCurveTest, LineOfLengthTenAtEachStep) {
    const struct {
        double step;
        std::vector<double> xs;
    } kCases[] = {
        {2.5, {0, 2.5, 5, 7.5, 10}},  // the end reached exactly: not repeated
        {3, {0, 3, 6, 9, 10}},
        {10, {0, 10}},
        {20, {0, 10}},  // longer than the curve
        {std::numeric_limits<double>::infinity(), {0, 10}},
    };
    Held<AcDbLine> line = TenLong();
    for (const auto& c : kCases) {
        AcGePoint3dArray points;
        EXPECT_EQ(DatabaseUtils::SampleCurve(line.get(), c.step, points), 1);
        EXPECT_EQ(Xs(points), c.xs) << "step " << c.step;
    }
    // Points already in the list stay in front.
    AcGePoint3dArray points;
    points.append(AcGePoint3d(-2, 0, 0));
    points.append(AcGePoint3d(-1, 0, 0));
    EXPECT_EQ(DatabaseUtils::SampleCurve(line.get(), 2.5, points), 1);
    EXPECT_EQ(Xs(points), (std::vector<double>{-2, -1, 0, 2.5, 5, 7.5, 10}));
    // End parameter not above the start: the end point alone.
    Held<AcDbLine> dot(new AcDbLine(AcGePoint3d(4, 5, 6), AcGePoint3d(4, 5, 6)));
    points.setLogicalLength(0);
    AcadUtils::SetError(L"");
    // Equal start and end parameters are not an error: only the end point is given and the error
    // text stays empty.
    EXPECT_EQ(DatabaseUtils::SampleCurve(dot.get(), 1.0, points), 1);
    ASSERT_EQ(points.length(), 1);
    EXPECT_EQ(points[0], AcGePoint3d(4, 5, 6));
    EXPECT_EQ(AcadUtils::GetError(), CString(L""));
}

// Steps and curves that would loop for ever, or fill memory, give the end
// point alone and say why; curves that cannot answer give nothing.
TEST_F(SampleCurveTest, StepsThatCannotEndGiveOnlyTheEndPoint) {
    const double kInf = std::numeric_limits<double>::infinity();
    // Steps that are zero, negative or NaN are invalid. Steps so small that the point count would
    // be too large are excessive; for example, 10 / 1e-7 is 100,000,000 points.
    const struct {
        double step;
        const wchar_t* text;
    } kCases[] = {
        {0.0, L"Invalid Input"},
        {-1.0, L"Invalid Input"},
        {-kInf, L"Invalid Input"},
        {std::nan(""), L"Invalid Input"},
        {1e-7, L"Excessive Item Count"},  // 100,000,000 points
        {1e-300, L"Excessive Item Count"},
        {std::numeric_limits<double>::denorm_min(), L"Excessive Item Count"},
    };
    Held<AcDbLine> line = TenLong();
    for (const auto& c : kCases) {
        AcGePoint3dArray points;
        AcadUtils::SetError(L"");
        EXPECT_EQ(DatabaseUtils::SampleCurve(line.get(), c.step, points), 1);
        // Each case still gives the end point (10, 0, 0).
        EXPECT_EQ(Xs(points), std::vector<double>{10}) << "step " << c.step;
        EXPECT_EQ(AcadUtils::GetError(), CString(c.text)) << "step " << c.step;
    }

    // Parameters 0 to 1 over a length of 0.
    Held<AcDbPolyline> still(new AcDbPolyline());
    // Two equal vertices give parameters 0 to 1 over a length of 0, so step / length cannot give a
    // parameter step.
    still->addVertexAt(0, AcGePoint2d(1, 1));
    still->addVertexAt(1, AcGePoint2d(1, 1));
    AcGePoint3dArray points;
    EXPECT_EQ(DatabaseUtils::SampleCurve(still.get(), 0.5, points), 1);
    ASSERT_EQ(points.length(), 1);
    EXPECT_EQ(points[0], AcGePoint3d(1, 1, 0));
    // Degenerate Geometry is reported, and the end point is still given.
    EXPECT_EQ(AcadUtils::GetError(), CString(L"Degenerate Geometry"));

    // A null spline answers no parameter; no curve at all.
    Held<AcDbSpline> none(new AcDbSpline());
    points.setLogicalLength(0);
    // A default spline is null, so nothing is added to points and the result is still 1.
    EXPECT_EQ(DatabaseUtils::SampleCurve(none.get(), 1.0, points), 1);
    EXPECT_EQ(points.length(), 0);
    EXPECT_EQ(AcadUtils::GetError(), CString(L"Degenerate Geometry"));
    // A null curve also returns 1 and adds nothing, with its own text.
    EXPECT_EQ(DatabaseUtils::SampleCurve(nullptr, 1.0, points), 1);
    EXPECT_EQ(points.length(), 0);
    EXPECT_EQ(AcadUtils::GetError(), CString(L"Null Object Pointer"));
}

// JSON of one curve record for sample_curve_ezdxf.py.
class CurveJson {
public:
    // Builds one JSON object by appending ,"name":value pairs after the type; Text adds the
    // closing brace. Numbers are written with 17 significant digits so that each double reads back
    // as the same value.
    explicit CurveJson(const char* type) : text_(std::string("{\"type\":\"") + type + "\"") {}
    CurveJson& Point(const char* name, const AcGePoint3d& p) {
        return Numbers(name, {p.x, p.y, p.z});
    }
    CurveJson& Vector(const char* name, const AcGeVector3d& v) {
        return Numbers(name, {v.x, v.y, v.z});
    }
    CurveJson& Number(const char* name, double v) { return Raw(name, Text(v)); }
    CurveJson& Numbers(const char* name, const std::vector<double>& values) {
        std::string list = "[";
        for (size_t i = 0; i < values.size(); ++i) list += (i ? "," : "") + Text(values[i]);
        return Raw(name, list + "]");
    }
    // json is inserted as given, with no quoting or checking.
    CurveJson& Raw(const char* name, const std::string& json) {
        text_ += std::string(",\"") + name + "\":" + json;
        return *this;
    }
    std::string Text() const { return text_ + "}"; }

private:
    static std::string Text(double v) {
        std::ostringstream out;
        out.precision(17);
        out << v;
        return out.str();
    }
    std::string text_;
};

// The parameters at which the sampling evaluates the curve: from its start
// by step / length x (end - start) while below the end, then the end.
std::vector<double> SampleParams(const AcDbCurve* curve, double step) {
    // For step 2.5 on the 10-long line with parameters 0 to 10, dt is 2.5. That gives 0, 2.5, 5,
    // 7.5 and then the end, 10, the same points LineOfLengthTenAtEachStep expects.
    double s = 0, e = 0, length = 0;
    EXPECT_EQ(curve->getStartParam(s), Acad::eOk);
    EXPECT_EQ(curve->getEndParam(e), Acad::eOk);
    EXPECT_EQ(curve->getDistAtParam(e, length), Acad::eOk);
    // dt turns the distance step into an even parameter step. ezdxf evaluates the curve at these
    // parameters, and the sampled points must match.
    const double dt = step / length * (e - s);
    std::vector<double> params;
    for (int k = 0; s + k * dt < e; ++k) params.push_back(s + k * dt);
    params.push_back(e);
    return params;
}

TEST_F(SampleCurveTest, PointsMatchEzdxfOnArcEllipseSplineAndPolyline) {
    const AcGeVector3d tilted = AcGeVector3d(0.3, -0.4, 0.85).normal();
    const AcGeVector3d diagonal = AcGeVector3d(1, 1, 1).normal();
    // It starts at 5.5 radians and ends at 1.0, so the arc crosses angle 0.
    Held<AcDbArc> arc(new AcDbArc(AcGePoint3d(1, 2, 3), tilted, 5, 5.5, 1.0));  // across 0
    // The ratio is 0.35, and the parameters run from 0.3 to 5.0.
    Held<AcDbEllipse> ellipse(new AcDbEllipse(AcGePoint3d(-2, 1, 0.5), diagonal,
                                              AcGeVector3d(1, -1, 0).normal() * 4, 0.35, 0.3, 5.0));
    AcGePoint3dArray cvs;
    const double xyz[8][3] = {{0, 0, 0},  {2, 3, 1}, {4, -1, 2}, {6, 2, 0},
                              {8, 5, -1}, {9, 0, 3}, {12, 1, 1}, {13, 4, 0}};
    for (const auto& p : xyz) cvs.append(AcGePoint3d(p[0], p[1], p[2]));
    // 12 knots = 8 control points + degree 3 + 1, clamped with four 0s and four 5s, with uneven
    // inner knots.
    const std::vector<double> knots = {0, 0, 0, 0, 1, 2.5, 3, 4.2, 5, 5, 5, 5};
    const std::vector<double> weights = {1, 0.5, 2, 1, 1.5, 0.8, 1, 1};
    AcGeDoubleArray knotArray, weightArray;
    for (double k : knots) knotArray.append(k);
    for (double w : weights) weightArray.append(w);
    // Degree 3, rational, neither closed nor periodic; the knots and weights are passed as given.
    Held<AcDbSpline> spline(
        new AcDbSpline(3, Adesk::kTrue, Adesk::kFalse, Adesk::kFalse, cvs, knotArray, weightArray));
    ASSERT_FALSE(spline->isNull());
    const double bulged[4][3] = {{0, 0, 0}, {5, 0, 0.5}, {5, 4, -0.8}, {1, 6, 0}};
    Held<AcDbPolyline> polyline(new AcDbPolyline());
    std::ostringstream vertices;
    vertices.precision(17);
    for (int i = 0; i < 4; ++i) {
        // The third value of each vertex is the bulge of the segment that starts there.
        polyline->addVertexAt(i, AcGePoint2d(bulged[i][0], bulged[i][1]), bulged[i][2]);
        vertices << (i ? "," : "[") << "[" << bulged[i][0] << "," << bulged[i][1] << ","
                 << bulged[i][2] << "]";
    }
    vertices << "]";
    // Closed, raised to elevation 2 and set on a tilted normal, so ezdxf must apply the same plane
    // data.
    polyline->setClosed(true);
    polyline->setElevation(2);
    const AcGeVector3d leaning = AcGeVector3d(0.2, 0.1, 0.97).normal();
    polyline->setNormal(leaning);

    const struct {
        const AcDbCurve* curve;
        double step;
        CurveJson json;
    } kCases[] = {
        {arc.get(), 0.7,
         CurveJson("ARC")
             .Point("center", arc->center())
             .Vector("normal", tilted)
             .Number("radius", 5)},
        {ellipse.get(), 0.9,
         CurveJson("ELLIPSE")
             .Point("center", ellipse->center())
             .Vector("normal", diagonal)
             .Vector("major", ellipse->majorAxis())
             .Number("ratio", 0.35)},
        {spline.get(), 0.6,
         CurveJson("SPLINE")
             .Number("degree", 3)
             .Raw("points", "[[0,0,0],[2,3,1],[4,-1,2],[6,2,0],[8,5,-1],[9,0,3],[12,1,1],[13,4,0]]")
             .Numbers("knots", knots)
             .Numbers("weights", weights)},
        {polyline.get(), 0.45,
         CurveJson("LWPOLYLINE")
             .Raw("vertices", vertices.str())
             .Raw("closed", "true")
             .Number("elevation", 2)
             .Vector("normal", leaning)},
    };

    std::vector<AcGePoint3dArray> sampled;
    std::string json = "[";
    for (const auto& c : kCases) {
        sampled.emplace_back();
        ASSERT_EQ(DatabaseUtils::SampleCurve(c.curve, c.step, sampled.back()), 1);
        CurveJson record = c.json;
        // The parameters come from SampleParams, computed apart from SampleCurve, so ezdxf
        // evaluates where the sampler should have.
        record.Numbers("params", SampleParams(c.curve, c.step));
        json += (json.size() > 1 ? "," : "") + record.Text();
    }
    test_support::TempDir dir;
    const std::string path = dir.File("curves.json");
    std::ofstream(path) << json << "]";
    const test_support::CommandRun run =
        RunCommand(std::string(kPython) + " " + ShellQuote(SAMPLE_CURVE_SCRIPT) + " " +
                   ShellQuote(path) + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;

    // ezdxf prints, for each curve, a tag C followed by one x y z triple per parameter, in case
    // order.
    std::istringstream in(run.output);
    std::string tag;
    for (size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(testing::Message() << "curve " << i);
        ASSERT_TRUE(in >> tag && tag == "C");
        const AcGePoint3dArray& got = sampled[i];
        // want is as long as SampleCurve's result. A count that differs shows up as a missing tag
        // on the next curve or as leftover output at the end.
        std::vector<AcGePoint3d> want(static_cast<size_t>(got.length()));
        AcDbExtents box;
        for (AcGePoint3d& p : want) {
            ASSERT_TRUE(in >> p.x >> p.y >> p.z);
            box.addPoint(p);
        }
        // More than eight samples per curve, so each curve is checked at many points.
        EXPECT_GT(want.size(), 8u);
        // The tolerance is 1e-9 of the diagonal of the box around ezdxf's points.
        const double tol = 1e-9 * box.minPoint().distanceTo(box.maxPoint());
        for (size_t k = 0; k < want.size(); ++k)
            EXPECT_LE(got[static_cast<int>(k)].distanceTo(want[k]), tol) << "point " << k;
    }
    EXPECT_FALSE(in >> tag) << "more points from ezdxf than sampled";
}

// ------------------------------------------------------------ ACIS files

using acis::testing::BodyFaces;
using acis::testing::FlatFace;

// Registers host commands for each test so that commands such as _zoom show in Output(). They are
// unregistered in TearDown before the drawing goes.
class AcisFileTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        arxhost::RegisterHostCommands(&host_);
    }
    void TearDown() override {
        arxhost::UnregisterHostCommands();
        DrawingTest::TearDown();
    }

    // Runs acis_ezdxf.py's commands in one interpreter; the bodies each
    // printed.
    std::vector<std::vector<BodyFaces>> Ezdxf(const std::vector<std::string>& commands) {
        std::string args;
        // Commands are joined with " + " so that one interpreter runs them all, for example "make
        // cube a.sat + make torus b.sat".
        for (const std::string& c : commands) args += (args.empty() ? "" : " + ") + c;
        const test_support::CommandRun run =
            RunCommand(std::string(kPython) + " " + ACIS_EZDXF_SCRIPT + " " + args + " 2>&1");
        EXPECT_EQ(run.status, 0) << run.output;
        // parseFaces gives one list of bodies per command. resize pads or trims to the command
        // count, so callers can index every case even after a failure.
        std::vector<std::vector<BodyFaces>> cases = acis::testing::parseFaces(run.output);
        EXPECT_EQ(cases.size(), commands.size()) << run.output;
        cases.resize(commands.size());
        return cases;
    }

    // The body of a model-space entity.
    static acis::Body BodyOf(const AcDbObjectId& id) {
        AcDbEntity* pEntity = nullptr;
        EXPECT_EQ(acdbOpenAcDbEntity(pEntity, id, AcDb::kForRead), Acad::eOk);
        // The cast needs an entity that carries an ACIS body; the tests pass only ids of solids,
        // bodies and regions.
        acis::Body body = static_cast<standin::ModelerEntity*>(pEntity)->acisBody();
        pEntity->close();
        return body;
    }

    AcDbObjectId AddEntity(AcDbEntity* pEntity) {
        AcDbObjectId id;
        // The entity is appended and then closed; the id stays usable for later opens.
        EXPECT_EQ(DatabaseUtils::AppendEntityAsIsWithId(pEntity, id), 0);
        pEntity->close();
        return id;
    }
    AcDbObjectId AddSolid(const acis::Body& body) {
        auto* solid = new AcDb3dSolid();
        EXPECT_EQ(solid->setAcisBody(body), Acad::eOk);
        return AddEntity(solid);
    }

    test_support::TempDir dir_;
    arxhost::HostState host_;
};

acis::Vec3 ToVec(const AcGePoint3d& p) { return {p.x, p.y, p.z}; }
acis::Vec3 ToVec(const AcGeVector3d& v) { return {v.x, v.y, v.z}; }

TEST_F(AcisFileTest, BodiesWrittenByEzdxfImportTransformedWithTheSameFaces) {
    // The open box comes in as an AcDbBody and the closed shapes as AcDb3dSolid. two_cubes is a
    // single body, as the size check below shows.
    const struct {
        const char* shape;
        const wchar_t* className;
    } kCases[] = {{"cube", L"AcDb3dSolid"},      {"moved_box", L"AcDb3dSolid"},
                  {"prism", L"AcDb3dSolid"},     {"open_box", L"AcDbBody"},
                  {"two_cubes", L"AcDb3dSolid"}, {"torus", L"AcDb3dSolid"}};
    std::vector<std::string> commands;
    for (const auto& c : kCases)
        commands.push_back(std::string("make ") + c.shape + " " + dir_.File(c.shape) + ".sat");
    const auto made = Ezdxf(commands);
    // A turn about a slanted axis, twice the size, a shift.
    const AcGeMatrix3d xform = AcGeMatrix3d::translation(AcGeVector3d(5, -3, 1)) *
                               AcGeMatrix3d::scaling(2.0) *
                               AcGeMatrix3d::rotation(0.7, AcGeVector3d(1, 2, 3).normal());
    for (size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(kCases[i].shape);
        ASSERT_EQ(made[i].size(), 1u);
        const std::string path = dir_.File(kCases[i].shape) + ".sat";
        // The last argument 0 asks for no zoom, which the _zoom check after the loop confirms.
        ASSERT_EQ(DatabaseUtils::ImportAcisFile(Wide(path).c_str(), xform, 0), 1);
        const std::vector<AcDbObjectId> ids = ModelSpaceIds();
        // Each import adds exactly one entity.
        ASSERT_EQ(ids.size(), i + 1);
        EXPECT_EQ(ModelSpaceClassNames().back(), kCases[i].className);
        BodyFaces expected = made[i][0];
        for (FlatFace& f : expected.flat) {
            // ezdxf's faces are moved by the same xform. The normals are normalised again, because
            // scaling by 2 doubles their length.
            for (acis::Vec3& p : f.points) p = ToVec(xform * AcGePoint3d(p.x, p.y, p.z));
            f.normal = ToVec((xform * AcGeVector3d(f.normal.x, f.normal.y, f.normal.z)).normal());
        }
        acis::testing::canonical(&expected.flat);
        // ezdxf writes 6 significant digits: its normals agree to 1e-4.
        acis::testing::expectSameFaces(expected, acis::testing::facesOf(BodyOf(ids.back())), 1e-4);
    }
    // No import in this test ran a zoom.
    EXPECT_EQ(Output().find(L"_zoom"), std::wstring::npos);
}

TEST_F(AcisFileTest, ExportedEntitiesAreReadByEzdxfWithTheSameFaces) {
    auto* box = new AcDb3dSolid();
    ASSERT_EQ(box->createBox(2, 3, 4), Acad::eOk);
    // Turned about z so that its faces are not parallel to the axes.
    ASSERT_EQ(box->transformBy(AcGeMatrix3d::rotation(0.4, AcGeVector3d::kZAxis)), Acad::eOk);
    acis::Body torus, square;
    ASSERT_EQ(acis::testing::makeTorus(12, 8, false, &torus), acis::Status::kOk);
    // A region made from a single square.
    ASSERT_EQ(acis::makeRegion({acis::testing::square(1, 2, 3, 4)}, &square), acis::Status::kOk);
    auto* region = new AcDbRegion();
    ASSERT_EQ(region->setAcisBody(square), Acad::eOk);
    AcDbObjectIdArray ids;
    ids.append(AddEntity(box));
    ids.append(AddSolid(torus));
    ids.append(AddEntity(region));

    const std::string path = dir_.File("out.sat");
    // All three bodies go into one file, and ezdxf reads them back in the same order.
    ASSERT_EQ(DatabaseUtils::ExportAcisFile(ids, Wide(path).c_str()), 1);
    const auto read = Ezdxf({"read " + path});
    ASSERT_EQ(read[0].size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        acis::testing::expectSameFaces(acis::testing::facesOf(BodyOf(ids[i])), read[0][i], 1e-9);
    }
    // Every entity was closed again.
    for (int i = 0; i < 3; ++i) {
        AcDbEntity* pEntity = nullptr;
        // Opening for write succeeds only if the export closed the entity again.
        ASSERT_EQ(acdbOpenAcDbEntity(pEntity, ids[i], AcDb::kForWrite), Acad::eOk);
        pEntity->close();
    }
}

TEST_F(AcisFileTest, ImportFailuresAddNothing) {
    acis::Body box;
    ASSERT_EQ(acis::makeBox({0, 0, 0}, {1, 2, 3}, &box), acis::Status::kOk);
    ASSERT_EQ(acis::writeSatFile(dir_.File("box.sat"), {box}), acis::Status::kOk);
    ASSERT_EQ(acis::writeSatFile(dir_.File("none.sat"), {}), acis::Status::kOk);
    // A first line followed by text that is not ACIS data.
    std::ofstream(dir_.File("bad.sat")) << "700 0 1 0\nnot ACIS\n";
    AcGeMatrix3d stretch;
    // Scales only x by 2, which is a non-uniform scale.
    stretch(0, 0) = 2;
    const struct {
        const char* file;
        AcGeMatrix3d xform;
        const wchar_t* text;
        bool zooms;
    } kCases[] = {
        {"missing.sat", AcGeMatrix3d::kIdentity, L"File Not Found", false},
        {"bad.sat", AcGeMatrix3d::kIdentity, L"Cannot Restore From Acis File", false},
        {"box.sat", stretch, L"Cannot Scale Non Uniformly", false},
        {"none.sat", AcGeMatrix3d::kIdentity, L"No entites imported", true},  // zooms first
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.file);
        ClearOutput();
        // Every case asks for a zoom with argument 1, yet only the empty file reaches it, and none
        // adds an entity.
        EXPECT_EQ(DatabaseUtils::ImportAcisFile(Wide(dir_.File(c.file)).c_str(), c.xform, 1), 0);
        EXPECT_EQ(AcadUtils::GetError(), CString(c.text));
        EXPECT_EQ(CountModelSpace(), 0);
        EXPECT_EQ(Output().find(L"Command: _zoom") != std::wstring::npos, c.zooms) << Output();
    }
    // A good import zooms to the new solid.
    ClearOutput();
    ASSERT_EQ(DatabaseUtils::ImportAcisFile(Wide(dir_.File("box.sat")).c_str(),
                                            AcGeMatrix3d::translation(AcGeVector3d(1, 1, 1)), 1),
              1);
    EXPECT_EQ(ModelSpaceClassNames(), std::vector<std::wstring>{L"AcDb3dSolid"});
    EXPECT_NE(Output().find(L"Command: _zoom"), std::wstring::npos);
    // The box from (0, 0, 0) to (1, 2, 3), moved by (1, 1, 1), has extents (1, 1, 1) to (2, 3, 4),
    // which the zoom brings up to date.
    EXPECT_EQ(WorkingDb()->extmin(), AcGePoint3d(1, 1, 1));
    EXPECT_EQ(WorkingDb()->extmax(), AcGePoint3d(2, 3, 4));
}

TEST_F(AcisFileTest, ExportFailuresWriteNothingAndCloseWhatWasOpened) {
    auto* box = new AcDb3dSolid();
    ASSERT_EQ(box->createBox(1, 1, 1), Acad::eOk);
    const AcDbObjectId boxId = AddEntity(box);
    const AcDbObjectId lineId = AddEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    auto* other = new AcDb3dSolid();
    ASSERT_EQ(other->createBox(2, 2, 2), Acad::eOk);
    const AcDbObjectId heldId = AddEntity(other);
    auto* gone = new AcDb3dSolid();
    ASSERT_EQ(gone->createBox(3, 3, 3), Acad::eOk);
    const AcDbObjectId erasedId = AddEntity(gone);
    AcDbEntity* pErase = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(pErase, erasedId, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(pErase->erase(), Acad::eOk);
    // The box is erased but still in the database, so the export meets an erased id.
    pErase->close();
    AcDbEntity* pHeld = nullptr;
    // Held open for write through the loop and closed after it.
    ASSERT_EQ(acdbOpenAcDbEntity(pHeld, heldId, AcDb::kForWrite), Acad::eOk);

    const std::string kept = dir_.File("kept.sat");
    // Content that must still be there after every failed export to this path.
    std::ofstream(kept) << "the user's file\n";
    // The box always comes first, so each case checks that the box was opened and closed again
    // even though the second id fails. The last case fails on a folder that does not exist.
    const struct {
        AcDbObjectId second;
        std::string path;
        const wchar_t* text;
    } kCases[] = {
        {lineId, kept, L"Invalid Input"},
        {heldId, kept, L"Was Open For Write"},
        {erasedId, kept, L"Was Erased"},
        {boxId, dir_.File("none/x.sat"), L"File Access Err"},
    };
    for (const auto& c : kCases) {
        // &c - kCases is the index of the case.
        SCOPED_TRACE(testing::Message() << "case " << (&c - kCases));
        AcDbObjectIdArray ids;
        ids.append(boxId);
        ids.append(c.second);
        EXPECT_EQ(DatabaseUtils::ExportAcisFile(ids, Wide(c.path).c_str()), 0);
        EXPECT_EQ(AcadUtils::GetError(), CString(c.text));
        // The box was opened and closed again.
        AcDbEntity* pBox = nullptr;
        ASSERT_EQ(acdbOpenAcDbEntity(pBox, boxId, AcDb::kForWrite), Acad::eOk);
        pBox->close();
    }
    pHeld->close();
    // A write that fails midway keeps the old file.
    AcDbObjectIdArray ids;
    ids.append(boxId);
    {
        // Scoped by the braces, so the limit ends before the file is read back below.
        test_support::FileSizeLimit limit;
        EXPECT_EQ(DatabaseUtils::ExportAcisFile(ids, Wide(kept).c_str()), 0);
    }
    EXPECT_EQ(AcadUtils::GetError(), CString(L"File Access Err"));
    std::ifstream in(kept);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The old text is intact after the failed write.
    EXPECT_EQ(content, "the user's file\n");
}

}  // namespace
