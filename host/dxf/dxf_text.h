// Text conversions between the drawing's wide strings and DXF file bytes.
//
// Files up to AutoCAD 2004 (AC1018 and older) hold 8-bit text in the drawing's
// code page ($DWGCODEPAGE) and write other characters as \U+XXXX escapes
// (UTF-16 units); AutoCAD 2007 and later (AC1021+) hold UTF-8. This writer
// writes Windows-1252 (ANSI_1252) with \U+ escapes for the rest, as AutoCAD
// does. The reader takes every 8-bit code page as Windows-1252 (the others
// are rare in drawings this host meets), and 8-bit text of a file that names
// no code page as UTF-8 when it is valid UTF-8 (several programs write that).
#ifndef TESSIMO_HOST_DXF_DXF_TEXT_H_
#define TESSIMO_HOST_DXF_DXF_TEXT_H_

#include <string>
#include <string_view>

namespace dxf {

enum class TextEncoding {
    kCp1252,   // an older file that names its code page
    kUtf8,     // AC1021 and later
    kUnknown,  // an older file without $DWGCODEPAGE: UTF-8 if valid, else 1252
};

// Windows-1252 with \U+XXXX escapes; control characters (which no name may
// hold and which would break the line structure) become spaces.
std::string EncodeText(std::wstring_view text);

std::wstring DecodeText(std::string_view bytes, TextEncoding encoding);

// Path conversions for the operating system (UTF-8 file names).
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

// Case-insensitive comparison of ASCII letters (symbol names compare so in
// AutoCAD); other characters compare exactly.
bool EqualNoCase(std::wstring_view a, std::wstring_view b);

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_DXF_TEXT_H_
