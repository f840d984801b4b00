// Moves drawing content between the database and DXF reading and writing:
// the database as a source of entities for the writer, and as the receiver
// of the entities the reader parses.
#ifndef TESSIMO_HOST_DXF_DATABASE_CONTENT_H_
#define TESSIMO_HOST_DXF_DATABASE_CONTENT_H_

#include <string>
#include <unordered_map>
#include <vector>

#include "acadstrc.h"
#include "dbid.h"
#include "document_reader.h"
#include "document_writer.h"
#include "dxf_content.h"

class AcDbDatabase;
class AcDbBlockTableRecord;
class AcDbEntity;

namespace dxf {

// The entities of db's model and paper space whose kinds the entity-kind
// table knows, one at a time, each opened for read and closed again. Others
// are left out and counted.
class DatabaseSource : public EntitySource {
public:
    explicit DatabaseSource(AcDbDatabase* db) : db_(db) {}

    // Fills tables (empty) with db's linetypes, layers and current layer.
    // Call first.
    Acad::ErrorStatus CollectTables(Content* tables);
    bool ForEach(const Visitor& visit) override;

    // The first failure and its text.
    Acad::ErrorStatus status() const { return status_; }
    const std::wstring& error() const { return error_; }
    // Entities of kinds a DXF file cannot hold, left out by the last ForEach.
    size_t left_out() const { return left_out_; }

private:
    bool ForEachIn(const wchar_t* space, bool paper, const Visitor& visit);
    void Fail(Acad::ErrorStatus es, const std::wstring& text);

    AcDbDatabase* db_;
    std::unordered_map<AcDbObjectId, int32_t> layers_, linetypes_;
    Content scratch_;
    size_t left_out_ = 0;
    Acad::ErrorStatus status_ = Acad::eOk;
    std::wstring error_;
};

// The entities of a file while it is read: each is built as a new entity
// that is in no drawing yet (its geometry checked by the entity itself, as
// the drawing's limits of polyface meshes), and kept with its layer,
// linetype and colour. Only when the whole file has been read does AddTo put
// them into a drawing, so a file that fails leaves the drawing untouched.
// Entities never added are freed with the collector.
class PendingEntities : public EntitySink {
public:
    PendingEntities() = default;
    ~PendingEntities() override;
    PendingEntities(const PendingEntities&) = delete;
    PendingEntities& operator=(const PendingEntities&) = delete;

    bool Take(const Content& c, const Entity& e) override;
    bool keeps_geometry() const override { return false; }

    // Adds the layers and linetypes of tables that db lacks (ones it has
    // keep their properties; names are checked first), then the entities to
    // model or paper space, and makes the references of kept entities name
    // the entities they named in the file. Kept entities that name objects
    // that are no entities of the file (or are not read) are left out and
    // counted in dropped(). With header, the file's current layer becomes
    // db's (opening a file; an import keeps the drawing's). Should the
    // database refuse something midway, what was added is erased again.
    Acad::ErrorStatus AddTo(AcDbDatabase* db, const Content& tables, bool header = false);

    // Entities left out by AddTo, by DXF name.
    const std::vector<UnreadKind>& dropped() const { return dropped_; }

    // The first failure and its text (with the file's line).
    Acad::ErrorStatus status() const { return status_; }
    const std::wstring& error() const { return error_; }

private:
    // An entity with its colour set, waiting for its layer and linetype
    // (whose records exist only once the whole file is read). Kept small:
    // a file may hold millions.
    struct Pending {
        union {
            AcDbEntity* entity;  // while pending
            intptr_t old_id;     // once added: AcDbObjectId::asOldId()
        };
        int32_t layer;
        int32_t linetype : 31;
        uint32_t paper_space : 1;
    };
    // A growing array in large pages: touching fresh memory page by page is
    // what costs most when millions of entities arrive.
    class PendingArray {
    public:
        PendingArray() = default;
        ~PendingArray();
        PendingArray(const PendingArray&) = delete;
        PendingArray& operator=(const PendingArray&) = delete;
        void push_back(const Pending& p);
        size_t size() const { return size_; }
        Pending& operator[](size_t i) { return data_[i]; }

    private:
        Pending* data_ = nullptr;
        size_t size_ = 0;
        size_t capacity_ = 0;
    };

    // The handles that kept entity pending_[index] names.
    struct References {
        uint32_t index;
        Run handles;  // into handles_
    };
    // An entity of the file by its handle.
    struct Handled {
        uint64_t handle;
        size_t index;  // into pending_
        bool operator<(const Handled& o) const { return handle < o.handle; }
    };

    void Fail(Acad::ErrorStatus es, const std::wstring& text);
    // Leaves out the kept entities whose references name no entity that is
    // added, and counts them.
    void DropUnresolved();
    // Gives the added kept entities their references.
    Acad::ErrorStatus SetReferences();
    const Handled* Find(uint64_t handle) const;
    Acad::ErrorStatus AddTables(AcDbDatabase* db, const Content& tables,
                                std::vector<AcDbObjectId>* added);

    PendingArray pending_;
    size_t next_ = 0;  // pending_[next_..] are still ours
    std::vector<Handled> handled_;
    std::vector<References> references_;
    std::vector<uint64_t> handles_;
    std::vector<UnreadKind> dropped_;
    std::vector<AcDbObjectId> layer_ids_, linetype_ids_;
    Acad::ErrorStatus status_ = Acad::eOk;
    std::wstring error_;
};

// The whole of db in c (tests).
Acad::ErrorStatus CollectContent(AcDbDatabase* db, Content* c, std::wstring* error);

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_DATABASE_CONTENT_H_
