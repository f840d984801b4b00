// Reading a dialog template in the Windows binary layout (DLGTEMPLATEEX or
// the older DLGTEMPLATE, little-endian, UTF-16 texts, items aligned to 4
// bytes), as FindResourceW(..., RT_DIALOG) returns it.
#ifndef TESSIMO_STANDIN_DIALOG_TEMPLATE_H_
#define TESSIMO_STANDIN_DIALOG_TEMPLATE_H_

#include <cstddef>
#include <string>
#include <vector>

#include <windows.h>

namespace standin {

// A name-or-ordinal field: an ordinal (isOrdinal) or a text (possibly empty).
struct NameOrOrdinal {
  bool isOrdinal = false;
  WORD ordinal = 0;
  std::wstring text;
};

struct DialogItemTemplate {
  DWORD helpId = 0;
  DWORD exStyle = 0;
  DWORD style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;               // -1 (0xFFFF in the old layout) for IDC_STATIC
  NameOrOrdinal windowClass;  // 0x80 Button, 0x81 Edit, 0x82 Static, 0x83 ListBox, 0x84 ScrollBar,
                              // 0x85 ComboBox
  NameOrOrdinal title;
  std::vector<unsigned char> extra;
};

struct DialogTemplate {
  bool extended = false;  // DLGTEMPLATEEX
  DWORD helpId = 0;
  DWORD exStyle = 0;
  DWORD style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  NameOrOrdinal menu;
  NameOrOrdinal windowClass;
  std::wstring title;
  bool hasFont = false;  // DS_SETFONT
  WORD pointSize = 0;
  WORD weight = 0;
  BYTE italic = 0;
  BYTE charset = 0;
  std::wstring typeface;
  std::vector<DialogItemTemplate> items;
};

// Parses size bytes at data. False, with the reason in error, when the
// bytes are not a complete template.
bool ParseDialogTemplate(const void* data, size_t size, DialogTemplate& result,
                         std::wstring& error);

}  // namespace standin

#endif  // TESSIMO_STANDIN_DIALOG_TEMPLATE_H_
