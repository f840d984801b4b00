// Menu groups loaded from .mnu files, the menu bar, acedMenuCmd and the
// host's MENULOAD command.
#include <cwctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "acad_internal.h"
#include "acedads.h"
#include "standin/commands.h"
#include "standin/console.h"
#include "standin/menus.h"
#include "standin/utf8.h"

namespace {

using standin::MenuBarEntry;
using standin::MenuGroup;
using standin::MenuItem;
using standin::PopMenu;

// Process-wide menu state: every loaded group, with the host's own group first, and the ordered
// menu bar, whose entries each name a group and one of its pop sections.
struct MenuState {
  std::vector<MenuGroup> groups;
  std::vector<MenuBarEntry> bar;
};

// Builds the host group "ACAD" with eleven pull-downs, numbered POP1 to POP11 in title order; they
// carry titles but no items and no alias.
MenuGroup HostMenu() {
  MenuGroup g;
  g.name = L"ACAD";
  const wchar_t* titles[] = {L"&File", L"&Edit",      L"&View",   L"&Insert", L"F&ormat", L"&Tools",
                             L"&Draw", L"Dime&nsion", L"&Modify", L"&Window", L"&Help"};
  int n = 0;
  for (const wchar_t* t : titles) {
    PopMenu pop;
    // Pre-increment starts the numbering at POP1, matching the section names Parse stores from
    // "***POPn" headings (upper-cased, without the stars).
    pop.section = L"POP" + std::to_wstring(++n);
    pop.title = t;
    g.menus.push_back(pop);
  }
  return g;
}

// Drops every loaded group and every bar change, then restores the host group and a bar of its
// eleven pull-downs in order, so groups[0] is the host group afterwards.
void Reset(MenuState& s) {
  s.groups.clear();
  s.bar.clear();
  s.groups.push_back(HostMenu());
  for (const PopMenu& pop : s.groups[0].menus) s.bar.push_back({L"ACAD", pop.section, pop.title});
}

// Built on the first call, so any menu function sees the host menu already in place; the object is
// never freed.
MenuState& State() {
  static auto* state = [] {
    auto* s = new MenuState;  // lives for the process
    Reset(*s);
    return s;
  }();
  return *state;
}

// Case-insensitive lookup by group name; the pointer goes into groups and stays valid only until
// that vector changes (push_back in LoadMenuFile, erase in UnloadMenuGroup, Reset).
MenuGroup* Find(const std::wstring& name) {
  const std::wstring key = acad_internal::Upper(name);
  for (MenuGroup& g : State().groups) {
    if (acad_internal::Upper(g.name) == key) return &g;
  }
  return nullptr;
}

// Strips whitespace as iswspace judges it from both ends; an all-blank string yields an empty one.
std::wstring Trim(const std::wstring& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::iswspace(static_cast<wint_t>(s[b]))) ++b;
  while (e > b && std::iswspace(static_cast<wint_t>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Checks only UTF-8 byte structure: each lead byte fixes how many continuation bytes follow (0 to
// 3), each of which must have top bits 10; any other lead byte, or a sequence cut off at the end,
// fails.
bool ValidUtf8(const std::string& bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    size_t follow = 0;
    if (c < 0x80) {
      follow = 0;
    } else if ((c >> 5) == 6) {
      follow = 1;
    } else if ((c >> 4) == 14) {
      follow = 2;
    } else if ((c >> 3) == 30) {
      follow = 3;
    } else {
      return false;
    }
    // Cannot underflow because i < size; it counts bytes left after the lead, e.g. size 5 and i 3
    // leave 1, so a lead needing 2 fails.
    if (bytes.size() - i - 1 < follow) return false;
    for (size_t k = 1; k <= follow; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 2) return false;
    }
    i += follow + 1;
  }
  return true;
}

// Menu files are UTF-8 (with or without a byte-order mark) or, as older
// files written on the target are, ANSI, read here as Latin-1.
std::wstring Decode(std::string bytes) {
  // Only the mark is removed; if the rest is not valid UTF-8 the loop below maps each byte to the
  // code point of the same value.
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  if (ValidUtf8(bytes)) return standin::FromUtf8(bytes);
  std::wstring text;
  for (char c : bytes) text += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return text;
}

// Fills group from the decoded text, resetting it first. On the first problem it sets error
// (per-line ones prefixed "line N: ") and returns false, leaving group partly filled. Only ***POP
// sections are kept; other *** sections are skipped, and text before any section is an error.
bool Parse(const std::wstring& text, const std::wstring& file, MenuGroup& group,
           std::wstring& error) {
  std::wistringstream in(text);
  std::wstring raw;
  int lineNo = 0;
  enum { kNone, kPop, kOther } section = kNone;
  PopMenu* pop = nullptr;
  bool continued = false;  // the last macro ended in '+'
  group = MenuGroup();
  group.file = file;
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == L'\r') raw.pop_back();
    const std::wstring line = Trim(raw);
    const std::wstring where = L"line " + std::to_wstring(lineNo) + L": ";
    // The line after a macro ending in '+' is trimmed and joined onto it in place of the '+', and
    // may itself end in '+' to go on; "^C^C+" then "_TessimoHelp" gives "^C^C_TessimoHelp". A
    // joined line is never read as a comment or heading.
    if (continued) {
      continued = false;
      if (section == kPop && pop != nullptr && !pop->items.empty()) {
        std::wstring& macro = pop->items.back().macro;
        macro.pop_back();  // the '+'
        macro += line;
        continued = !macro.empty() && macro.back() == L'+';
        continue;
      }
    }
    // Comments and blank lines may appear anywhere, including before ***MENUGROUP.
    if (line.empty() || line.compare(0, 2, L"//") == 0) continue;
    if (line.compare(0, 3, L"***") == 0) {
      const std::wstring upper = acad_internal::Upper(line);
      // The keyword is matched upper-cased, but the name is taken from the original line, so its
      // case is kept ("Tessimo").
      if (upper.compare(0, 13, L"***MENUGROUP=") == 0) {
        if (!group.name.empty()) {
          error = where + L"a second ***MENUGROUP";
          return false;
        }
        group.name = Trim(line.substr(13));
        // A dot is refused because acedMenuCmd splits "group.menu" at the first dot.
        if (group.name.empty() || group.name.find_first_of(L" \t.") != std::wstring::npos) {
          error = where + L"invalid menu group name";
          return false;
        }
        section = kNone;
        continue;
      }
      if (upper.compare(0, 6, L"***POP") == 0) {
        // One to three digits; the section is stored as "POP" plus those digits, so "***POP01" and
        // "***POP1" are distinct sections.
        const std::wstring number = upper.substr(6);
        if (number.empty() || number.size() > 3 ||
            number.find_first_not_of(L"0123456789") != std::wstring::npos) {
          error = where + L"invalid section " + line;
          return false;
        }
        if (group.name.empty()) {
          error = where + L"***POP section before ***MENUGROUP";
          return false;
        }
        for (const PopMenu& p : group.menus) {
          if (p.section == upper.substr(3)) {
            error = where + L"duplicate section " + line;
            return false;
          }
        }
        // pop points into group.menus; growing the vector may move earlier elements, but pop is
        // reassigned here and earlier pointers are not kept.
        group.menus.emplace_back();
        pop = &group.menus.back();
        pop->section = upper.substr(3);
        section = kPop;
        continue;
      }
      // Any other heading, such as ***HELPSTRINGS, opens a section whose lines are ignored until
      // the next heading.
      section = kOther;
      pop = nullptr;
      continue;
    }
    if (section != kPop) {
      if (section == kNone) {
        error = where + L"text outside of a section";
        return false;
      }
      continue;  // a section the host does not show
    }
    if (line.compare(0, 2, L"**") == 0) {
      // Only the first "**" line of a pop sets its alias.
      if (pop->alias.empty()) pop->alias = Trim(line.substr(2));
      continue;
    }
    // The name is the trimmed text before '[', the label lies inside the first brackets, the macro
    // is everything after ']': "ID_TImport [&Import STL...]^C^C_Tessimo" gives "ID_TImport",
    // "&Import STL...", "^C^C_Tessimo".
    const size_t open = line.find(L'[');
    if (open == std::wstring::npos) {
      error = where + L"menu item without a [label]";
      return false;
    }
    const size_t close = line.find(L']', open);
    if (close == std::wstring::npos) {
      error = where + L"label without a closing bracket";
      return false;
    }
    MenuItem item;
    item.name = Trim(line.substr(0, open));
    item.label = line.substr(open + 1, close - open - 1);
    item.macro = line.substr(close + 1);
    continued = !item.macro.empty() && item.macro.back() == L'+';
    // The first item of an untitled pop becomes its title, kept as an item too only if it has a
    // macro. If that first macro continues, the item is stored as a normal one, the pop never gets
    // a title and the final check fails.
    if (pop->title.empty() && pop->items.empty() && !continued) {
      pop->title = item.label;
      if (!item.macro.empty()) pop->items.push_back(item);  // a title with its own macro
      continue;
    }
    pop->items.push_back(item);
  }
  if (group.name.empty()) {
    error = L"no ***MENUGROUP line";
    return false;
  }
  for (const PopMenu& p : group.menus) {
    if (p.title.empty()) {
      error = L"***" + p.section + L" has no title";
      return false;
    }
  }
  return true;
}

