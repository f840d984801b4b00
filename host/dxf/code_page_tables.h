// Tables of the Windows code pages that DXF files of AutoCAD 2004 and older
// hold their text in ($DWGCODEPAGE): the single-byte ones but 1252 (which
// dxf_text.cpp holds) and Shift-JIS (932). Generated from the published
// definitions by tools/make_code_pages.py (code_page_tables.cpp).
#ifndef TESSIMO_HOST_DXF_CODE_PAGE_TABLES_H_
#define TESSIMO_HOST_DXF_CODE_PAGE_TABLES_H_

namespace dxf {

// No character: what the tables hold for a byte (or pair) that is none.
constexpr char16_t kNoChar = 0xFFFD;

// The characters of one lead byte's trail bytes 0x40..0xFC (189; 0x7F is
// none): chars, or, for a user-defined area, first and the characters that
// follow it (trail 0x7F skipped); neither for a byte that leads nothing.
struct LeadByte {
    const char16_t* chars;
    char16_t first;
};

struct CodePageTable {
    int code_page;
    const char16_t* high;   // the characters of bytes 0x80..0xFF (128)
    const LeadByte* leads;  // double-byte code pages: bytes 0x80..0xFF
};

// The table of a code page (874, 932, 1250, 1251, 1253 ... 1258), or null.
const CodePageTable* FindCodePageTable(int code_page);

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_CODE_PAGE_TABLES_H_
