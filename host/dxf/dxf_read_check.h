// What every DXF read must keep, checked on one input file: a read that
// fails leaves the drawing as it was, and a drawing that read a file saves,
// reads back into a new drawing and saves again to the same bytes. Used by
// the fuzz target of the reader and by the test of the inputs it found.
#ifndef TESSIMO_HOST_DXF_DXF_READ_CHECK_H_
#define TESSIMO_HOST_DXF_DXF_READ_CHECK_H_

#include <fstream>
#include <sstream>
#include <string>

#include "dbents.h"
#include "dbsymtb.h"
#include "dxf/dxf_file.h"

namespace dxf {

namespace read_check {

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The saved bytes of db (folder/name), or a text starting with "!" when
// saving failed.
inline std::string Saved(AcDbDatabase* db, const std::string& folder, const char* name) {
    const std::string path = folder + "/" + name;
    std::wstring error;
    if (WriteDxf(db, FileNameFromBytes(path), &error) != Acad::eOk)
        return "!" + FileNameToBytes(error);
    return Slurp(path);
}

// A drawing with content of its own: a layer and a line on it.
inline void AddContent(AcDbDatabase* db) {
    AcDbLayerTable* layers = nullptr;
    if (db->getLayerTable(layers, AcDb::kForWrite) != Acad::eOk) return;
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(L"Kept");
    AcCmColor color;
    color.setColorIndex(3);
    layer->setColor(color);
    AcDbObjectId id;
    if (layers->add(id, layer) != Acad::eOk)
        delete layer;
    else
        layer->close();
    layers->close();
    AcDbBlockTable* blocks = nullptr;
    if (db->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return;
    AcDbBlockTableRecord* model = nullptr;
    if (blocks->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite) == Acad::eOk) {
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3));
        line->setLayer(L"Kept");
        if (model->appendAcDbEntity(id, line) == Acad::eOk)
            line->close();
        else
            delete line;
        model->close();
    }
    blocks->close();
}

}  // namespace read_check

// Reads the DXF file input into a drawing with content and checks the two
// properties, saving into folder. "" when both hold, else what failed.
inline std::string CheckRead(const std::string& input, const std::string& folder) {
    using read_check::Saved;
    AcDbDatabase db;
    read_check::AddContent(&db);
    const std::string before = Saved(&db, folder, "before.dxf");
    if (before.empty() || before[0] == '!') return "the drawing does not save: " + before;
    std::wstring error;
    if (ReadDxf(&db, FileNameFromBytes(input), &error) != Acad::eOk) {
        if (error.empty()) return "a failed read gave no message";
        return Saved(&db, folder, "after.dxf") == before ? "" : "a failed read changed the drawing";
    }
    const std::string first = Saved(&db, folder, "first.dxf");
    if (first.empty() || first[0] == '!') return "the drawing read does not save: " + first;
    AcDbDatabase copy;
    if (ReadDxf(&copy, FileNameFromBytes(folder + "/first.dxf"), &error) != Acad::eOk)
        return "the saved drawing does not read back: " + FileNameToBytes(error);
    return Saved(&copy, folder, "second.dxf") == first
               ? ""
               : "the drawing changed on save and read-back";
}

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_DXF_READ_CHECK_H_
