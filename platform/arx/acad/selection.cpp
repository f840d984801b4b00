// Entity picking and selection sets over the working drawing.
#include <algorithm>
#include <cmath>
#include <cwctype>
#include <limits>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "acad_internal.h"
#include "acedads.h"
#include "acutmem.h"
#include "dbapserv.h"
#include "dbhandle.h"
#include "dbsymtb.h"
#include "standin/commands.h"
#include "standin/console.h"

namespace {

struct Filter {
  std::vector<std::wstring> types;   // group 0 patterns, upper case
  std::vector<std::wstring> layers;  // group 8 patterns, upper case
};

bool WildMatch(const std::wstring& pattern, const std::wstring& text) {
  size_t p = 0, t = 0, star = std::wstring::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      mark = t;
    } else if (star != std::wstring::npos) {
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

bool MatchesAny(const std::vector<std::wstring>& patterns, const std::wstring& value) {
  if (patterns.empty()) return true;
  const std::wstring upper = acad_internal::Upper(value);
  for (const std::wstring& list : patterns) {
    size_t start = 0;
    for (;;) {
      const size_t comma = list.find(L',', start);
      if (WildMatch(list.substr(start, comma - start), upper)) return true;
      if (comma == std::wstring::npos) break;
      start = comma + 1;
    }
  }
  return false;
}

bool ParseFilter(const resbuf* rb, Filter& filter) {
  for (; rb != nullptr; rb = rb->rbnext) {
    if ((rb->restype == 0 || rb->restype == RTDXF0) && rb->resval.rstring != nullptr) {
      filter.types.push_back(acad_internal::Upper(rb->resval.rstring));
    } else if (rb->restype == 8 && rb->resval.rstring != nullptr) {
      filter.layers.push_back(acad_internal::Upper(rb->resval.rstring));
    } else {
      return false;
    }
  }
  return true;
}

bool Passes(AcDbEntity* e, const Filter& filter) {
  const ACHAR* type = e->isA()->dxfName();
  if (!MatchesAny(filter.types, type != nullptr ? type : e->isA()->name())) return false;
  if (!filter.layers.empty()) {
    ACHAR* layer = e->layer();
    const bool ok = layer != nullptr && MatchesAny(filter.layers, layer);
    acutDelString(layer);
    if (!ok) return false;
  }
  return true;
}

// The points by which an entity can be picked: its grip points; empty for
// kinds that give none (picked by handle only).
std::vector<AcGePoint3d> PickPoints(const AcDbEntity* e) {
  AcGePoint3dArray grips;
  AcDbIntArray osnapModes, geomIds;
  if (e->getGripPoints(grips, osnapModes, geomIds) != Acad::eOk) return {};
  return std::vector<AcGePoint3d>(grips.asArrayPtr(), grips.asArrayPtr() + grips.length());
}

double SegmentDistance(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  const double len2 = dx * dx + dy * dy + dz * dz;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy + (p.z - a.z) * dz) / len2 : 0.0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return p.distanceTo(AcGePoint3d(a.x + t * dx, a.y + t * dy, a.z + t * dz));
}

// Distance from p to the outline through the pick points (a closed one for
// three or more points).
double DistanceTo(const AcGePoint3d& p, const std::vector<AcGePoint3d>& pts) {
  if (pts.size() == 1) return p.distanceTo(pts[0]);
  double best = std::numeric_limits<double>::infinity();
  const size_t edges = pts.size() > 2 ? pts.size() : 1;
  for (size_t i = 0; i < edges; ++i) {
    best = std::fmin(best, SegmentDistance(p, pts[i], pts[(i + 1) % pts.size()]));
  }
  return best;
}

// Every entity of model and paper space that passes the filter.
std::vector<AcDbObjectId> AllEntities(const Filter& filter) {
  std::vector<AcDbObjectId> ids;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return ids;
  AcDbBlockTable* table = nullptr;
  if (db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk) return ids;
  for (const ACHAR* space : {L"*Model_Space", L"*Paper_Space"}) {
    AcDbBlockTableRecord* record = nullptr;
    if (table->getAt(space, record, AcDb::kForRead) != Acad::eOk) continue;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (record->newIterator(it) == Acad::eOk) {
      for (; !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
        if (Passes(e, filter)) ids.push_back(e->objectId());
        e->close();
      }
      delete it;
    }
    record->close();
  }
  table->close();
  return ids;
}

bool ParsePoint(const std::wstring& text, AcGePoint3d& point) {
  double c[3] = {0, 0, 0};
  size_t start = 0;
  int n = 0;
  for (; n < 3; ++n) {
    const size_t comma = text.find(L',', start);
    const std::wstring part = text.substr(start, comma - start);
    wchar_t* end = nullptr;
    c[n] = std::wcstod(part.c_str(), &end);
    if (part.empty() || end == part.c_str() || *end != 0 || !std::isfinite(c[n])) return false;
    if (comma == std::wstring::npos) break;
    start = comma + 1;
  }
  if (n < 1 || n > 2) return false;
  point.set(c[0], c[1], c[2]);
  return true;
}

// The pick distance: the system variable PICKBOX, taken in drawing units
// since the host draws nothing (3 when it cannot be read).
double PickDistance() {
  resbuf rb = {};
  if (acedGetVar(L"PICKBOX", &rb) == RTNORM) {
    if (rb.restype == RTSHORT) return rb.resval.rint;
    if (rb.restype == RTREAL) return rb.resval.rreal;
  }
  return 3.0;
}

// The entity nearest to a typed point within the pick distance.
bool PickAt(const AcGePoint3d& typed, const Filter& filter, AcDbObjectId& id) {
  double best = PickDistance();
  bool found = false;
  for (const AcDbObjectId& candidate : AllEntities(filter)) {
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, candidate, AcDb::kForRead) != Acad::eOk) continue;
    const std::vector<AcGePoint3d> pts = PickPoints(e);
    e->close();
    if (pts.empty()) continue;
    const double d = DistanceTo(typed, pts);
    if (d <= best) {
      best = d;
      id = candidate;
      found = true;
    }
  }
  return found;
}

