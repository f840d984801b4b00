// Helpers of the DXF tests: a temporary folder, files, a sample drawing with
// every entity kind the DXF files exchange, and counts of what a drawing holds.
#ifndef TESSIMO_TESTS_HOST_DXF_TEST_UTIL_H_
#define TESSIMO_TESTS_HOST_DXF_TEST_UTIL_H_

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "dxf_content.h"
#include "dxf_text.h"
#include "entity_kinds.h"
#include "group_reader.h"

namespace dxf_test {

// The shared temporary folder, with names also as wide text.
class TempDir : public test_support::TempDir {
public:
    // Each byte of the name becomes one wide character, so the result only matches the narrow path
    // when the path is ASCII.
    std::wstring WFile(const std::string& name) const {
        std::string f = File(name);
        return std::wstring(f.begin(), f.end());
    }
};

inline std::string ReadFile(const std::string& path) {
    // Binary mode keeps line ends byte for byte, so two saved files can be compared exactly.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
    // Binary mode writes the text without changing line ends; an existing file is replaced.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The point of header variable name (groups 10, 20, 30) in DXF text.
inline void HeaderPoint(const std::string& text, const char* name, double* p) {
    // Skips groups until a group 9 whose trimmed value equals name, such as "$EXTMIN". If the name
    // never appears, Next() runs out and the first assertion below fails.
    dxf::GroupReader r(text);
    while (r.Next() && !(r.code() == 9 && r.trimmed() == name)) {
    }
    // The point must follow as groups 10, 20 and 30, in that order. For k = 1 the code must be 20.
    // A failed assertion returns early and leaves the rest of p unset.
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(r.Next());
        ASSERT_EQ(10 * (k + 1), r.code()) << name;
        ASSERT_TRUE(r.Real(&p[k])) << name;
    }
}

// The same byte-to-character widening as TempDir::WFile, for paths held as narrow text.
inline std::wstring Widen(const std::string& s) { return std::wstring(s.begin(), s.end()); }

inline AcDbObjectId AddLayer(AcDbDatabase* db, const wchar_t* name, const AcCmColor& color,
                             bool off = false, bool frozen = false, bool locked = false) {
    AcDbLayerTable* table = nullptr;
    // The table is opened for write because a record is added. The new layer's name must not
    // already be taken, or add fails.
    EXPECT_EQ(Acad::eOk, db->getLayerTable(table, AcDb::kForWrite));
    auto* rec = new AcDbLayerTableRecord();
    rec->setName(name);
    rec->setColor(color);
    rec->setIsOff(off);
    rec->setIsFrozen(frozen);
    rec->setIsLocked(locked);
    AcDbObjectId id;
    EXPECT_EQ(Acad::eOk, table->add(id, rec));
    // Once added, the record belongs to the table, so it is closed and not deleted. The record is
    // closed before its table.
    rec->close();
    table->close();
    return id;
}

inline AcDbObjectId AddLinetype(AcDbDatabase* db, const wchar_t* name, const wchar_t* comments) {
    AcDbLinetypeTable* table = nullptr;
    EXPECT_EQ(Acad::eOk, db->getLinetypeTable(table, AcDb::kForWrite));
    auto* rec = new AcDbLinetypeTableRecord();
    rec->setName(name);
    rec->setComments(comments);
    AcDbObjectId id;
    // As with layers, the table owns the record after add, and the returned id is what
    // SetLayerLinetype and setLinetype take.
    EXPECT_EQ(Acad::eOk, table->add(id, rec));
    rec->close();
    table->close();
    return id;
}

inline void SetLayerLinetype(AcDbDatabase* db, const wchar_t* layer, AcDbObjectId linetype) {
    AcDbLayerTable* table = nullptr;
    // Reading the table is enough to open one of its records for write. The layer must already
    // exist, or the assertion returns early.
    db->getLayerTable(table, AcDb::kForRead);
    AcDbLayerTableRecord* rec = nullptr;
    ASSERT_EQ(Acad::eOk, table->getAt(layer, rec, AcDb::kForWrite));
    rec->setLinetypeObjectId(linetype);
    rec->close();
    table->close();
}

inline AcCmColor Index(int i) {
    AcCmColor c;
    // Index 0 is the by-block colour; the cast keeps only the low 16 bits of i.
    c.setColorIndex(static_cast<Adesk::UInt16>(i));
    return c;
}

inline AcCmColor Rgb(int r, int g, int b) {
    AcCmColor c;
    // Each component keeps only its low 8 bits, so 256 would become 0.
    c.setRGB(static_cast<Adesk::UInt8>(r), static_cast<Adesk::UInt8>(g),
             static_cast<Adesk::UInt8>(b));
    return c;
}

// Appends ent (new) to model or paper space on layer (a name) with colour.
inline void Append(AcDbDatabase* db, AcDbEntity* ent, const wchar_t* layer, const AcCmColor& color,
                   bool paper = false) {
    AcDbBlockTable* table = nullptr;
    // The block table is needed only to find the space, so it is closed as soon as the space
    // record is open for write.
    ASSERT_EQ(Acad::eOk, db->getBlockTable(table, AcDb::kForRead));
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(Acad::eOk,
              table->getAt(paper ? ACDB_PAPER_SPACE : ACDB_MODEL_SPACE, space, AcDb::kForWrite));
    table->close();
    AcDbLayerTable* layers = nullptr;
    db->getLayerTable(layers, AcDb::kForRead);
    AcDbObjectId layer_id;
    // The layer must already exist by name, as "0" or one made by AddLayer, so layers are added
    // before any Append that uses them.
    ASSERT_EQ(Acad::eOk, layers->getAt(layer, layer_id)) << layer;
    layers->close();
    ASSERT_EQ(Acad::eOk, ent->setLayer(layer_id));
    ASSERT_EQ(Acad::eOk, ent->setColor(color));
    // Layer and colour are set while the entity is in no drawing. After the append, the drawing
    // owns it and it is closed rather than deleted.
    ASSERT_EQ(Acad::eOk, space->appendAcDbEntity(ent));
    ent->close();
    space->close();
}

inline AcDbPolyFaceMesh* NewPolyFace(const std::vector<AcGePoint3d>& points,
                                     const std::vector<std::vector<int>>& faces) {
    auto* mesh = new AcDbPolyFaceMesh();
    // Vertices are appended in order, and face records refer to them from 1. A negative index
    // marks the edge that starts at that vertex as invisible.
    for (const AcGePoint3d& p : points)
        EXPECT_EQ(Acad::eOk, mesh->appendVertex(new AcDbPolyFaceMeshVertex(p)));
    for (const auto& f : faces) {
        // A face of three indices gets 0 as its fourth, making it a triangle; e.g. {1, 2, -3}
        // becomes (1, 2, -3, 0). Each index is cast to 16 bits.
        auto* rec = new AcDbFaceRecord(
            static_cast<Adesk::Int16>(f[0]), static_cast<Adesk::Int16>(f[1]),
            static_cast<Adesk::Int16>(f[2]), static_cast<Adesk::Int16>(f.size() > 3 ? f[3] : 0));
        EXPECT_EQ(Acad::eOk, mesh->appendFaceRecord(rec));
    }
    // The mesh is in no drawing and still open; the caller appends it, for example through Append.
    return mesh;
}

// Adds block "name" with base point "base" to db, holding the entities (new).
inline void AddBlock(AcDbDatabase* db, const wchar_t* name, const AcGePoint3d& base,
                     const std::vector<AcDbEntity*>& entities) {
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, db->getBlockTable(table, AcDb::kForWrite));
    auto* rec = new AcDbBlockTableRecord();
    ASSERT_EQ(Acad::eOk, rec->setName(name));
    rec->setOrigin(base);
    // The record is added to the table before entities go into it, so they become part of the
    // drawing as they are appended. Each entity is closed afterwards, handing it to the block.
    ASSERT_EQ(Acad::eOk, table->add(rec));
    table->close();
    for (AcDbEntity* e : entities) {
        EXPECT_EQ(Acad::eOk, rec->appendAcDbEntity(e));
        e->close();
    }
    rec->close();
}

