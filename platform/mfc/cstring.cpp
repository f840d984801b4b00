// CString and CStringArray (see afxstr.h, afxcoll.h), and CObject.
#include <afx.h>

#include <algorithm>
#include <cstring>
#include <cwctype>

#include <standin/format.h>
#include <standin/utf8.h>

#include "mfc_internal.h"

namespace {

// True only for a non-null pointer that IS_INTRESOURCE accepts, i.e. a MAKEINTRESOURCE value
// carrying a resource id rather than the address of text.
bool IsSmallId(const wchar_t* p) { return p != nullptr && IS_INTRESOURCE(p); }

// Null gives an empty string; otherwise the bytes up to the first NUL are decoded as UTF-8.
std::wstring Widen(const char* text) {
  return text == nullptr ? std::wstring() : standin::FromUtf8(text, std::strlen(text));
}

// Folds any comparison result to -1, 0 or 1, so Compare and CompareNoCase never return other
// magnitudes.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// A null right-hand side compares as the empty string, so Compare(nullptr) on an empty CString
// gives 0.
int CompareText(const std::wstring& a, const wchar_t* b) {
  if (b == nullptr) b = L"";
  return Sign(std::wcscmp(a.c_str(), b));
}

// A null set contains nothing, so SpanIncluding(nullptr) gives an empty string,
// SpanExcluding(nullptr) the whole string, and Trim(nullptr) removes nothing.
bool Contains(const wchar_t* set, wchar_t ch) {
  if (set == nullptr) return false;
  for (; *set != L'\0'; ++set)
    if (*set == ch) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- CObject

CObject::~CObject() = default;

// One static record for the process; its null base pointer is what ends the walk in IsDerivedFrom.
CRuntimeClass* CObject::GetThisClass() {
  static CRuntimeClass rc = {"CObject", static_cast<int>(sizeof(CObject)), nullptr};
  return &rc;
}

CRuntimeClass* CObject::GetRuntimeClass() const { return CObject::GetThisClass(); }

BOOL CObject::IsKindOf(const CRuntimeClass* rc) const {
  return GetRuntimeClass()->IsDerivedFrom(rc);
}

// Walks the m_pBaseClass chain from this record and compares pointers, not names, so two records
// with the same class name still differ.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass)
    if (c == base) return TRUE;
  return FALSE;
}

// ---------------------------------------------------------------- CString

CString::CString(const wchar_t* text) { *this = text; }

CString::CString(const char* text) : s_(Widen(text)) {}

// A zero or negative repeat gives an empty string.
CString::CString(wchar_t ch, int repeat) : s_(repeat > 0 ? static_cast<size_t>(repeat) : 0, ch) {}

// Copies exactly length characters, NULs included; null text or a length of zero or less gives an
// empty string.
CString::CString(const wchar_t* text, int length) {
  if (text != nullptr && length > 0) s_.assign(text, static_cast<size_t>(length));
}

CString::CString(const char* text, int length) {
  if (text != nullptr && length > 0) s_ = standin::FromUtf8(text, static_cast<size_t>(length));
}

CString& CString::operator=(const wchar_t* text) {
  // Cleared first, so a resource id that fails to load leaves the string empty rather than holding
  // its old text.
  if (IsSmallId(text)) {
    // MAKEINTRESOURCE(id): the string resource, or empty.
    s_.clear();
    LoadStringW(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)));
  } else if (text == nullptr) {
    s_.clear();
  } else {
    s_ = text;  // safe even when text points into s_
  }
  return *this;
}

CString& CString::operator=(const char* text) {
  s_ = Widen(text);
  return *this;
}

CString& CString::operator=(wchar_t ch) {
  s_.assign(1, ch);
  return *this;
}

// Out of range (negative or at or past the length) returns L'\0' instead of reading outside the
// text.
wchar_t CString::GetAt(int index) const {
  if (index < 0 || index >= GetLength()) return L'\0';
  return s_[static_cast<size_t>(index)];
}

// An index out of range is ignored.
void CString::SetAt(int index, wchar_t ch) {
  if (index >= 0 && index < GetLength()) s_[static_cast<size_t>(index)] = ch;
}

CString& CString::operator+=(const CString& text) {
  s_ += text.s_;
  return *this;
}

CString& CString::operator+=(const wchar_t* text) {
  // Unlike operator=, a resource id here appends nothing.
  if (text != nullptr && !IsSmallId(text)) s_ += text;
  return *this;
}

CString& CString::operator+=(const char* text) {
  s_ += Widen(text);
  return *this;
}

CString& CString::operator+=(wchar_t ch) {
  s_ += ch;
  return *this;
}

