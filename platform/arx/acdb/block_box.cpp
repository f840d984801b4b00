// The box of each block's entities, kept by its block table record.
//
// A block reference's extents are its block's box, placed. Blocks nest
// (a block holds references to other blocks, to any depth), and a block may
// be placed many times: working the box out anew for each reference costs
// time exponential in the depth of a fan-out, and recursion costs stack in
// proportion to it. So each block's box is worked out once, by a walk with
// its own stack on the heap, and kept until the block changes: until one
// of its entities (or their sub-objects) is written, an entity is appended,
// or the record itself is written. A block that took another's box is that
// block's dependent and goes stale with it.
//
// A reference that would place a block inside itself (a cycle, which only
// the API can make: the DXF reader leaves such references out) adds its
// position alone, as a reference to a block that cannot be opened does.
#include <algorithm>

#include "acdb_internal.h"

namespace {

bool IsEmpty(const AcDbExtents& box) { return box.minPoint().x > box.maxPoint().x; }

// The block that ref places, or nullptr when it names none; a reference
// lying in the block in (when not null) places no block of another
// database.
AcDbBlockTableRecord* PlacedRecord(const AcDbBlockReference* ref, const AcDbBlockTableRecord* in) {
  AcDbObject* obj = AcDbImpl::resolve(ref->blockTableRecord());
  AcDbBlockTableRecord* rec = obj != nullptr ? AcDbBlockTableRecord::cast(obj) : nullptr;
  if (rec == nullptr || (in != nullptr && rec->database() != in->database())) return nullptr;
  return rec;
}

// Whether rec's entities may be read now: as opening it for read would
// allow (not erased, not open for write).
bool Readable(const AcDbBlockTableRecord* rec) {
  return !rec->isErased() && !rec->isWriteEnabled();
}

// Notes that the box of block in (being worked out) takes target's.
void NoteDependent(AcDbBlockTableRecord* target, AcDbBlockTableRecord* in) {
  auto& dependents = AcDbImpl::blockBoxOf(target).dependents;
  const std::pair<AcDbBlockTableRecord*, Adesk::UInt32> entry(in, AcDbImpl::blockBoxOf(in).epoch);
  if (!dependents.empty() && dependents.back() == entry) return;
  if (dependents.size() == dependents.capacity() && dependents.size() >= 16) {
    // Forget the entries of computations that are gone, before growing.
    dependents.erase(std::remove_if(dependents.begin(), dependents.end(),
                                    [](const std::pair<AcDbBlockTableRecord*, Adesk::UInt32>& d) {
                                      const AcDbBlockBox& b = AcDbImpl::blockBoxOf(d.first);
                                      return b.state == AcDbBlockBox::kStale || b.epoch != d.second;
                                    }),
                     dependents.end());
  }
  dependents.push_back(entry);
}

}  // namespace

void AcDbImpl::blockWritten(AcDbObject* obj) {
  // Up from a sub-object to its entity and to the block it lies in.
  AcDbObject* o = obj;
  while (o != nullptr && !o->isKindOf(AcDbBlockTableRecord::desc())) {
    if (!o->isKindOf(AcDbEntity::desc())) return;
    o = owner(o);
  }
  if (o == nullptr) return;
  auto* rec = static_cast<AcDbBlockTableRecord*>(o);
  if (blockBoxOf(rec).state == AcDbBlockBox::kStale && blockBoxOf(rec).dependents.empty()) return;
  std::vector<AcDbBlockTableRecord*> work(1, rec);
  while (!work.empty()) {
    AcDbBlockBox& b = blockBoxOf(work.back());
    work.pop_back();
    if (b.state == AcDbBlockBox::kValid) b.state = AcDbBlockBox::kStale;
    for (const auto& d : b.dependents) {
      const AcDbBlockBox& dependent = blockBoxOf(d.first);
      if (dependent.state == AcDbBlockBox::kValid && dependent.epoch == d.second)
        work.push_back(d.first);
    }
    b.dependents.clear();
  }
}

bool AcDbImpl::blockBox(AcDbBlockTableRecord* root, AcDbExtents& box) {
  AcDbBlockBox& rootBox = blockBoxOf(root);
  if (rootBox.state == AcDbBlockBox::kWorking) return false;
  if (rootBox.state == AcDbBlockBox::kStale) {
    // Depth first, one frame per block being worked out: a reference to a
    // stale block pushes that block and is taken again when it is done.
    struct Frame {
      AcDbBlockTableRecord* rec;
      size_t next;
      AcDbExtents box;
    };
    std::vector<Frame> stack;
    auto begin = [&stack](AcDbBlockTableRecord* rec) {
      AcDbBlockBox& b = blockBoxOf(rec);
      b.state = AcDbBlockBox::kWorking;
      ++b.epoch;
      stack.push_back({rec, 0, AcDbExtents()});
    };
    begin(root);
    while (!stack.empty()) {
      Frame& f = stack.back();
      const AcDbLargeVector<AcDbEntity*>& list = entities(f.rec);
      AcDbBlockTableRecord* deeper = nullptr;
      for (; f.next < list.size(); ++f.next) {
        AcDbEntity* e = list[f.next];
        if (e->isErased() || open(e, AcDb::kForRead) != Acad::eOk) continue;
        if (const AcDbBlockReference* ref = AcDbBlockReference::cast(e)) {
          AcDbBlockTableRecord* target = PlacedRecord(ref, f.rec);
          if (target != nullptr && Readable(target) &&
              blockBoxOf(target).state == AcDbBlockBox::kStale) {
            deeper = target;
          } else {
            placeBlock(ref, f.rec, f.box);
          }
        } else {
          AcDbExtents part;
          if (e->getGeomExtents(part) == Acad::eOk) f.box.addExt(part);
        }
        e->close();
        if (deeper != nullptr) break;
      }
      if (deeper != nullptr) {
        begin(deeper);  // f is gone: the stack may have moved
        continue;
      }
      AcDbBlockBox& done = blockBoxOf(f.rec);
      done.box = f.box;
      done.state = AcDbBlockBox::kValid;
      stack.pop_back();
    }
  }
  box = rootBox.box;
  return true;
}

void AcDbImpl::placeBlock(const AcDbBlockReference* ref, AcDbBlockTableRecord* in,
                          AcDbExtents& box) {
  AcDbBlockTableRecord* target = PlacedRecord(ref, in);
  AcDbExtents inner;
  if (target != nullptr) {
    if (in != nullptr) NoteDependent(target, in);
    if (!Readable(target) || !blockBox(target, inner)) inner = AcDbExtents();
  }
  if (IsEmpty(inner)) {
    box.addPoint(ref->position());
    return;
  }
  // The eight corners of the block's box, placed.
  const AcGeMatrix3d toWorld = ref->blockTransform();
  const AcGePoint3d lo = inner.minPoint(), hi = inner.maxPoint();
  for (int k = 0; k < 8; ++k)
    box.addPoint(toWorld *
                 AcGePoint3d(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z));
}