// The id of db's block "name" (null when it has none).
inline AcDbObjectId BlockId(AcDbDatabase* db, const wchar_t* name) {
    AcDbBlockTable* table = nullptr;
    AcDbObjectId id;
    // Without a block table, or with no block of that name (getAt's status is not checked), the id
    // stays null.
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return id;
    table->getAt(name, id);
    table->close();
    return id;
}

// A drawing with every entity kind and every way of colouring: layers with
// an index colour, a true colour, off, frozen and locked, one with a
// linetype; entities by layer, by block, by index and by true colour, one
// with its own linetype; one entity in paper space.
inline void FillSample(AcDbDatabase* db) {
    // The linetype comes first because layer "Hidden" and the point both refer to its id.
    AcDbObjectId dashed = AddLinetype(db, L"DASHED", L"Dashed __ __ __");
    AddLayer(db, L"Red", Index(1));
    AddLayer(db, L"Teal", Rgb(0x20, 0xB0, 0xC0), /*off=*/false, /*frozen=*/true);
    AddLayer(db, L"Hidden", Index(4), /*off=*/true, false, /*locked=*/true);
    SetLayerLinetype(db, L"Hidden", dashed);
    AddLayer(db, L"Caf\u00e9", Index(200));
    // A default AcCmColor is the by-layer colour, so this line takes red from its layer.
    Append(db, new AcDbLine(AcGePoint3d(0.1, 0.2, 0.3), AcGePoint3d(1e6 / 3, -2.5, 7)), L"Red",
           AcCmColor());
    auto* point = new AcDbPoint(AcGePoint3d(5, 6, 7));
    EXPECT_EQ(Acad::eOk, point->setLinetype(dashed));
    Append(db, point, L"0", Index(3));
    auto* face = new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0),
                              AcGePoint3d(0, 1, 0.25), true, false, true, false);
    Append(db, face, L"Teal", Rgb(0x11, 0x22, 0x33));
    Append(db, new AcDbFace(AcGePoint3d(2, 0, 0), AcGePoint3d(3, 0, 0), AcGePoint3d(3, 1, 0)),
           L"Caf\u00e9", Index(0));
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(0, 0, 0));
    pts.append(AcGePoint3d(4, 0, 1));
    // The float cast rounds 0.1 to about 0.100000001490116, so the exact round trip of a
    // coordinate that is not a short decimal is tested.
    pts.append(AcGePoint3d(4, 4, static_cast<float>(0.1)));
    Append(db, new AcDb3dPolyline(AcDb::k3dSimplePoly, pts, true), L"Hidden", AcCmColor());
    Append(db,
           NewPolyFace({AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0),
                        AcGePoint3d(0, 0, 1)},
                       {{1, 2, -3}, {1, -4, 2, 0}, {2, 3, 4, -1}}),
           L"Red", Rgb(250, 128, 0));
    // The only paper-space entity.
    Append(db, new AcDbPoint(AcGePoint3d(10, 20, 0)), L"0", AcCmColor(), /*paper=*/true);
}

