// The entity kinds that DXF files exchange with the drawing. Each kind lives
// in one file, kinds/<kind>.cpp, which defines its EntityKind; the list
// kinds/all_kinds.cpp names them all. A kind has up to two sides:
//   writer side, for one run-time class of the drawing (class_name set):
//     collect: drawing entity -> Content (geometry only; layer, linetype and
//              colour are the caller's);
//     write:   Content -> DXF pairs (with handle_count handles);
//     build:   Content -> new drawing entity (geometry only);
//     extents: the box around the entity, for the file's header and view;
//   reader side, for one DXF name (parse set):
//     parse:   DXF pairs -> Content, giving the entity the kind it makes.
// One reader per DXF name, one writer per class. POLYLINE is the case of a
// name read into several kinds: its reader (kinds/polyline.cpp) hands the
// entity to the polyface mesh or the 3D polyline, which have no reader of
// their own but write themselves as POLYLINE.
//
// Adding a kind (README.md shows it step by step): kinds/<kind>.cpp with
// its EntityKind (the drawing's class in platform/arx/acdb/entities/<kind>.cpp
// is the other file), one line in kinds/all_kinds.cpp, and one sample in
// tests/host/dxf_kind_samples.h, which the round trip of every kind
// (tests/host/dxf_kinds_test.cpp) and the outside reader's audit pick up.
#ifndef TESSIMO_HOST_DXF_ENTITY_KINDS_H_
#define TESSIMO_HOST_DXF_ENTITY_KINDS_H_

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "acadstrc.h"
#include "dxf_content.h"
#include "entity_io.h"

class AcDbEntity;

namespace dxf {

// A box that grows around the points it is given.
// The box starts at +/- infinity so that geometry of any finite size is
// held; MarkIfEmpty turns an empty box into AutoCAD's 1e20 / -1e20.
struct Extents {
    double min[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double max[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    bool empty() const { return min[0] > max[0]; }
    void MarkIfEmpty() {
        if (!empty()) return;
        for (int k = 0; k < 3; ++k) min[k] = 1e20, max[k] = -1e20;
    }
    void Add(const double* p) {
        for (int k = 0; k < 3; ++k) {
            if (p[k] < min[k]) min[k] = p[k];
            if (p[k] > max[k]) max[k] = p[k];
        }
    }
};

struct EntityKind {
    // The DXF name the kind writes, and reads when parse is set: "3DFACE".
    const char* dxf_name;
    // Run-time class name in the drawing, L"AcDbFace"; nullptr for a reader
    // only. The writer side's functions are set exactly when it is.
    const wchar_t* class_name;
    uint32_t (*handle_count)(const Entity& e);
    void (*write)(EntityWriter& w, const Content& c, const Entity& e);
    // Geometry of an open entity into c/e; a status on failure, and
    // eNotApplicable for an entity that a file cannot hold as it is (a
    // block reference whose block is gone): left out and counted.
    Acad::ErrorStatus (*collect)(const AcDbEntity* entity, Content* c, Entity* e);
    // A new entity (not in a database) with the geometry of e. On failure a
    // status and, in *why, what is wrong in words (left empty when the
    // status says it all).
    Acad::ErrorStatus (*build)(const Content& c, const Entity& e, AcDbEntity** out,
                               std::wstring* why);
    void (*extents)(const Content& c, const Entity& e, Extents* box);
    // Called at the entity's 0 pair; consumes its groups (and sub-entities)
    // up to the next 0 pair and sets e->kind to the kind it made, or leaves
    // it null to drop the entity. False on a fault recorded in the reader.
    bool (*parse)(EntityParser& p, Entity* e);
};

// Every kind, in the order of kinds/all_kinds.cpp.
const EntityKind* const* AllKinds();
size_t KindCount();

// The writer of a run-time class name (the list's kinds and kKept, the
// entities kept as read), the reader of a DXF name; nullptr when there is
// none.
const EntityKind* FindKindByClass(const wchar_t* class_name);
const EntityKind* FindReader(std::string_view dxf_name);

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_ENTITY_KINDS_H_