// Prompts for a path, drops one pair of surrounding quotes and loads it; cancelled input gives
// RTCAN. On success the new group is the last in groups because LoadMenuFile appends it.
int MenuLoadCommand() {
  std::wstring path;
  if (!standin::GetConsole().ReadLine(L"Enter name of menu file to load: ", path)) return RTCAN;
  path = Trim(path);
  if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"') {
    path = path.substr(1, path.size() - 2);
  }
  std::wstring error;
  if (!standin::LoadMenuFile(path, &error)) {
    acutPrintf(L"Unable to load menu file \"%s\": %s.\n", path.c_str(), error.c_str());
    return RTERROR;
  }
  const MenuGroup& g = State().groups.back();
  acutPrintf(L"Menu group \"%s\" loaded.\n", g.name.c_str());
  return RTNORM;
}

// Runs during static initialisation to register MENULOAD; the flag only holds the lambda's result.
const bool g_menuLoadRegistered = [] {
  standin::RegisterHostCommand(L"MENULOAD", L"MENULOAD", MenuLoadCommand);
  return true;
}();

}  // namespace

// Accepts "Pn=-" (remove entry n), "Pn=*" (succeeds if entry n exists, changes nothing) and
// "Pn=+group.menu" (insert). n is 1-based, nonzero, at most five digits; P may be either case;
// outer whitespace is trimmed. Anything else gives RTERROR.
int acedMenuCmd(const ACHAR* request) {
  if (request == nullptr) return RTERROR;
  const std::wstring r = Trim(request);
  // The shortest valid request, "P1=*", has four characters.
  if (r.size() < 4 || (r[0] != L'P' && r[0] != L'p')) return RTERROR;
  size_t i = 1;
  size_t position = 0;
  // The i < 6 bound stops after five digits; a sixth leaves a digit at r[i] instead of '=', so the
  // request is refused.
  while (i < r.size() && std::iswdigit(static_cast<wint_t>(r[i])) && i < 6) {
    position = position * 10 + static_cast<size_t>(r[i] - L'0');
    ++i;
  }
  if (i == 1 || position == 0 || i >= r.size() || r[i] != L'=') return RTERROR;
  ++i;
  std::vector<MenuBarEntry>& bar = State().bar;
  const std::wstring rest = r.substr(i);
  if (rest == L"-") {
    if (position > bar.size()) return RTERROR;
    bar.erase(bar.begin() + static_cast<long>(position - 1));
    return RTNORM;
  }
  if (rest == L"*") return position <= bar.size() ? RTNORM : RTERROR;
  if (rest.empty() || rest[0] != L'+') return RTERROR;
  const std::wstring target = rest.substr(1);
  const size_t dot = target.find(L'.');
  if (dot == std::wstring::npos || dot == 0 || dot + 1 >= target.size()) return RTERROR;
  const MenuGroup* group = Find(target.substr(0, dot));
  if (group == nullptr) return RTERROR;
  // The menu part matches a section ("POP1") or the alias, case-insensitively: "tessimo" finds
  // alias "TESSIMO".
  const std::wstring menuKey = acad_internal::Upper(target.substr(dot + 1));
  const PopMenu* pop = nullptr;
  for (const PopMenu& p : group->menus) {
    if (p.section == menuKey || (!p.alias.empty() && acad_internal::Upper(p.alias) == menuKey)) {
      pop = &p;
      break;
    }
  }
  if (pop == nullptr) return RTERROR;
  // A pull-down appears on the bar once; requesting it again at another position succeeds and
  // leaves it where it is.
  for (const MenuBarEntry& e : bar) {
    if (acad_internal::Upper(e.group) == acad_internal::Upper(group->name) &&
        e.section == pop->section) {
      return RTNORM;  // already on the bar
    }
  }
  // Entry n goes to index n-1 so it becomes the nth: P10 on the eleven host entries lands before
  // "&Window". A position past the end appends.
  const size_t index = position - 1 < bar.size() ? position - 1 : bar.size();
  bar.insert(bar.begin() + static_cast<long>(index),
             MenuBarEntry{group->name, pop->section, pop->title});
  return RTNORM;
}