// A typed handle: hexadecimal digits, optionally after '#' (needed where
// the handle would read as a keyword, such as "A" at "Select objects:").
bool ParseHandle(std::wstring text, AcDbHandle& handle) {
  if (!text.empty() && text[0] == L'#') text.erase(0, 1);
  if (text.empty() || text.size() > 16 ||
      text.find_first_not_of(L"0123456789abcdefABCDEF") != std::wstring::npos) {
    return false;
  }
  handle = AcDbHandle(text.c_str());
  return true;
}

// The entity an answer names (a point or a handle) and its pick point.
bool Resolve(const std::wstring& answer, const Filter& filter, AcDbObjectId& id, AcGePoint3d& at) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return false;
  AcGePoint3d typed;
  if (ParsePoint(answer, typed)) {
    at = typed;
    return PickAt(typed, filter, id);
  }
  AcDbHandle handle;
  if (!ParseHandle(answer, handle)) return false;
  if (db->getAcDbObjectId(id, false, handle) != Acad::eOk) return false;
  AcDbEntity* e = nullptr;
  if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return false;  // not an entity
  const bool ok = Passes(e, filter);
  const std::vector<AcGePoint3d> pts = PickPoints(e);
  e->close();
  at = pts.empty() ? AcGePoint3d(0, 0, 0) : pts[0];
  return ok;
}

// The box of an entity in the XY plane: its extents, or the box of its
// pick points; false for an entity that has neither.
bool BoxOf(const AcDbEntity* e, AcGePoint3d& lo, AcGePoint3d& hi) {
  AcDbExtents box;
  if (e->getGeomExtents(box) == Acad::eOk) {
    lo = box.minPoint();
    hi = box.maxPoint();
    return true;
  }
  const std::vector<AcGePoint3d> pts = PickPoints(e);
  if (pts.empty()) return false;
  lo = hi = pts[0];
  for (const AcGePoint3d& p : pts) {
    lo.set(std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), 0);
    hi.set(std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), 0);
  }
  return true;
}

// Whether segment a-b meets the rectangle [lo, hi] (XY).
bool SegmentMeetsRect(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& lo,
                      const AcGePoint3d& hi) {
  // Liang-Barsky clipping of the segment against the rectangle.
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - lo.x, hi.x - a.x, a.y - lo.y, hi.y - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::fmax(t0, t);
    } else {
      t1 = std::fmin(t1, t);
    }
    if (t0 > t1) return false;
  }
  return true;
}