void CString::Append(const wchar_t* text, int length) {
  // Appends at most length characters and stops at the first NUL inside them: Append(L"ab\0c", 4)
  // appends "ab".
  if (text != nullptr && length > 0) s_.append(text, wcsnlen(text, static_cast<size_t>(length)));
}

int CString::Compare(const wchar_t* text) const { return CompareText(s_, text); }

// Case-insensitive through _wcsicmp; null compares as the empty string.
int CString::CompareNoCase(const wchar_t* text) const {
  if (text == nullptr) text = L"";
  return Sign(_wcsicmp(s_.c_str(), text));
}

void CString::Format(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

// The format text comes from the string resources through LoadStringW, then the arguments are
// formatted as in the other overload.
void CString::Format(UINT formatId, ...) {
  CString format;
  format.LoadStringW(formatId);
  va_list args;
  va_start(args, formatId);
  FormatV(format, args);
  va_end(args);
}

// Replaces the whole contents; AppendFormatV below keeps them and adds to the end.
void CString::FormatV(const wchar_t* format, va_list args) { s_ = standin::FormatV(format, args); }

void CString::AppendFormat(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatV(format, args);
  va_end(args);
}

void CString::AppendFormatV(const wchar_t* format, va_list args) {
  s_ += standin::FormatV(format, args);
}

// Count is clamped to 0..length: on "abc", Left(-3) is empty and Left(99) is "abc".
CString CString::Left(int count) const {
  count = std::max(0, std::min(count, GetLength()));
  return CString(s_.c_str(), count);
}

CString CString::Right(int count) const {
  count = std::max(0, std::min(count, GetLength()));
  // Starts length - count characters in: on "abcde", Right(2) starts at 3 and gives "de".
  return CString(s_.c_str() + (s_.size() - static_cast<size_t>(count)), count);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

// First is clamped to 0..length, then count to what remains: on "abcde", Mid(1, 10) gives "bcde"
// and Mid(9, 2) gives an empty string.
CString CString::Mid(int first, int count) const {
  first = std::max(0, std::min(first, GetLength()));
  count = std::max(0, std::min(count, GetLength() - first));
  return CString(s_.c_str() + first, count);
}

// The longest leading run of characters that are in the set; the first character outside it ends
// the run.
CString CString::SpanIncluding(const wchar_t* charSet) const {
  int n = 0;
  while (n < GetLength() && Contains(charSet, s_[static_cast<size_t>(n)])) ++n;
  return Left(n);
}

CString CString::SpanExcluding(const wchar_t* charSet) const {
  int n = 0;
  while (n < GetLength() && !Contains(charSet, s_[static_cast<size_t>(n)])) ++n;
  return Left(n);
}

// Skips leading delimiters, takes characters up to the next one and moves start past that
// delimiter. On "a,,b" with L",": start 0 gives "a" and start 2; then "b" with start 4; then start
// becomes -1 with an empty token, which is how a caller's loop knows to stop.
CString CString::Tokenize(const wchar_t* tokens, int& start) const {
  if (start < 0) start = 0;
  while (start < GetLength() && Contains(tokens, s_[static_cast<size_t>(start)])) ++start;
  if (start >= GetLength()) {
    start = -1;
    return CString();
  }
  int end = start;
  while (end < GetLength() && !Contains(tokens, s_[static_cast<size_t>(end)])) ++end;
  CString token = Mid(start, end - start);
  start = end < GetLength() ? end + 1 : end;
  return token;
}

int CString::Find(wchar_t ch, int start) const {
  // A start at the length returns -1 here, while the substring overload below still searches from
  // there.
  if (start < 0 || start >= GetLength()) return -1;
  size_t pos = s_.find(ch, static_cast<size_t>(start));
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const wchar_t* sub, int start) const {
  // Start may equal the length, so Find(L"", GetLength()) returns the length.
  if (sub == nullptr || start < 0 || start > GetLength()) return -1;
  size_t pos = s_.find(sub, static_cast<size_t>(start));
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(wchar_t ch) const {
  size_t pos = s_.rfind(ch);
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

// The index of the first character that is in the set; a null set gives -1.
int CString::FindOneOf(const wchar_t* charSet) const {
  if (charSet == nullptr) return -1;
  size_t pos = s_.find_first_of(charSet);
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Replace(wchar_t oldChar, wchar_t newChar) {
  int n = 0;
  for (wchar_t& c : s_) {
    if (c == oldChar) {
      c = newChar;
      ++n;
    }
  }
  return n;
}

// Matches are found left to right without overlap and the result is built in a separate string, so
// replacement text is never searched again. On "aaa", replacing "aa" by "b" gives "ba" and returns
// 1. An empty old text returns 0 at once, because find would otherwise match at the same place
// forever.
int CString::Replace(const wchar_t* oldText, const wchar_t* newText) {
  if (oldText == nullptr || *oldText == L'\0') return 0;
  std::wstring from(oldText);
  std::wstring to(newText != nullptr ? newText : L"");
  std::wstring result;
  int n = 0;
  size_t pos = 0;
  for (;;) {
    size_t hit = s_.find(from, pos);
    if (hit == std::wstring::npos) break;
    result.append(s_, pos, hit - pos);
    result += to;
    pos = hit + from.size();
    ++n;
  }
  // With no match the string is left untouched; a null new text deletes every match.
  if (n > 0) {
    result.append(s_, pos, std::wstring::npos);
    s_.swap(result);
  }
  return n;
}

int CString::Remove(wchar_t ch) {
  size_t before = s_.size();
  // Erase-remove in one pass; the count is the change in length.
  s_.erase(std::remove(s_.begin(), s_.end(), ch), s_.end());
  return static_cast<int>(before - s_.size());
}

// The index is clamped, so Insert(-5, ch) prepends and an index past the end appends; the new
// length is returned.
int CString::Insert(int index, wchar_t ch) {
  index = std::max(0, std::min(index, GetLength()));
  s_.insert(s_.begin() + index, ch);
  return GetLength();
}

int CString::Insert(int index, const wchar_t* text) {
  index = std::max(0, std::min(index, GetLength()));
  if (text != nullptr) s_.insert(static_cast<size_t>(index), std::wstring(text));
  return GetLength();
}

// erase clips count to the end: on "abcde", Delete(3, 10) leaves "abc" and returns 3; an index at
// or past the length removes nothing.
int CString::Delete(int index, int count) {
  if (index < 0) index = 0;
  if (index < GetLength() && count > 0)
    s_.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  return GetLength();
}

// towupper maps each wchar_t on its own under the current C locale, so the length never changes.
CString& CString::MakeUpper() {
  for (wchar_t& c : s_) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return *this;
}

CString& CString::MakeLower() {
  for (wchar_t& c : s_) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(s_.begin(), s_.end());
  return *this;
}

namespace {
// iswspace follows the current C locale, so which characters TrimLeft and TrimRight remove can
// depend on it.
bool IsSpace(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }
}  // namespace

// Right first, so the left trim erases from the shorter string.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t target) { return TrimRight(target).TrimLeft(target); }
CString& CString::Trim(const wchar_t* targets) { return TrimRight(targets).TrimLeft(targets); }

// Counts the leading spaces first and then erases them all in one call.
CString& CString::TrimLeft() {
  size_t n = 0;
  while (n < s_.size() && IsSpace(s_[n])) ++n;
  s_.erase(0, n);
  return *this;
}

CString& CString::TrimLeft(wchar_t target) {
  size_t n = 0;
  while (n < s_.size() && s_[n] == target) ++n;
  s_.erase(0, n);
  return *this;
}

CString& CString::TrimLeft(const wchar_t* targets) {
  size_t n = 0;
  while (n < s_.size() && Contains(targets, s_[n])) ++n;
  s_.erase(0, n);
  return *this;
}

CString& CString::TrimRight() {
  while (!s_.empty() && IsSpace(s_.back())) s_.pop_back();
  return *this;
}

CString& CString::TrimRight(wchar_t target) {
  while (!s_.empty() && s_.back() == target) s_.pop_back();
  return *this;
}

CString& CString::TrimRight(const wchar_t* targets) {
  while (!s_.empty() && Contains(targets, s_.back())) s_.pop_back();
  return *this;
}

LPWSTR CString::GetBuffer() { return &s_[0]; }

// Grows to minLength with NULs but never shrinks; the caller writes through the pointer and then
// calls ReleaseBuffer to set the real length.
LPWSTR CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) s_.resize(static_cast<size_t>(minLength), L'\0');
  return &s_[0];
}

// Sets the length exactly, padding with NULs or cutting the tail.
LPWSTR CString::GetBufferSetLength(int length) {
  s_.resize(length > 0 ? static_cast<size_t>(length) : 0, L'\0');
  return &s_[0];
}

void CString::ReleaseBuffer(int newLength) {
  // A negative length ends the text at its first NUL (GetBuffer(10), write "ab", ReleaseBuffer()
  // leaves length 2); otherwise the length can only shrink, to min(size, newLength).
  size_t n = newLength < 0 ? wcsnlen(s_.c_str(), s_.size())
                           : std::min(s_.size(), static_cast<size_t>(newLength));
  s_.resize(n);
}

// Reserves capacity only; the length and text stay as they are.
void CString::Preallocate(int length) {
  if (length > 0) s_.reserve(static_cast<size_t>(length));
}

BOOL CString::LoadStringW(UINT id) {
  std::wstring text;
  // On failure the old text is kept and FALSE returned.
  if (!mfc_internal::LoadStringFromChain(id, text)) return FALSE;
  s_ = text;
  return TRUE;
}

BOOL CString::LoadStringW(HINSTANCE instance, UINT id) {
  std::wstring text;
  if (!mfc_internal::LoadStringText(instance, id, text)) return FALSE;
  s_ = text;
  return TRUE;
}

CString operator+(const CString& a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, const wchar_t* b) {
  CString r(a);
  r += b;
  return r;
}
// The left operand goes through operator=(const wchar_t*), so a resource id there loads its string
// before b is appended.
CString operator+(const wchar_t* a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, wchar_t b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(wchar_t a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

// Every comparison goes through the case-sensitive Compare, so a null wchar_t* equals an empty
// CString.
bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
bool operator!=(const CString& a, const wchar_t* b) { return a.Compare(b) != 0; }
bool operator!=(const wchar_t* a, const CString& b) { return b.Compare(a) != 0; }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, const wchar_t* b) { return a.Compare(b) < 0; }
// With the operands swapped, the sign of Compare is read the other way round.
bool operator<(const wchar_t* a, const CString& b) { return b.Compare(a) > 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator>(const CString& a, const wchar_t* b) { return a.Compare(b) > 0; }
bool operator>(const wchar_t* a, const CString& b) { return b.Compare(a) < 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

// ---------------------------------------------------------------- CStringArray

CStringArray::~CStringArray() = default;

// The grow-by value is ignored; a negative size empties the array, and added slots are empty
// strings.
void CStringArray::SetSize(INT_PTR size, INT_PTR /*growBy*/) {
  items_.resize(size > 0 ? static_cast<size_t>(size) : 0);
}

const CString& CStringArray::GetAt(INT_PTR index) const {
  static const CString empty;
  // Out of range returns one shared static empty string instead of reading outside the array.
  if (index < 0 || index >= GetSize()) return empty;
  return items_[static_cast<size_t>(index)];
}

void CStringArray::SetAt(INT_PTR index, LPCWSTR text) {
  // Goes through CString::operator=, so a resource id loads its string; an index out of range is
  // ignored.
  if (index >= 0 && index < GetSize()) items_[static_cast<size_t>(index)] = text;
}

void CStringArray::SetAtGrow(INT_PTR index, LPCWSTR text) {
  if (index < 0) return;
  // Grows with empty strings up to index + 1: on a size of 2, SetAtGrow(4, text) gives size 5,
  // with slots 2 and 3 empty.
  if (index >= GetSize()) items_.resize(static_cast<size_t>(index) + 1);
  items_[static_cast<size_t>(index)] = text;
}

CString& CStringArray::ElementAt(INT_PTR index) {
  if (index < 0 || index >= GetSize()) {
    // A caller fault in MFC; hand out a scratch string instead of memory
    // outside the array.
    thread_local CString scratch;
    // Emptied on each bad call, so what one out-of-range call wrote is gone after the next in the
    // same thread.
    scratch.Empty();
    return scratch;
  }
  return items_[static_cast<size_t>(index)];
}

INT_PTR CStringArray::Add(LPCWSTR text) {
  items_.emplace_back(text);
  return GetSize() - 1;
}

INT_PTR CStringArray::Add(const CString& text) {
  items_.push_back(text);
  return GetSize() - 1;
}

INT_PTR CStringArray::Append(const CStringArray& other) {
  // Returns the index of the first appended element, the old size.
  INT_PTR first = GetSize();
  std::vector<CString> copy(other.items_);  // other may be *this
  items_.insert(items_.end(), copy.begin(), copy.end());
  return first;
}

void CStringArray::InsertAt(INT_PTR index, LPCWSTR text, INT_PTR count) {
  if (index < 0 || count <= 0) return;
  CString value(text);
  // An index past the end first pads with empty strings: on a size of 2, InsertAt(4, text, 2) pads
  // to 4 and ends at 6.
  if (index > GetSize()) items_.resize(static_cast<size_t>(index));
  items_.insert(items_.begin() + index, static_cast<size_t>(count), value);
}

void CStringArray::RemoveAt(INT_PTR index, INT_PTR count) {
  if (index < 0 || count <= 0 || index >= GetSize()) return;
  // Count is clipped to the end: on a size of 3, RemoveAt(1, 10) removes elements 1 and 2.
  INT_PTR end = std::min(GetSize(), index + count);
  items_.erase(items_.begin() + index, items_.begin() + end);
}
