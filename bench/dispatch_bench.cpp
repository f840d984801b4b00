// EntityReader::ReadEntity over a drawing of 1,000,000 entities of all 21
// classes of its table, made in the database (untimed), in a mix that a
// drawing might hold: mostly lines, arcs, circles, polylines, texts and
// faces, and a few hundred to thousands of the entities that explode
// (multilines, hatches, solids, bodies, regions) or hold many vertices
// (meshes). The counts are in kMix below.
//
// Cases:
//   ReadEntity/all   every entity opened for read, read by ReadEntity into
//                    new openNURBS objects (kept, as a caller keeps them),
//                    closed; freeing the objects is not timed
//   ReadEntity/<n>   the entities of the mix's row n alone, for the cost of
//                    each row (per entity in the counters)
// Reported (bench/harness.h): entities per second, peak memory of a process
// that reads the whole drawing once.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <acis/body.h>
#include <dbbody.h>
#include <dbents.h>
#include <dbhatch.h>
#include <dbmline.h>
#include <dbregion.h>
#include <dbsol3d.h>
#include <dbsymtb.h>

#include "harness.h"
#include "toolkit/entity_reader.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The block that the block references insert (a line in it).
const ACHAR* kBlockName = L"Bench block";

AcDbObjectId AddBlock(AcDbDatabase* db) {
    AcDbBlockTable* table = nullptr;
    db->getBlockTable(table, AcDb::kForWrite);
    auto* record = new AcDbBlockTableRecord();
    record->setName(kBlockName);
    AcDbObjectId id;
    table->add(id, record);
    table->close();
    AcDbObjectId lineId;
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    record->appendAcDbEntity(lineId, line);
    line->close();
    record->close();
    return id;
}

AcDbHatch* MakeHatch(double x, double y) {
    auto* hatch = new AcDbHatch();
    hatch->appendLoop(AcDbHatch::kExternal,
                      {AcGePoint2d(x, y), AcGePoint2d(x + 2, y), AcGePoint2d(x + 2, y + 2),
                       AcGePoint2d(x, y + 2)},
                      AcGeDoubleArray());
    AcDbHatch::PatternLine line;
    line.angle = kPi / 4;
    line.offsetX = -0.25 * std::sin(line.angle);
    line.offsetY = 0.25 * std::cos(line.angle);
    hatch->setPatternDefinitions({line});  // about 11 lines across the square
    return hatch;
}

AcDbPolyFaceMesh* MakePolyFaceMesh(double x, double y) {
    auto* mesh = new AcDbPolyFaceMesh();
    for (int i = 0; i < 8; ++i) {  // a strip of 6 triangles
        auto* v = new AcDbPolyFaceMeshVertex(AcGePoint3d(x + 0.5 * i, y + i % 2, 0.1 * i));
        mesh->appendVertex(v);
        v->close();
    }
    for (Adesk::Int16 i = 1; i <= 6; ++i) {
        auto* r = new AcDbFaceRecord(i, static_cast<Adesk::Int16>(i + 1),
                                     static_cast<Adesk::Int16>(i + 2), 0);
        mesh->appendFaceRecord(r);
        r->close();
    }
    return mesh;
}

AcDbEntity* MakeBody(double x, double y, bool region) {
    acis::Body body;
    if (region) {
        const acis::Vec3 a{x, y, 0}, b{x + 2, y, 0}, c{x + 1, y + 2, 0};
        acis::makeRegion(
            {{acis::Segment::line(a, b), acis::Segment::line(b, c), acis::Segment::line(c, a)}},
            &body);
        auto* e = new AcDbRegion();
        e->setAcisBody(std::move(body));
        return e;
    }
    acis::makeBox({x, y, 0}, {1, 2, 0.5}, &body);
    auto* e = new AcDbBody();
    e->setAcisBody(std::move(body));
    return e;
}

// One row of the mix: its class, how many, and the entity number i of it at
// (x, y).
struct MixRow {
    const char* name;
    int count;
    std::function<AcDbEntity*(int i, double x, double y, const AcDbObjectId& block)> make;
};

const AcGeVector3d kTilted = AcGeVector3d(1, 2, 3).normal();