// Window: the entity lies inside the rectangle. Crossing: it lies inside or
// its outline (through its pick points) meets the rectangle; an entity
// without pick points crosses when its box overlaps.
bool InRectangle(const AcDbEntity* e, const AcGePoint3d& c1, const AcGePoint3d& c2, bool crossing) {
  const AcGePoint3d lo(std::fmin(c1.x, c2.x), std::fmin(c1.y, c2.y), 0);
  const AcGePoint3d hi(std::fmax(c1.x, c2.x), std::fmax(c1.y, c2.y), 0);
  AcGePoint3d blo, bhi;
  if (!BoxOf(e, blo, bhi)) return false;
  if (blo.x >= lo.x && bhi.x <= hi.x && blo.y >= lo.y && bhi.y <= hi.y) return true;
  if (!crossing) return false;
  if (bhi.x < lo.x || blo.x > hi.x || bhi.y < lo.y || blo.y > hi.y) return false;
  const std::vector<AcGePoint3d> pts = PickPoints(e);
  if (pts.empty()) return true;
  if (pts.size() == 1) return SegmentMeetsRect(pts[0], pts[0], lo, hi);
  const size_t edges = pts.size() > 2 ? pts.size() : 1;
  for (size_t i = 0; i < edges; ++i)
    if (SegmentMeetsRect(pts[i], pts[(i + 1) % pts.size()], lo, hi)) return true;
  return false;
}

std::wstring Trim(const std::wstring& s) {
  const size_t b = s.find_first_not_of(L" \t");
  const size_t e = s.find_last_not_of(L" \t");
  return b == std::wstring::npos ? std::wstring() : s.substr(b, e - b + 1);
}

std::map<Adesk::LongPtr, std::vector<AcDbObjectId>>& Sets() {
  static auto* sets = new std::map<Adesk::LongPtr, std::vector<AcDbObjectId>>;
  return *sets;
}

Adesk::LongPtr g_nextSet = 1;

// Adds ids to chosen (or removes them) and says how many it added (or
// found and removed). Membership is hashed: ALL on a large drawing must not
// take quadratic time.
void Take(const std::vector<AcDbObjectId>& found, bool removing,
          std::vector<AcDbObjectId>& chosen) {
  std::unordered_set<AcDbObjectId> in(chosen.begin(), chosen.end());
  int changed = 0;
  if (removing) {
    std::unordered_set<AcDbObjectId> gone;
    for (const AcDbObjectId& id : found)
      if (in.count(id) != 0 && gone.insert(id).second) ++changed;
    chosen.erase(std::remove_if(chosen.begin(), chosen.end(),
                                [&gone](const AcDbObjectId& id) { return gone.count(id) != 0; }),
                 chosen.end());
    acutPrintf(L"%d found, %d removed\n", static_cast<int>(found.size()), changed);
    return;
  }
  for (const AcDbObjectId& id : found) {
    if (in.insert(id).second) {
      chosen.push_back(id);
      ++changed;
    }
  }
  acutPrintf(L"%d found\n", changed);  // new to the set
}

// Asks for a corner of a window; false on cancel or an answer that is no
// point.
bool AskCorner(const wchar_t* prompt, AcGePoint3d& corner) {
  std::wstring answer;
  if (!standin::GetConsole().ReadLine(prompt, answer)) return false;
  if (ParsePoint(Trim(answer), corner)) return true;
  acutPrintf(L"Invalid point.\n");
  return false;
}

// The last entity added to the drawing that passes the filter.
std::vector<AcDbObjectId> LastEntity(const Filter& filter) {
  std::vector<AcDbObjectId> all = AllEntities(filter);
  if (all.empty()) return all;
  auto last =
      std::max_element(all.begin(), all.end(), [](const AcDbObjectId& a, const AcDbObjectId& b) {
        return static_cast<Adesk::UInt64>(a.handle()) < static_cast<Adesk::UInt64>(b.handle());
      });
  return {*last};
}

std::vector<AcDbObjectId> InWindow(const Filter& filter, const AcGePoint3d& c1,
                                   const AcGePoint3d& c2, bool crossing) {
  std::vector<AcDbObjectId> found;
  for (const AcDbObjectId& id : AllEntities(filter)) {
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) continue;
    if (InRectangle(e, c1, c2, crossing)) found.push_back(id);
    e->close();
  }
  return found;
}