namespace standin {

// Reads the whole file as bytes, decodes and parses it, and appends the group only if no group of
// that name (any case) is loaded. Failure changes no state and sets *error when error is non-null.
bool LoadMenuFile(const std::wstring& path, std::wstring* error) {
  std::wstring reason;
  std::ifstream file(ToUtf8(path), std::ios::binary);
  MenuGroup group;
  if (path.empty() || !file) {
    reason = L"cannot open the file";
  } else {
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
      reason = L"cannot read the file";
    } else if (Parse(Decode(bytes), path, group, reason)) {
      // Checked only after a successful parse, so a broken file reports its parse error first.
      if (Find(group.name) != nullptr) {
        reason = L"menu group \"" + group.name + L"\" is already loaded";
      } else {
        State().groups.push_back(group);
        return true;
      }
    }
  }
  if (error != nullptr) *error = reason;
  return false;
}

bool UnloadMenuGroup(const std::wstring& name) {
  MenuGroup* g = Find(name);
  if (g == nullptr) return false;
  const std::wstring key = acad_internal::Upper(g->name);
  auto& bar = State().bar;
  for (auto it = bar.begin(); it != bar.end();) {
    // erase returns the following element, so no entry is skipped after a removal.
    it = acad_internal::Upper(it->group) == key ? bar.erase(it) : it + 1;
  }
  auto& groups = State().groups;
  // g's offset in the vector is its index; the bar loop above leaves groups untouched, so g still
  // points to the right group.
  groups.erase(groups.begin() + (g - groups.data()));
  return true;
}

// The pointer is valid only until the next load, unload or reset.
const MenuGroup* FindMenuGroup(const std::wstring& name) { return Find(name); }

std::vector<std::wstring> LoadedMenuGroups() {
  std::vector<std::wstring> names;
  for (const MenuGroup& g : State().groups) names.push_back(g.name);
  return names;
}

// Returns a copy, so later menu changes do not alter it.
std::vector<MenuBarEntry> MenuBar() { return State().bar; }

void ResetMenus() { Reset(State()); }

}  // namespace standin
