// AcDbPolyFaceMesh, written as a POLYLINE (flag 64) and read by the POLYLINE
// reader (polyline.cpp). Geometry: the vertices as points; the face records
// as integers, four each: signed 1-based vertex numbers, negative when the
// edge that starts there is invisible, 0 when unused.
#include <memory>
#include <string>

#include "dbents.h"
#include "kinds/common.h"
#include "kinds/polyline.h"

namespace dxf {

extern const EntityKind kPolyFaceMesh;

namespace {

// Each face takes four integers, so 10 integers make 2 faces; any remainder is ignored.
uint32_t FaceCount(const Entity& e) { return e.integers.count / 4; }

// One handle for the POLYLINE head, one for each VERTEX record (points and face records alike) and
// one for SEQEND, as WritePolyFaceMesh writes them. For example, 4 points and 2 faces take 2 + 4 +
// 2 = 8.
uint32_t PolyFaceMeshHandles(const Entity& e) { return 2 + e.points.count + FaceCount(e); }

void WritePolyFaceMesh(EntityWriter& w, const Content& c, const Entity& e) {
    // Flag 64 is the bit that ParsePolyline tests first, so the file reads back through
    // ParsePolyFaceMeshVertices.
    uint64_t h = WritePolylineHead(w, e, "AcDbPolyFaceMesh", 64);
    w.w.Int(71, e.points.count);
    w.w.Int(72, FaceCount(e));
    for (uint32_t i = 0; i < e.points.count; ++i) {
        w.Head("VERTEX", e, h);
        w.w.Str(100, "AcDbVertex");
        w.w.Str(100, "AcDbPolyFaceMeshVertex");
        w.w.Point(10, c.point(e, i));
        // 192 is 128 | 64. Because 64 is set, the reader takes this record as a vertex and not as
        // a face record.
        w.w.Int(70, 192);
    }
    for (uint32_t i = 0; i < FaceCount(e); ++i) {
        w.Head("VERTEX", e, h);
        w.w.Str(100, "AcDbFaceRecord");
        // A face record carries a zero dummy point; flag 128 without 64 is what the reader treats
        // as a face record.
        w.w.Point(10, 0, 0, 0);
        w.w.Int(70, 128);
        for (uint32_t k = 0; k < 4; ++k) {
            int32_t v = c.integer(e, 4 * i + k);
            // Unused places (0) get no group; the reader's vertex numbers default to 0, so they
            // read back as 0.
            if (v != 0) w.w.Int(71 + static_cast<int>(k), v);
        }
    }
    w.Head("SEQEND", e, h);
}

Acad::ErrorStatus CollectPolyFaceMesh(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* mesh = AcDbPolyFaceMesh::cast(entity);
    std::unique_ptr<AcDbObjectIterator> it(mesh->vertexIterator());
    // The iterator yields vertices and face records in the mesh's order: each vertex adds a point,
    // and each face record adds four integers.
    for (; !it->done(); it->step()) {
        AcDbEntity* sub = it->entity();
        if (auto* v = AcDbPolyFaceMeshVertex::cast(sub)) {
            AddPoint(c, e, v->position());
        } else if (auto* f = AcDbFaceRecord::cast(sub)) {
            for (Adesk::UInt16 k = 0; k < 4; ++k) {
                Adesk::Int16 index = 0;
                Adesk::Boolean visible = true;
                Acad::ErrorStatus es = f->getVertexAt(k, index);
                if (es == Acad::eOk) es = f->isEdgeVisibleAt(k, visible);
                if (es != Acad::eOk) return es;
                // The sign comes from visibility alone. For example, vertex 3 on an invisible edge
                // is stored as -3.
                int32_t n = index < 0 ? -index : index;
                c->AddInteger(e, visible ? n : -n);
            }
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus BuildPolyFaceMesh(const Content& c, const Entity& e, AcDbEntity** out,
                                    std::wstring* why) {
    auto* mesh = new AcDbPolyFaceMesh();
    Acad::ErrorStatus es = Acad::eOk;
    // Each loop stops at the first failed append, and no face records are added after a vertex
    // fails.
    for (uint32_t i = 0; i < e.points.count && es == Acad::eOk; ++i) {
        auto* v = new AcDbPolyFaceMeshVertex(ToPoint(c.point(e, i)));
        es = mesh->appendVertex(v);
        if (es != Acad::eOk) delete v;  // appended, it is the mesh's
    }
    for (uint32_t i = 0; i < FaceCount(e) && es == Acad::eOk; ++i) {
        auto number = [&](uint32_t k) {
            return static_cast<Adesk::Int16>(c.integer(e, 4 * i + k));
        };
        auto* rec = new AcDbFaceRecord(number(0), number(1), number(2), number(3));
        es = mesh->appendFaceRecord(rec);
        if (es != Acad::eOk) delete rec;
    }
    if (es != Acad::eOk) {
        delete mesh;
        // Only these two statuses get a reason; other failures return with *why untouched.
        if (es == Acad::eInvalidMeshVertexIndex || es == Acad::eInvalidFaceVertexIndex) {
            *why = L"the polyface mesh has " + std::to_wstring(e.points.count) + L" vertices and " +
                   std::to_wstring(FaceCount(e)) + L" faces; a drawing holds at most 32767 of each";
        }
        return es;
    }
    *out = mesh;
    return Acad::eOk;
}

}  // namespace

// Records with 128 set and 64 clear are face records, adding four integers each; all other records
// add a point. The face numbers are checked only after SEQEND, when the vertex count is known.
bool ParsePolyFaceMeshVertices(EntityParser& p, Entity* e, size_t start_line) {
    GroupReader& r = p.r;
    Content& c = p.c;
    PolylineVertex v;
    while (NextVertex(p, start_line, &v)) {
        if ((v.flags & 128) && !(v.flags & 64)) {
            // Out-of-range numbers stay out of range for the check below.
            for (long long n : v.index)
                c.AddInteger(e, n < -32768 || n > 32767 ? 32768 : static_cast<int32_t>(n));
        } else {
            c.AddPoint(e, v.point[0]);
        }
    }
    // NextVertex returned false either at SEQEND or on a fault already recorded in the reader.
    if (!r.ok()) return false;
    // Every face record must name existing vertices: the first three places
    // always, the fourth unless 0.
    for (uint32_t i = 0; i < FaceCount(*e); ++i) {
        for (uint32_t k = 0; k < 4; ++k) {
            const int32_t f = c.integer(*e, 4 * i + k);
            // Widened to long long, so that negating the smallest int32_t cannot overflow. For
            // example, f = -5 gives n = 5, which fails with 4 points.
            long long n = f < 0 ? -static_cast<long long>(f) : f;
            // A 0 in the fourth place is allowed, which makes a triangle.
            if ((n == 0 && k < 3) || n > e->points.count) {
                r.Fail(Fault::kBadFaceIndex,
                       "face record " + std::to_string(i + 1) + " of the polyface mesh at line " +
                           std::to_string(start_line) + " names vertex " + std::to_string(f) +
                           " of " + std::to_string(e->points.count));
                return false;
            }
        }
    }
    // The kind is set only once every face record has passed.
    e->kind = &kPolyFaceMesh;
    return true;
}

// The POLYLINE reader hands these entities here by their flag, so this kind has no parser of its
// own.
const EntityKind kPolyFaceMesh = {
    "POLYLINE",           // dxf_name
    L"AcDbPolyFaceMesh",  // class_name
    PolyFaceMeshHandles,  // handle_count
    WritePolyFaceMesh,    // write
    CollectPolyFaceMesh,  // collect
    BuildPolyFaceMesh,    // build
    PointExtents,         // extents
    nullptr,              // parse
};

}  // namespace dxf