const std::vector<MixRow>& Mix() {
    static const std::vector<MixRow> mix = {
        {"AcDbPoint", 50000,
         [](int, double x, double y, const AcDbObjectId&) {
             return new AcDbPoint(AcGePoint3d(x, y, 1));
         }},
        {"AcDbLine", 300000,
         [](int, double x, double y, const AcDbObjectId&) {
             return new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 1.5, y + 0.5, 0.25));
         }},
        {"AcDbRay", 5000,
         [](int, double x, double y, const AcDbObjectId&) {
             auto* ray = new AcDbRay();
             ray->setBasePoint(AcGePoint3d(x, y, 0));
             ray->setUnitDir(AcGeVector3d(1, 1, 0));
             return ray;
         }},
        {"AcDbXline", 5000,
         [](int, double x, double y, const AcDbObjectId&) {
             auto* xline = new AcDbXline();
             xline->setBasePoint(AcGePoint3d(x, y, 0));
             xline->setUnitDir(AcGeVector3d(0, 1, 1));
             return xline;
         }},
        {"AcDbMline", 2000,
         [](int, double x, double y, const AcDbObjectId&) {
             auto* mline = new AcDbMline();  // two elements along two segments
             mline->appendSeg(AcGePoint3d(x, y, 0));
             mline->appendSeg(AcGePoint3d(x + 2, y, 0));
             mline->appendSeg(AcGePoint3d(x + 2, y + 2, 0));
             return mline;
         }},
        {"AcDbCircle", 100000,
         [](int i, double x, double y, const AcDbObjectId&) {
             return new AcDbCircle(AcGePoint3d(x, y, 0),
                                   i % 3 == 0 ? kTilted : AcGeVector3d::kZAxis, 1.25);
         }},
        {"AcDbArc", 100000,
         [](int i, double x, double y, const AcDbObjectId&) {
             return new AcDbArc(AcGePoint3d(x, y, 0), i % 3 == 0 ? kTilted : AcGeVector3d::kZAxis,
                                1.25, 0.25, 4.5);
         }},
        {"AcDbEllipse", 30000,
         [](int i, double x, double y, const AcDbObjectId&) {
             return new AcDbEllipse(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis,
                                    AcGeVector3d(1.5, 0, 0), 0.5, i % 2 == 0 ? 0.0 : 0.4,
                                    i % 2 == 0 ? 2 * kPi : 5.5);
         }},
        {"AcDbPolyline", 130000,
         [](int i, double x, double y, const AcDbObjectId&) {
             auto* pl = new AcDbPolyline(4);
             pl->addVertexAt(0, AcGePoint2d(x, y), 0.4);
             pl->addVertexAt(1, AcGePoint2d(x + 1, y));
             pl->addVertexAt(2, AcGePoint2d(x + 1, y + 1), -0.6);
             pl->addVertexAt(3, AcGePoint2d(x, y + 1.5));
             pl->setClosed(i % 2 == 0);
             return pl;
         }},
        {"AcDb3dPolyline", 30000,
         [](int, double x, double y, const AcDbObjectId&) {
             AcGePoint3dArray points;
             points.append(AcGePoint3d(x, y, 0));
             points.append(AcGePoint3d(x + 1, y, 1));
             points.append(AcGePoint3d(x + 1, y + 1, 0.5));
             points.append(AcGePoint3d(x, y + 1, 2));
             return new AcDb3dPolyline(AcDb::k3dSimplePoly, points);
         }},
        {"AcDbSpline", 30000,
         [](int i, double x, double y, const AcDbObjectId&) {
             AcGePoint3dArray points;
             for (int k = 0; k < 5; ++k) points.append(AcGePoint3d(x + 0.5 * k, y + k % 2, 0));
             AcGeDoubleArray knots, weights;
             for (int k : {0, 0, 0, 0, 1, 2, 2, 2, 2}) knots.append(k);
             for (double w : {1.0, 0.5, 2.0, 0.5, 1.0}) weights.append(w);
             return new AcDbSpline(3, i % 4 == 0, false, false, points, knots, weights);
         }},
        {"AcDbFace", 100000,
         [](int, double x, double y, const AcDbObjectId&) {
             return new AcDbFace(AcGePoint3d(x, y, 0), AcGePoint3d(x + 1, y, 0),
                                 AcGePoint3d(x + 1, y + 1, 0.5), AcGePoint3d(x, y + 1, 0.5));
         }},
        {"AcDbPolyFaceMesh", 2000,
         [](int, double x, double y, const AcDbObjectId&) { return MakePolyFaceMesh(x, y); }},
        {"AcDbPolygonMesh", 2000,
         [](int i, double x, double y, const AcDbObjectId&) {
             AcGePoint3dArray grid;  // 4 x 4, closed in N every other one
             for (int m = 0; m < 4; ++m)
                 for (int n = 0; n < 4; ++n) grid.append(AcGePoint3d(x + n, y + m, 0.1 * m * n));
             return new AcDbPolygonMesh(AcDb::kSimpleMesh, 4, 4, grid, false, i % 2 == 0);
         }},
        {"AcDbSolid", 20000,
         [](int, double x, double y, const AcDbObjectId&) {
             return new AcDbSolid(AcGePoint3d(x, y, 0), AcGePoint3d(x + 1, y, 0),
                                  AcGePoint3d(x, y + 1, 0), AcGePoint3d(x + 1, y + 1, 0));
         }},
        {"AcDbHatch", 1000,
         [](int, double x, double y, const AcDbObjectId&) { return MakeHatch(x, y); }},
        {"AcDb3dSolid", 500,
         [](int i, double x, double y, const AcDbObjectId&) {
             auto* solid = new AcDb3dSolid();  // 6 faces of 4 lines, or 5 faces
             if (i % 2 == 0)
                 solid->createBox(1, 2, 0.5);
             else
                 solid->createWedge(1, 2, 0.5);
             solid->transformBy(AcGeMatrix3d::translation(AcGeVector3d(x, y, 0)));
             return solid;
         }},
        {"AcDbBody", 500,
         [](int, double x, double y, const AcDbObjectId&) { return MakeBody(x, y, false); }},
        {"AcDbRegion", 2000,
         [](int, double x, double y, const AcDbObjectId&) { return MakeBody(x, y, true); }},
        {"AcDbBlockReference", 20000,
         [](int i, double x, double y, const AcDbObjectId& block) {
             auto* reference = new AcDbBlockReference(AcGePoint3d(x, y, 0), block);
             reference->setRotation(0.001 * i);
             return reference;
         }},
        {"AcDbText", 70000,
         [](int, double x, double y, const AcDbObjectId&) {
             return new AcDbText(AcGePoint3d(x, y, 0), L"Tessimo", 0.5);
         }},
    };
    return mix;
}

