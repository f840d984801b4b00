// Text conversions between the drawing's wide strings and DXF file bytes.
//
// Files up to AutoCAD 2004 (AC1018 and older) hold 8-bit text in the drawing's
// code page ($DWGCODEPAGE) and write other characters as \U+XXXX escapes
// (UTF-16 units); AutoCAD 2007 and later (AC1021+) hold UTF-8. The writer
// writes the drawing's code page, as AutoCAD does, with \U+ escapes for what
// it cannot hold. The single-byte Windows code pages and Shift-JIS (932)
// are converted by the tables of their published definitions
// (code_page_tables.h); the other Asian double-byte ones through iconv.
// 8-bit text of a file that names no code page is read as UTF-8 when it is
// valid UTF-8 (several programs write that), else as Windows-1252.
//
// Bytes that are no text in the file's encoding are kept as the lone
// surrogates U+DC80..U+DCFF (U+DC00 + the byte), which the writer saves as
// \U+DCxx escapes and the console shows as \xNN: nothing is lost or
// replaced by '?'. File names use the same rule, so that any name the
// operating system gives converts back to the same bytes.
#ifndef TESSIMO_HOST_DXF_DXF_TEXT_H_
#define TESSIMO_HOST_DXF_DXF_TEXT_H_

#include <string>
#include <string_view>

namespace dxf {

enum class TextEncoding {
    kCp1252,   // an older file in ANSI_1252, or in a code page not known here
    kUtf8,     // AC1021 and later
    kUnknown,  // an older file without $DWGCODEPAGE: UTF-8 if valid, else 1252
    // The other Windows code pages of older files (ANSI_874 ... ANSI_1361).
    kCp874,
    kCp932,
    kCp936,
    kCp949,
    kCp950,
    kCp1250,
    kCp1251,
    kCp1253,
    kCp1254,
    kCp1255,
    kCp1256,
    kCp1257,
    kCp1258,
    kCp1361,
};

// The encoding of a $DWGCODEPAGE value such as "ANSI_1251" (case-blind);
// Windows-1252 for a name not known here.
TextEncoding EncodingOfCodePage(std::string_view code_page);

// The $DWGCODEPAGE value of a file written in encoding: "ANSI_1251";
// "ANSI_1252" for Windows-1252, UTF-8 and unknown.
std::string CodePageName(TextEncoding encoding);

// Text in encoding (Windows-1252 for UTF-8 and unknown) with \U+XXXX
// escapes for the characters it cannot hold. Control characters (which no
// name may hold and which would break the line structure) become spaces,
// or with caret true are written in the caret notation of DXF strings (^J
// for a line feed, ^? for DEL, "^ " for a caret itself).
std::string EncodeText(std::wstring_view text, TextEncoding encoding, bool caret = false);

// The text of bytes in encoding; with caret true the caret notation is
// decoded too.
std::wstring DecodeText(std::string_view bytes, TextEncoding encoding, bool caret = false);

// Path conversions for the operating system (UTF-8 file names; bytes that
// are no UTF-8 kept as U+DC80..U+DCFF both ways).
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

// Case-insensitive comparison of ASCII letters (symbol names compare so in
// AutoCAD); other characters compare exactly.
bool EqualNoCase(std::wstring_view a, std::wstring_view b);

// A linetype name as the tables and the entities both use it: without the
// trailing blanks that some writers pad it with.
std::string_view LinetypeName(std::string_view raw);

// The most characters of a layer or linetype name.
constexpr size_t kMaxNameLength = 255;

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_DXF_TEXT_H_
