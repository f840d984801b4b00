// Entities of DXF names that have no kind of their own, kept as read: the
// fallback of every name the kind list does not read. The entity's groups
// are held as the file gave them, in a proxy entity of the drawing
// (AcDbProxyEntity), and written back as they were on saving. What the
// drawing knows of every entity stays the drawing's: layer, linetype,
// colour and paper space are the proxy's own properties (and so follow a
// change), the owner is the space it is saved in, and handles that name
// other entities are held as references to them and written as the handles
// those entities get in the saved file.
//
// An entity is kept only when the saved file can hold it as it is; else
// ParseKept leaves it without a kind and the caller counts it as unread:
//   - it has no subclass marker (the form of AutoCAD R12 files, which an
//     AutoCAD 2000 file cannot hold unchanged);
//   - sub-entities follow it (66 = 1: attributes of an INSERT);
//   - it names a block (DIMENSION), or a text or dimension style
//     other than "Standard", which the saved file would lack;
//   - it carries extended data of an application other than ACAD, which the
//     saved file's application table would lack, or another application's
//     102 group before its first subclass marker, where the saved head
//     leaves no room for it;
//   - it is modeler geometry (3DSOLID, REGION, BODY, ...) whose ACIS data is
//     kept outside the entity (AutoCAD 2013 files);
//   - a handle of it names an object that is no entity of the file (an
//     object of the OBJECTS section, a table record): found when the whole
//     file has been read (database_content.cpp).
// Reactors and the extension dictionary (the 102 groups {ACAD_REACTORS and
// {ACAD_XDICTIONARY) are dropped: they name objects of the OBJECTS section,
// which is not read, as for every entity.
#ifndef TESSIMO_HOST_DXF_KEPT_ENTITY_H_
#define TESSIMO_HOST_DXF_KEPT_ENTITY_H_

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "entity_kinds.h"

namespace dxf {

// The kind of every kept entity (class AcDbProxyEntity); it has no DXF name
// of its own and no reader in the list: the document reader calls
// ParseKept for names without a reader.
extern const EntityKind kKept;

// Called at the entity's 0 pair; consumes its groups up to the next 0 pair.
// Sets e->kind to &kKept when the entity can be kept, else leaves it null.
// In the content: bytes the DXF name, a line end and the groups; references
// the handles (nonzero) that the groups name, in order; points the
// entity's box (the points of its groups 10/20/30) when it has one. False
// on a fault recorded in the reader.
bool ParseKept(EntityParser& p, Entity* e);

// An entity that its kind could not build (a zero radius, a scale of 0),
// kept as read instead: a proxy entity of e's groups as its kind writes
// them (with its kept groups), new and in no drawing; nullptr when it
// cannot be kept so (kept_entity.h's rules).
AcDbEntity* KeepAsRead(const Content& c, const Entity& e);

// True for the group codes whose values are handles of other objects.
bool IsHandleCode(int code);

// Appends the group "code\nvalue\n" to out, the value as the saved file
// holds it (text of another encoding re-encoded).
void AppendKeptTo(std::string* out, int code, std::string_view value, TextEncoding encoding);

// Calls f(code, value) for each kept group of data ("code\nvalue\n" each)
// while f returns true.
template <class F>
void ForEachGroup(std::string_view data, F f) {
    size_t pos = 0;
    while (pos < data.size()) {
        size_t code_end = data.find('\n', pos);
        size_t value_end = data.find('\n', code_end + 1);
        if (code_end == std::string_view::npos || value_end == std::string_view::npos) return;
        if (!f(std::atoi(data.data() + pos), data.substr(code_end + 1, value_end - code_end - 1)))
            return;
        pos = value_end + 1;
    }
}

// Writes the kept groups of data ("code\nvalue\n" each), their text put
// into the file's encoding.
void WriteGroups(GroupWriter& w, std::string_view data, TextEncoding encoding);

// Whether kept groups of data hold a group of code.
bool HasGroup(std::string_view data, int code);

// Kept groups without those whose values are handles.
std::string WithoutHandles(std::string_view data);

// Kept groups (Entity::kept) without the groups of the handles whose
// "resolved" is false (one per handle the groups name, in order).
std::string WithoutReferences(std::string_view data, const std::vector<bool>& resolved);

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_KEPT_ENTITY_H_
