// Moves drawing content between the database and DXF reading and writing:
// the database as a source of entities for the writer, and as the receiver
// of the entities the reader parses.
#ifndef TESSIMO_HOST_DXF_DATABASE_CONTENT_H_
#define TESSIMO_HOST_DXF_DATABASE_CONTENT_H_

#include <string>
#include <string_view>
#include <utility>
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

// The entities of db's blocks and of its model and paper space whose kinds
// the entity-kind table knows, one at a time, each opened for read and
// closed again. Others are left out and counted, and so are entities that
// a file cannot hold as they are (a block reference to a block that is
// gone or to a space: the kind's collect says eNotApplicable).
class DatabaseSource : public EntitySource {
public:
    explicit DatabaseSource(AcDbDatabase* db) : db_(db) {}

    // Fills tables (empty) with db's linetypes, layers, current layer and
    // blocks (other than the spaces). Call first.
    Acad::ErrorStatus CollectTables(Content* tables);
    bool ForEach(Part part, const Visitor& visit) override;

    // The first failure and its text.
    Acad::ErrorStatus status() const { return status_; }
    const std::wstring& error() const { return error_; }
    // Entities of kinds a DXF file cannot hold, left out by the last ForEach.
    size_t left_out() const { return left_out_; }

private:
    // The entities of the block record "record" (named "what" in
    // messages), with owner (-1 for a space) and paper.
    bool ForEachIn(AcDbObjectId record, const std::wstring& what, int32_t owner, bool paper,
                   const Visitor& visit);
    bool ForEachInSpace(const wchar_t* space, bool paper, const Visitor& visit);
    void Fail(Acad::ErrorStatus es, const std::wstring& text);

    AcDbDatabase* db_;
    std::unordered_map<AcDbObjectId, int32_t> layers_, linetypes_;
    std::vector<AcDbObjectId> blocks_;  // the records of tables' blocks
    Content scratch_;
    size_t left_out_ = 0;
    Acad::ErrorStatus status_ = Acad::eOk;
    std::wstring error_;
};

// The entities of a file while it is read: each is built as a new entity
// that is in no drawing yet (its geometry checked by the entity itself, as
// the drawing's limits of polyface meshes), and kept with its layer,
// linetype, colour and block. Only when the whole file has been read does
// AddTo put them into a drawing, so a file that fails leaves the drawing
// untouched. Entities never added are freed with the collector.
class PendingEntities : public EntitySink {
public:
    PendingEntities() = default;
    ~PendingEntities() override;
    PendingEntities(const PendingEntities&) = delete;
    PendingEntities& operator=(const PendingEntities&) = delete;

    bool Take(const Content& c, const Entity& e) override;
    bool keeps_geometry() const override { return false; }

    // Adds the layers and linetypes of tables that db lacks (ones it has
    // keep their properties; names are checked first), then the blocks:
    // a block of a name that db has keeps db's definition (as a layer does)
    // and the file's is left out and counted as "BLOCK" in dropped(); an
    // anonymous block (*U...) whose name db has takes a free name of the
    // same form. Then the entities go to their blocks and to model or paper
    // space, block references naming their blocks by name (the file's, or
    // db's own), and the references of kept entities name the entities they
    // named in the file; multilines take the file's multiline style of
    // their name. Left out and counted in dropped(): kept entities
    // that name objects that are no entities of the file (or are not read),
    // block references to a block that neither the file nor db defines (or
    // to a space), and those that would place their own block inside
    // itself, at any depth. With header, the file's current layer becomes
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
        int32_t linetype : 30;
        uint32_t paper_space : 1;
        uint32_t proxy : 1;  // a kept entity (AcDbProxyEntity)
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

    // A block reference of the file and the block it names.
    struct Insert {
        size_t index;         // into pending_
        int32_t owner;        // the block it lies in; -1 for a space
        std::wstring name;    // of the block it names
        AcDbObjectId record;  // that block's record, once found
    };

    void Fail(Acad::ErrorStatus es, const std::wstring& text);
    // Frees entity pending_[index] and counts it as dropped.
    void Drop(size_t index, std::string_view dxf_name);
    // Adds the blocks of tables (block_ids_), see AddTo.
    Acad::ErrorStatus AddBlocks(AcDbDatabase* db, const Content& tables,
                                std::vector<AcDbObjectId>* added);
    // Gives the multilines the file's styles of their names.
    void ApplyMlineStyles(const Content& tables);
    // Finds the blocks that block references name; leaves out those that
    // name none and those that would place a block inside itself.
    void ResolveInserts(AcDbDatabase* db, const Content& tables);
    // Leaves out the kept entities whose references name no entity that is
    // added, and counts them.
    void DropUnresolved();
    // Gives the added kept entities their references, and the added
    // entities of other kinds the groups kept with them.
    Acad::ErrorStatus SetReferences();
    // Keeps the groups kept with entity pending_[index] (now in db), with
    // the handles they name (refs, or none); groups naming an entity that
    // is not added are left out and counted.
    Acad::ErrorStatus SetKeptGroups(size_t index, const References* refs);
    const Handled* Find(uint64_t handle) const;
    Acad::ErrorStatus AddTables(AcDbDatabase* db, const Content& tables,
                                std::vector<AcDbObjectId>* added);
    // Keeps the groups of the file's table records and (on opening) its
    // header's variables with db; an import adds the records db lacks.
    Acad::ErrorStatus KeepTables(AcDbDatabase* db, const Content& tables,
                                 const std::vector<AcDbObjectId>& added, bool header);

    PendingArray pending_;
    size_t next_ = 0;  // pending_[next_..] are still ours
    std::vector<Handled> handled_;
    std::vector<References> references_;
    std::vector<uint64_t> handles_;
    // The entities of known kinds with kept groups (Entity::kept): index
    // into pending_ and their groups in kept_.
    struct Kept {
        size_t index;
        Run groups;
    };
    std::vector<Kept> kept_groups_;
    std::string kept_;
    std::vector<std::string> kept_names_;  // the DXF name of each, for counts
    std::vector<UnreadKind> dropped_;
    std::vector<AcDbObjectId> layer_ids_, linetype_ids_;
    // The entities that lie in blocks: (index into pending_, block), in
    // the order taken.
    std::vector<std::pair<size_t, int32_t>> owners_;
    std::vector<Insert> inserts_;  // in the order taken
    // The multilines of the file (indexes into pending_), which take the
    // file's style of their name when it is read.
    std::vector<size_t> mlines_;
    // Per block of the tables: its record in db, and whether the file's
    // entities go into it (not when db had the block).
    std::vector<AcDbObjectId> block_ids_;
    std::vector<bool> block_kept_;
    Acad::ErrorStatus status_ = Acad::eOk;
    std::wstring error_;
};

// The whole of db in c (tests).
Acad::ErrorStatus CollectContent(AcDbDatabase* db, Content* c, std::wstring* error);

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_DATABASE_CONTENT_H_
