// Benchmark of the mesh conversion, curve sampling and ACIS file services
// of DatabaseUtils.
//
// Cases:
//   PolygonToPolyFace  a 181 x 181 polygon mesh closed both ways (32,761
//                      vertices) into a new polyface mesh of 32,761 faces
//   SampleSpline       a cubic spline of 1,000 control points sampled into
//                      1,000,000 points
//   ExportAcis         a 3D solid of 10,000 faces (a polyhedral torus of
//                      100 x 100 quads) written to an ACIS file
//   ImportAcis         that file read back into model space, transformed
// The drawing and the file are made once, untimed. Reported
// (bench/harness.h): items per second (vertices, points, faces) and the
// peak memory of a process that runs the case once.
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "harness.h"
#include "test_shapes.h"
#include "toolkit/database_utils.h"

namespace {

const int kGrid = 181;
const int kControlPoints = 1000;
const int kSamples = 1000000;
const int kFaces = 10000;

struct Drawing {
    AcDbDatabase db;
    AcDbObjectId grid, solid;
    AcDbSpline* spline = nullptr;  // in no database
    double splineLength = 0;
    std::string file = "/tmp/tessimo-database-utils-bench-" + std::to_string(::getpid()) + ".sat";

    Drawing() {
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        AcGePoint3dArray points;
        for (int m = 0; m < kGrid; ++m)
            for (int n = 0; n < kGrid; ++n) points.append(AcGePoint3d(n, m, 0.01 * m * n));
        Add(new AcDbPolygonMesh(AcDb::kSimpleMesh, kGrid, kGrid, points, true, true), grid);

        acis::Body body;
        acis::testing::makeTorus(100, 100, false, &body);
        auto* torus = new AcDb3dSolid();
        torus->setAcisBody(std::move(body));
        Add(torus, solid);

        // A wave of control points with uniform clamped knots.
        AcGePoint3dArray cvs;
        AcGeDoubleArray knots, weights;
        for (int i = 0; i < kControlPoints; ++i)
            cvs.append(AcGePoint3d(i, std::sin(0.1 * i) * 5, std::cos(0.07 * i) * 3));
        for (int i = 0; i < kControlPoints + 4; ++i)
            knots.append(std::min(std::max(i - 3, 0), kControlPoints - 3));
        spline =
            new AcDbSpline(3, Adesk::kFalse, Adesk::kFalse, Adesk::kFalse, cvs, knots, weights);
        double end = 0;
        spline->getEndParam(end);
        spline->getDistAtParam(end, splineLength);
    }
    ~Drawing() {
        spline->close();
        ::unlink(file.c_str());
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }
    static void Add(AcDbEntity* pEntity, AcDbObjectId& id) {
        DatabaseUtils::AppendEntityAsIsWithId(pEntity, id);
        pEntity->close();
    }
};

Drawing& TheDrawing() {
    static Drawing* drawing = new Drawing();  // kept to the end
    return *drawing;
}

// Each case once; the number of items it handled, or -1.
long PolygonToPolyFace() {
    AcDbPolygonMesh* pSource = nullptr;
    if (acdbOpenObject(pSource, TheDrawing().grid, AcDb::kForRead) != Acad::eOk) return -1;
    auto* pTarget = new AcDbPolyFaceMesh();
    const int ok = DatabaseUtils::PolygonMeshToPolyFaceMesh(pSource, pTarget);
    const long faces = pTarget->numFaces();
    pTarget->close();  // in no database: freed with its vertices and faces
    pSource->close();
    return ok ? faces : -1;
}

long SampleSpline() {
    AcGePoint3dArray points;
    // A step that gives kSamples points with the end point.
    const double step = TheDrawing().splineLength / (kSamples - 1.5);
    DatabaseUtils::SampleCurve(TheDrawing().spline, step, points);
    return points.length();
}

long ExportAcis() {
    AcDbObjectIdArray ids;
    ids.append(TheDrawing().solid);
    return DatabaseUtils::ExportAcisFile(ids, CString(TheDrawing().file.c_str())) ? kFaces : -1;
}

long ImportAcis() {
    static const int exported = ExportAcis();  // the file, written once
    if (exported < 0) return -1;
    const AcGeMatrix3d xform = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3));
    return DatabaseUtils::ImportAcisFile(CString(TheDrawing().file.c_str()), xform, 0) ? kFaces
                                                                                       : -1;
}

long RunCase(const std::string& name) {
    if (name == "PolygonToPolyFace") return PolygonToPolyFace();
    if (name == "SampleSpline") return SampleSpline();
    if (name == "ExportAcis") return ExportAcis();
    if (name == "ImportAcis") return ImportAcis();
    return -1;
}

void BM_Case(benchmark::State& state, const std::string& name, const char* items, long expected) {
    TheDrawing();
    if (name == "ImportAcis") ImportAcis();  // the file written before the timing
    for (auto _ : state) {
        if (RunCase(name) != expected) state.SkipWithError("unexpected count");
    }
    bench::Report(state, items, static_cast<double>(expected), bench::OncePeakMB({name}));
}

int Once(const std::vector<std::string>& args) {
    if (args.size() != 1) return 2;
    return RunCase(args[0]) > 0 ? 0 : 1;
}

}  // namespace

BENCHMARK_CAPTURE(BM_Case, PolygonToPolyFace, std::string("PolygonToPolyFace"), "faces",
                  long{kGrid} * kGrid)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Case, SampleSpline, std::string("SampleSpline"), "points", long{kSamples})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Case, ExportAcis, std::string("ExportAcis"), "faces", long{kFaces})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Case, ImportAcis, std::string("ImportAcis"), "faces", long{kFaces})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::Main(argc, argv, Once); }
