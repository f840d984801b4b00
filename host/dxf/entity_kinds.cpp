// Finding the kind of a run-time class or of a DXF name in the list.
#include "entity_kinds.h"

#include <cwchar>
#include <vector>

#include "kept_entity.h"

namespace dxf {

const EntityKind* FindKindByClass(const wchar_t* class_name) {
    for (size_t i = 0; i < KindCount(); ++i) {
        const EntityKind* kind = AllKinds()[i];
        if (kind->class_name && std::wcscmp(kind->class_name, class_name) == 0) return kind;
    }
    // Entities kept as read are no kind of the list but are written too.
    if (std::wcscmp(kKept.class_name, class_name) == 0) return &kKept;
    return nullptr;
}

const EntityKind* FindReader(std::string_view dxf_name) {
    // The readers with their names' lengths, measured once: the lookup runs
    // for every entity of a file.
    struct Reader {
        std::string_view name;
        const EntityKind* kind;
    };
    static const std::vector<Reader> readers = [] {
        std::vector<Reader> list;
        for (size_t i = 0; i < KindCount(); ++i) {
            const EntityKind* kind = AllKinds()[i];
            if (kind->parse) list.push_back({kind->dxf_name, kind});
        }
        return list;
    }();
    for (const Reader& reader : readers) {
        if (dxf_name == reader.name) return reader.kind;
    }
    return nullptr;
}

}  // namespace dxf
