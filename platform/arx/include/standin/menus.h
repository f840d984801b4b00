// Stand-in view of the host's menus (not part of the SDK): the menu groups
// loaded from .mnu files and the menu bar, for tests and arxhost.
//
// A .mnu file, as far as the host reads it:
//   // comment
//   ***MENUGROUP=Tessimo
//   ***POP1
//   **TESSIMO                       (optional alias of the menu)
//   ID_Tessimo [&Tessimo]           (first item: the menu's title)
//   ID_Import  [&Import STL...]^C^C_Tessimo
//   [--]                            (separator)
// Sections other than ***MENUGROUP and ***POPn are skipped. A macro ending
// in '+' continues on the next line.
#ifndef ARX_STANDIN_MENUS_H_
#define ARX_STANDIN_MENUS_H_

#include <string>
#include <vector>

namespace standin {

struct MenuItem {
  std::wstring name;   // the name tag, e.g. "ID_Import" ("" when none)
  std::wstring label;  // the text between the brackets
  std::wstring macro;  // what follows the label
};

struct PopMenu {
  std::wstring section;         // "POP1"
  std::wstring alias;           // "TESSIMO", or ""
  std::wstring title;           // label of the first item
  std::vector<MenuItem> items;  // the items after the title
};

struct MenuGroup {
  std::wstring name;
  std::wstring file;  // "" for the host's own menu
  std::vector<PopMenu> menus;
};

struct MenuBarEntry {
  std::wstring group;    // menu group name
  std::wstring section;  // "POP1"
  std::wstring title;
};

// Loads a menu file as the host's MENULOAD command does. On failure
// returns false and puts the reason in *error (when error is not null);
// nothing changes then. A group of the same name (case-insensitive) that is
// already loaded is refused.
bool LoadMenuFile(const std::wstring& path, std::wstring* error = nullptr);
// Unloads a menu group and takes its menus off the menu bar.
bool UnloadMenuGroup(const std::wstring& name);
// The loaded group of that name (case-insensitive), or nullptr. The host's
// own group is "ACAD".
const MenuGroup* FindMenuGroup(const std::wstring& name);
// The loaded group names, in load order, "ACAD" first.
std::vector<std::wstring> LoadedMenuGroups();
// The menu bar, left to right.
std::vector<MenuBarEntry> MenuBar();
// Back to the host's own menu only.
void ResetMenus();

}  // namespace standin

#endif  // ARX_STANDIN_MENUS_H_
