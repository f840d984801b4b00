// Entity picking and selection sets over the working drawing.
#include <cmath>
#include <cwctype>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "acad_internal.h"
#include "acedads.h"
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
    ::operator delete(layer);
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

// The entity an answer names (a point or a handle) and its pick point.
bool Resolve(const std::wstring& answer, const Filter& filter, AcDbObjectId& id, AcGePoint3d& at) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return false;
  AcGePoint3d typed;
  if (ParsePoint(answer, typed)) {
    double best = std::numeric_limits<double>::infinity();
    for (const AcDbObjectId& candidate : AllEntities(filter)) {
      AcDbEntity* e = nullptr;
      if (acdbOpenAcDbEntity(e, candidate, AcDb::kForRead) != Acad::eOk) continue;
      const std::vector<AcGePoint3d> pts = PickPoints(e);
      e->close();
      if (pts.empty()) continue;
      const double d = DistanceTo(typed, pts);
      if (d < best) {
        best = d;
        id = candidate;
      }
    }
    at = typed;
    return best < std::numeric_limits<double>::infinity();
  }
  if (answer.empty() || answer.size() > 16 ||
      answer.find_first_not_of(L"0123456789abcdefABCDEF") != std::wstring::npos) {
    return false;
  }
  if (db->getAcDbObjectId(id, false, AcDbHandle(answer.c_str())) != Acad::eOk) return false;
  AcDbEntity* e = nullptr;
  if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return false;  // not an entity
  const bool ok = Passes(e, filter);
  const std::vector<AcGePoint3d> pts = PickPoints(e);
  e->close();
  at = pts.empty() ? AcGePoint3d(0, 0, 0) : pts[0];
  return ok;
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
    std::wstring prompt = L"Select objects: ";
    if (mode == L":$" && pt1 != nullptr) {
      const ACHAR* const* prompts = static_cast<const ACHAR* const*>(pt1);
      if (prompts[0] != nullptr) prompt = prompts[0];
    }
    for (;;) {
      std::wstring answer;
      if (!standin::GetConsole().ReadLine(prompt, answer)) return RTCAN;
      answer = Trim(answer);
      if (answer.empty()) break;
      std::vector<AcDbObjectId> found;
      AcDbObjectId id;
      AcGePoint3d at;
      if (!standin::MatchKeyword(L"ALL", answer).empty()) {
        found = AllEntities(f);
      } else if (Resolve(answer, f, id, at)) {
        found.push_back(id);
      }
      int added = 0;
      for (const AcDbObjectId& i : found) {
        bool known = false;
        for (const AcDbObjectId& c : chosen) known = known || c == i;
        if (!known) {
          chosen.push_back(i);
          ++added;
        }
      }
      acutPrintf(L"%d found\n", added);
    }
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