// The drawing of the mix's rows (row: -1 for all), entities of the rows
// in turn as in a drawing where kinds alternate, with the model-space ids.
struct Drawing {
    AcDbDatabase db;
    std::vector<AcDbObjectId> ids;
    ON_ClassArray<ON_InstanceDefinition> definitions;

    explicit Drawing(int row) {
        const AcDbObjectId block = AddBlock(&db);
        ON_InstanceDefinition& d = definitions.AppendNew();
        d.SetName(kBlockName);
        ON_UUID uuid;
        ON_CreateUuid(uuid);
        d.SetUuid(uuid);

        AcDbBlockTable* table = nullptr;
        db.getBlockTable(table, AcDb::kForRead);
        AcDbBlockTableRecord* space = nullptr;
        table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
        table->close();
        const std::vector<MixRow>& mix = Mix();
        // Rows deal out their entities in proportion: row r's k-th entity
        // goes at the k-th of its count's share of the sequence.
        std::vector<int> made(mix.size(), 0);
        long total = 0;
        for (size_t r = 0; r < mix.size(); ++r)
            if (row < 0 || static_cast<int>(r) == row) total += mix[r].count;
        for (long n = 0; static_cast<long>(ids.size()) < total; ++n) {
            for (size_t r = 0; r < mix.size(); ++r) {
                if (row >= 0 && static_cast<int>(r) != row) continue;
                // Due when its share of the sequence so far exceeds what it made.
                if (static_cast<long long>(made[r]) * total >
                        static_cast<long long>(n) * mix[r].count ||
                    made[r] >= mix[r].count)
                    continue;
                const int i = made[r]++;
                const double x = (ids.size() % 1000) * 3.0, y = (ids.size() / 1000) * 3.0;
                AcDbEntity* e = mix[r].make(i, x, y, block);
                AcDbObjectId id;
                space->appendAcDbEntity(id, e);
                e->close();
                ids.push_back(id);
            }
        }
        space->close();
    }
};

// Reads every entity of the drawing into objects; the entities read.
long ReadAll(const Drawing& d, ON_SimpleArray<ON_Object*>& objects) {
    long read = 0;
    for (const AcDbObjectId& id : d.ids) {
        AcDbEntity* e = nullptr;
        if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) continue;
        read += EntityReader::ReadEntity(e, objects, d.definitions);
        e->close();
    }
    return read;
}

void Free(ON_SimpleArray<ON_Object*>& objects) {
    for (int i = 0; i < objects.Count(); ++i) delete objects[i];
    objects.Empty();
}

void BM_ReadEntity(benchmark::State& state) {
    const int row = static_cast<int>(state.range(0));
    const Drawing drawing(row);
    ON_SimpleArray<ON_Object*> objects;
    long read = 0;
    for (auto _ : state) {
        read = ReadAll(drawing, objects);
        state.PauseTiming();
        state.counters["objects"] = objects.Count();
        Free(objects);
        state.ResumeTiming();
    }
    if (read != static_cast<long>(drawing.ids.size())) state.SkipWithError("an entity not read");
    state.SetLabel(row < 0 ? "all" : Mix()[static_cast<size_t>(row)].name);
    bench::Report(state, "entities", static_cast<double>(drawing.ids.size()),
                  row < 0 ? bench::OncePeakMB({"all"}) : -1);
}

void AllAndEachRow(benchmark::internal::Benchmark* b) {
    b->Arg(-1);
    for (size_t r = 0; r < Mix().size(); ++r) b->Arg(static_cast<int>(r));
}

int Once(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0] != "all") return 2;
    const Drawing drawing(-1);
    ON_SimpleArray<ON_Object*> objects;
    const bool whole = ReadAll(drawing, objects) == static_cast<long>(drawing.ids.size());
    Free(objects);
    return whole ? 0 : 1;
}

}  // namespace

BENCHMARK(BM_ReadEntity)->Apply(AllAndEachRow)->Apply(bench::FiveRuns);

int main(int argc, char** argv) { return bench::Main(argc, argv, Once); }