// Steps through what a table or block iterator (owned here) gives.
template <class Iterator>
int CountAndDelete(Iterator* it) {
    int n = 0;
    for (; !it->done(); it->step()) ++n;
    // The iterator is owned here and deleted once it has been counted, for table and block
    // iterators alike.
    delete it;
    return n;
}

// Calls visit with each entity of the block "space" of db, open for read.
inline void ForEachEntity(AcDbDatabase* db, const wchar_t* space,
                          const std::function<void(AcDbEntity*)>& visit) {
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, db->getBlockTable(table, AcDb::kForRead));
    AcDbBlockTableRecord* rec = nullptr;
    const Acad::ErrorStatus es = table->getAt(space, rec, AcDb::kForRead);
    table->close();
    ASSERT_EQ(Acad::eOk, es);
    AcDbBlockTableRecordIterator* it = nullptr;
    rec->newIterator(it);
    // Entities that cannot be opened for read are skipped without a call. Each one is closed after
    // visit returns, so visit must not keep the pointer.
    for (; !it->done(); it->step()) {
        AcDbEntity* ent = nullptr;
        if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
        visit(ent);
        ent->close();
    }
    delete it;
    rec->close();
}

inline int CountEntities(AcDbDatabase* db, const wchar_t* space = ACDB_MODEL_SPACE) {
    AcDbBlockTable* table = nullptr;
    // The statuses are not checked, so the drawing must have the space named, model space unless
    // told otherwise.
    db->getBlockTable(table, AcDb::kForRead);
    AcDbBlockTableRecord* rec = nullptr;
    table->getAt(space, rec, AcDb::kForRead);
    table->close();
    AcDbBlockTableRecordIterator* it = nullptr;
    rec->newIterator(it);
    const int n = CountAndDelete(it);
    rec->close();
    return n;
}