// The host's "Select objects:" loop: points and handles, ALL, Last, Window
// and Crossing with two corners, Remove and Add to switch what the answers
// do, Enter to finish. False when the user cancelled.
bool AskSelection(const std::wstring (&prompts)[2], const Filter& filter,
                  std::vector<AcDbObjectId>& chosen) {
  bool removing = false;
  for (;;) {
    std::wstring answer;
    if (!standin::GetConsole().ReadLine(prompts[removing ? 1 : 0], answer)) return false;
    answer = Trim(answer);
    if (answer.empty()) return true;
    const std::wstring keyword =
        answer[0] == L'#' ? std::wstring()
                          : standin::MatchKeyword(L"ALL Last Window Crossing Remove Add", answer);
    if (keyword == L"Remove" || keyword == L"Add") {
      removing = keyword == L"Remove";
      continue;
    }
    if (keyword == L"ALL") {
      Take(AllEntities(filter), removing, chosen);
    } else if (keyword == L"Last") {
      Take(LastEntity(filter), removing, chosen);
    } else if (keyword == L"Window" || keyword == L"Crossing") {
      AcGePoint3d c1, c2;
      if (!AskCorner(L"Specify first corner: ", c1) || !AskCorner(L"Specify opposite corner: ", c2))
        continue;
      Take(InWindow(filter, c1, c2, keyword == L"Crossing"), removing, chosen);
    } else {
      AcDbObjectId id;
      AcGePoint3d at;
      if (Resolve(answer, filter, id, at)) {
        Take({id}, removing, chosen);
      } else {
        acutPrintf(L"0 found\n");
      }
    }
  }
}

}  // namespace

int acedEntSel(const ACHAR* str, ads_name entres, ads_point ptres) {
  std::wstring answer;
  if (!standin::GetConsole().ReadLine(str != nullptr ? str : L"Select object: ", answer)) {
    return RTCAN;
  }
  AcDbObjectId id;
  AcGePoint3d at;
  if (!Resolve(Trim(answer), Filter(), id, at)) return RTERROR;
  ads_name name = {0, 0};
  if (acdbGetAdsName(name, id) != Acad::eOk) return RTERROR;
  if (entres != nullptr) {
    entres[0] = name[0];
    entres[1] = name[1];
  }
  if (ptres != nullptr) {
    ptres[0] = at.x;
    ptres[1] = at.y;
    ptres[2] = at.z;
  }
  return RTNORM;
}

int acedSSGet(const ACHAR* str, const void* pt1, const void*, const struct resbuf* filter,
              ads_name ss) {
  if (ss == nullptr) return RTERROR;
  Filter f;
  if (!ParseFilter(filter, f)) return RTERROR;
  const std::wstring mode = str != nullptr ? acad_internal::Upper(str) : std::wstring();
  std::vector<AcDbObjectId> chosen;
  if (mode == L"A" || mode == L"X" || mode == L"_A" || mode == L"_X") {
    chosen = AllEntities(f);
  } else if (mode.empty() || mode == L":$") {
    std::wstring prompts[2] = {L"Select objects: ", L"Remove objects: "};
    if (mode == L":$" && pt1 != nullptr) {
      const ACHAR* const* given = static_cast<const ACHAR* const*>(pt1);
      for (int i = 0; i < 2; ++i)
        if (given[i] != nullptr) prompts[i] = given[i];
    }
    if (!AskSelection(prompts, f, chosen)) return RTCAN;
  } else {
    return RTERROR;  // modes the stand-in does not offer
  }
  if (chosen.empty()) return RTERROR;
  const Adesk::LongPtr key = g_nextSet++;
  Sets()[key] = chosen;
  ss[0] = key;
  ss[1] = 0;
  return RTNORM;
}

int acedSSFree(const ads_name sname) {
  if (sname == nullptr) return RTERROR;
  return Sets().erase(sname[0]) == 1 ? RTNORM : RTERROR;
}

int acedSSLength(const ads_name sname, Adesk::Int32* len) {
  if (sname == nullptr || len == nullptr) return RTERROR;
  auto it = Sets().find(sname[0]);
  if (it == Sets().end()) return RTERROR;
  *len = static_cast<Adesk::Int32>(it->second.size());
  return RTNORM;
}

int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres) {
  if (ss == nullptr || entres == nullptr) return RTERROR;
  auto it = Sets().find(ss[0]);
  if (it == Sets().end() || i < 0 || static_cast<size_t>(i) >= it->second.size()) return RTERROR;
  ads_name name = {0, 0};
  if (acdbGetAdsName(name, it->second[static_cast<size_t>(i)]) != Acad::eOk) return RTERROR;
  entres[0] = name[0];
  entres[1] = name[1];
  return RTNORM;
}
