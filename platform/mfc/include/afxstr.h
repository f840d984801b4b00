// MFC stand-in: CString, MFC's wide string with its usual API.
//
// Positions and lengths are ints as in MFC. Out-of-range positions and
// counts are clamped (MFC asserts on some of them); nothing ever reads or
// writes outside the text. A CString cannot be passed through "..." as in
// MFC: pass (LPCWSTR)s or s.GetString() to Format.
#ifndef TESSIMO_STANDIN_AFXSTR_H_
#define TESSIMO_STANDIN_AFXSTR_H_

#include <cstdarg>
#include <string>

#include <windows.h>

class CString {
 public:
  CString() {}
  // A small integer given as the text (MAKEINTRESOURCE) loads that string
  // resource, as MFC does.
  CString(const wchar_t* text);
  // Narrow text is taken as UTF-8.
  CString(const char* text);
  CString(wchar_t ch, int repeat = 1);
  CString(const wchar_t* text, int length);
  CString(const char* text, int length);
  CString& operator=(const wchar_t* text);
  CString& operator=(const char* text);
  CString& operator=(wchar_t ch);

  // Access.
  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }
  // The character at index, 0 when index is out of range.
  wchar_t GetAt(int index) const;
  void SetAt(int index, wchar_t ch);
  wchar_t operator[](int index) const { return GetAt(index); }
  operator LPCWSTR() const { return s_.c_str(); }
  LPCWSTR GetString() const { return s_.c_str(); }

  // Concatenation.
  CString& operator+=(const CString& text);
  CString& operator+=(const wchar_t* text);
  CString& operator+=(const char* text);
  CString& operator+=(wchar_t ch);
  void Append(const CString& text) { *this += text; }
  void Append(const wchar_t* text) { *this += text; }
  void Append(const wchar_t* text, int length);
  void AppendChar(wchar_t ch) { *this += ch; }

  // Comparison: <0, 0, >0 by character code / ignoring case.
  int Compare(const wchar_t* text) const;
  int CompareNoCase(const wchar_t* text) const;
  int Collate(const wchar_t* text) const { return Compare(text); }
  int CollateNoCase(const wchar_t* text) const { return CompareNoCase(text); }

  // Formatting with the Windows rules of standin/format.h.
  void Format(const wchar_t* format, ...);
  void Format(UINT formatId, ...);
  void FormatV(const wchar_t* format, va_list args);
  void AppendFormat(const wchar_t* format, ...);
  void AppendFormatV(const wchar_t* format, va_list args);

  // Extraction.
  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString SpanIncluding(const wchar_t* charSet) const;
  CString SpanExcluding(const wchar_t* charSet) const;
  CString Tokenize(const wchar_t* tokens, int& start) const;

  // Searching: the index, or -1.
  int Find(wchar_t ch, int start = 0) const;
  int Find(const wchar_t* sub, int start = 0) const;
  int ReverseFind(wchar_t ch) const;
  int FindOneOf(const wchar_t* charSet) const;

  // Changing.
  int Replace(wchar_t oldChar, wchar_t newChar);
  int Replace(const wchar_t* oldText, const wchar_t* newText);
  int Remove(wchar_t ch);
  int Insert(int index, wchar_t ch);
  int Insert(int index, const wchar_t* text);
  int Delete(int index, int count = 1);
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  CString& Trim();
  CString& Trim(wchar_t target);
  CString& Trim(const wchar_t* targets);
  CString& TrimLeft();
  CString& TrimLeft(wchar_t target);
  CString& TrimLeft(const wchar_t* targets);
  CString& TrimRight();
  CString& TrimRight(wchar_t target);
  CString& TrimRight(const wchar_t* targets);

  // Direct buffer access: the buffer holds at least minLength characters
  // plus a terminator and stays valid until the next change. ReleaseBuffer
  // sets the length (-1: up to the first zero).
  LPWSTR GetBuffer();
  LPWSTR GetBuffer(int minLength);
  LPWSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength); }
  void Preallocate(int length);
  void FreeExtra() { std::wstring(s_).swap(s_); }

  // Loads string resource id through the resource chain; FALSE when absent.
  BOOL LoadStringW(UINT id);
  BOOL LoadStringW(HINSTANCE instance, UINT id);

 private:
  std::wstring s_;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const wchar_t* b);
CString operator+(const wchar_t* a, const CString& b);
CString operator+(const CString& a, wchar_t b);
CString operator+(wchar_t a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const wchar_t* b);
bool operator==(const wchar_t* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const wchar_t* b);
bool operator!=(const wchar_t* a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, const wchar_t* b);
bool operator<(const wchar_t* a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, const wchar_t* b);
bool operator>(const wchar_t* a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator>=(const CString& a, const CString& b);

typedef CString CStringW;

#endif  // TESSIMO_STANDIN_AFXSTR_H_