inline int CountLayers(AcDbDatabase* db) {
    AcDbLayerTable* table = nullptr;
    // The count includes every layer of the table, such as "0" and those from AddLayer.
    db->getLayerTable(table, AcDb::kForRead);
    AcDbLayerTableIterator* it = nullptr;
    table->newIterator(it);
    const int n = CountAndDelete(it);
    table->close();
    return n;
}

// One line per layer, per block and per entity, with exact numbers (hexadecimal
// floats), so that two contents compare as text with a readable diff.
inline std::string Describe(const dxf::Content& c) {
    std::ostringstream out;
    auto name = [](const std::wstring& w) { return dxf::ToUtf8(w); };
    for (const dxf::Layer& l : c.layers) {
        out << "layer " << name(l.name);
        if (l.has_true_color) {
            // The stream is set back to decimal, because std::hex would stay in force for every
            // later number.
            out << " rgb=" << std::hex << l.rgb << std::dec;
        } else {
            out << " color=" << l.color_index;
        }
        out << (l.off ? " off" : "") << (l.frozen ? " frozen" : "") << (l.locked ? " locked" : "")
            << " lt="
            << (l.linetype >= 0 ? name(c.linetypes[static_cast<size_t>(l.linetype)].name)
                                : "Continuous")
            << "\n";
    }
    char buf[128];
    // %a prints each double in hexadecimal with all its bits, so any difference in the last bit
    // shows up. Three such numbers fit in buf.
    for (const dxf::Block& b : c.blocks) {
        std::snprintf(buf, sizeof buf, " base %a %a %a flags %d\n", b.base[0], b.base[1], b.base[2],
                      b.flags);
        out << "block " << name(b.name) << buf;
    }
    for (const dxf::Entity& e : c.entities) {
        // Entities kept as read have their DXF name in their data.
        std::string_view dxf_name = e.kind->dxf_name;
        // With no DXF name on the kind, the name is the first line of the entity's kept bytes.
        if (dxf_name.empty()) dxf_name = c.bytes_of(e).substr(0, c.bytes_of(e).find('\n'));
        // The colour prints as method/index/rgb with 0 in the field the method does not use. A
        // by-layer colour is therefore always method/0/0, whatever else it holds.
        out << dxf_name << " " << dxf::ToUtf8(e.kind->class_name)
            << " layer=" << name(c.layers[static_cast<size_t>(e.layer)].name) << " lt="
            << (e.linetype >= 0 ? name(c.linetypes[static_cast<size_t>(e.linetype)].name)
                                : "ByLayer")
            << " color=" << static_cast<int>(e.color.method) << "/"
            << (e.color.method == dxf::ColorMethod::kIndex ? e.color.index : 0) << "/" << std::hex
            << (e.color.method == dxf::ColorMethod::kTrue ? e.color.rgb : 0) << std::dec
            << (e.paper_space ? " paper" : "")
            << (e.owner >= 0 ? " in=" + name(c.blocks[static_cast<size_t>(e.owner)].name) : "")
            << "\n";
        // Points, integers, reals and texts each print in their stored order, so a change of order
        // also shows as a difference.
        for (uint32_t i = 0; i < e.points.count; ++i) {
            const double* p = c.point(e, i);
            std::snprintf(buf, sizeof buf, "  %a %a %a\n", p[0], p[1], p[2]);
            out << buf;
        }
        if (e.integers.count) {
            out << "  integers";
            for (uint32_t i = 0; i < e.integers.count; ++i) out << " " << c.integer(e, i);
            out << "\n";
        }
        for (uint32_t i = 0; i < e.reals.count; ++i) {
            std::snprintf(buf, sizeof buf, "  real %a\n", c.real(e, i));
            out << buf;
        }
        for (uint32_t i = 0; i < e.texts.count; ++i) out << "  text " << name(c.text(e, i)) << "\n";
    }
    return out.str();
}

}  // namespace dxf_test

#endif  // TESSIMO_TESTS_HOST_DXF_TEST_UTIL_H_
