// Windows-rule formatting, CString and CStringArray.
#include <afx.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <standin/format.h>
#include <standin/utf8.h>

namespace {

// Pairs the expected text with a result computed while the array is built, so every Format call
// runs before the loop compares anything.
struct FormatCase {
  const wchar_t* expected;
  std::wstring actual;
};

// In a wide format, %s and %c take wide arguments and %S and %C take narrow ones; the h, l and w
// modifiers fix the width whatever the case of the letter.
TEST(FormatTest, ConversionsFollowTheWindowsWideRules) {
  const wchar_t wideText[] = L"wide";
  const char narrowText[] = "narrow";
  // Worked cases: -42 under %u is 4294967296 - 42 = 4294967254; %hhd of 255 wraps to a signed
  // char, giving -1; [%5.3d] of 7 pads the digits to "007" by precision, then to 5 by width; %p
  // prints 16 zero-padded hex digits; the %Id value needs more than 32 bits, so that case relies
  // on a 64-bit INT_PTR.
  const FormatCase cases[] = {
      {L"wide", standin::Format(L"%s", wideText)},
      {L"narrow", standin::Format(L"%S", narrowText)},
      {L"narrow|wide", standin::Format(L"%hs|%ls", narrowText, wideText)},
      {L"wide|narrow", standin::Format(L"%ws|%hS", wideText, narrowText)},
      {L"x|y|z", standin::Format(L"%c|%C|%lc", L'x', 'y', L'z')},
      {L"(null)", standin::Format(L"%s", static_cast<const wchar_t*>(nullptr))},
      {L"[  abc][abc  ][ab]", standin::Format(L"[%5s][%-5s][%.2s]", L"abc", L"abc", L"abc")},
      {L"[   na]", standin::Format(L"[%5.2S]", "narrow")},
      {L"[    x]", standin::Format(L"[%*s]", 5, L"x")},
      {L"[x    ]", standin::Format(L"[%*s]", -5, L"x")},
      {L"[ab]", standin::Format(L"[%.*s]", 2, L"abcdef")},
      {L"-42 42 4294967254", standin::Format(L"%d %i %u", -42, 42, -42)},
      {L"ff FF 17 0x1f", standin::Format(L"%x %X %o %#x", 255, 255, 15, 31)},
      {L"[00042][42   ][+42][ 42]", standin::Format(L"[%05d][%-5d][%+d][% d]", 42, 42, 42, 42)},
      {L"[  007]", standin::Format(L"[%5.3d]", 7)},
      {L"-1 65535 -1", standin::Format(L"%hd %hu %hhd", -1, 65535, 255)},
      {L"-5 7", standin::Format(L"%ld %lu", static_cast<LONG>(-5), static_cast<DWORD>(7))},
      {L"9223372036854775807 -9223372036854775808",
       standin::Format(L"%I64d %lld", LLONG_MAX, LLONG_MIN)},
      {L"18446744073709551615 ffffffffffffffff",
       standin::Format(L"%I64u %llx", ULLONG_MAX, ULLONG_MAX)},
      {L"12345678901", standin::Format(L"%Id", static_cast<INT_PTR>(12345678901LL))},
      {L"3.141593 3.14 3.1e+00 2.5E-07 0.5 1e+20",
       standin::Format(L"%f %.2f %.1e %.1E %g %g", 3.14159265, 3.14159265, 3.14159265, 2.5e-7, 0.5,
                       1e20)},
      {L"[   3.1]", standin::Format(L"[%*.*f]", 6, 1, 3.14159)},
      {L"0000000000001234", standin::Format(L"%p", reinterpret_cast<void*>(0x1234))},
      {L"100% sure %", standin::Format(L"%d%% sure %%", 100)},
      {L"Tessimo for AutoCAD 2008 version 1.0",
       standin::Format(L"%s %s version %d.%d", L"Tessimo for", L"AutoCAD 2008", 1, 0)},
      {L"/a/b/Tessimo.chm", standin::Format(L"%s%sTessimo.chm", L"", L"/a/b/")},
      {L"%y %", standin::Format(L"%y %")},  // unknown conversion and a dangling '%' are copied
      {L"", standin::Format(L"%n", static_cast<int*>(nullptr))},  // %n stores nothing
      {L"caf\u00e9", standin::Format(L"%S", "caf\xc3\xa9")},      // narrow text is UTF-8
  };
  // Wrapping the expected pointer in std::wstring makes EXPECT_EQ compare the contents, not the
  // addresses.
  for (const FormatCase& c : cases) EXPECT_EQ(std::wstring(c.expected), c.actual);
}

// The text is 100001 characters, and the angle brackets make 100003, so the 'z' sits just before
// the closing '>'.
TEST(FormatTest, OutputOfAnyLengthIsComplete) {
  std::wstring longText(100000, L'a');
  longText += L"z";
  std::wstring out = standin::Format(L"<%s>", longText.c_str());
  ASSERT_EQ(longText.size() + 2, out.size());
  EXPECT_EQ(L'z', out[out.size() - 2]);

  // A huge width is clamped rather than allocating without bound.
  EXPECT_EQ(1000000u, standin::Format(L"%99999999d", 1).size());
  // 1000002 is "1." plus one million zeros, so precision is clamped to the same million as the
  // width above.
  EXPECT_EQ(1000002u, standin::Format(L"%.99999999f", 1.0).size());  // "1." and the digits
  // A float wider than any small buffer.
  EXPECT_EQ(309u, standin::Format(L"%.0f", 1e308).size());
}

// A null format yields an empty string instead of being read.
TEST(FormatTest, NullFormatGivesEmptyText) { EXPECT_EQ(L"", standin::Format(nullptr)); }

// swprintf_s here takes the size 8 from the array type: "hello" plus its terminator fits, while
// the 13-character text gives -1 and leaves the buffer empty.
TEST(FormatTest, SwprintfSNeverOverflows) {
  wchar_t small[8];
  EXPECT_EQ(5, swprintf_s(small, L"%s", L"hello"));
  EXPECT_STREQ(L"hello", small);
  EXPECT_EQ(-1, swprintf_s(small, L"%s", L"too long text"));
  EXPECT_STREQ(L"", small);
  // With _TRUNCATE, the 9 digits are cut to 7 plus a terminator, and -1 still reports the
  // truncation.
  EXPECT_EQ(-1, _snwprintf_s(small, 8, _TRUNCATE, L"%d", 123456789));
  EXPECT_STREQ(L"1234567", small);
  // The overload with an explicit count, as callers with a pointer buffer use it.
  wchar_t caption[256];
  swprintf_s(caption, 256, L"%s %s version %d.%d", L"Tessimo for", L"AutoCAD ????", 1, 0);
  EXPECT_STREQ(L"Tessimo for AutoCAD ???? version 1.0", caption);
}

TEST(Utf8Test, RoundTripAndInvalidBytes) {
  // Covers one, two and three byte sequences and a character outside the Basic Multilingual Plane.
  std::wstring text = L"a\u00e9\u263a\U0001F600";
  EXPECT_EQ(text, standin::FromUtf8(standin::ToUtf8(text)));
  // Bytes that are no UTF-8 (invalid or cut short) come back as they were.
  const std::string bytes("caf\xe9\xff\xc3");
  // Each byte b that does not decode becomes 0xDC00 + b: 0xE9 is followed by 0xFF, which is no
  // continuation byte, and 0xC3 is cut short at the end.
  EXPECT_EQ((std::wstring{L'c', L'a', L'f', 0xDCE9, 0xDCFF, 0xDCC3}), standin::FromUtf8(bytes));
  // The mapping back turns those units into the same bytes again.
  EXPECT_EQ(bytes, standin::ToUtf8(standin::FromUtf8(bytes)));
}

TEST(CStringTest, ConstructionAndConversion) {
  EXPECT_EQ(L"abc", CString(L"abc"));
  // The bytes C3 A9 decode as UTF-8 to a single é.
  EXPECT_EQ(L"caf\u00e9", CString("caf\xc3\xa9"));
  EXPECT_EQ(L"xxx", CString(L'x', 3));
  EXPECT_EQ(L"ab", CString(L"abcdef", 2));
  EXPECT_TRUE(CString(static_cast<const wchar_t*>(nullptr)).IsEmpty());
  CString s = L"text";
  EXPECT_STREQ(L"text", static_cast<LPCWSTR>(s));
  EXPECT_STREQ(L"text", s.GetString());
  EXPECT_EQ(4, s.GetLength());
  EXPECT_EQ(L'e', s.GetAt(1));
  // Past the end, GetAt gives 0 instead of reading outside the text.
  EXPECT_EQ(L'\0', s.GetAt(99));
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringTest, ConcatenationAndComparison) {
  CString a = L"abc";
  // Uses CString + wchar_t*, then CString + wchar_t.
  CString b = a + L"def" + L'!';
  EXPECT_EQ(L"abcdef!", b);
  EXPECT_EQ(L"xabc", L"x" + a);
  a += L"-";
  a += CString(L"z");
  a += "n";
  EXPECT_EQ(L"abc-zn", a);
  EXPECT_TRUE(CString(L"a") < CString(L"b"));
  EXPECT_TRUE(CString(L"a") != L"b");
  EXPECT_EQ(0, CString(L"MiXeD").CompareNoCase(L"mixed"));
  EXPECT_GT(CString(L"b").Compare(L"a"), 0);
  // Compare goes by character code: 'A' (0x41) is below 'a' (0x61).
  EXPECT_LT(CString(L"A").Compare(L"a"), 0);
}

TEST(CStringTest, FormatAndAppendFormat) {
  CString s;
  s.Format(L"%s%sTessimo.mnu", L"C:", L"\\Apps\\");
  EXPECT_EQ(L"C:\\Apps\\Tessimo.mnu", s);
  s.AppendFormat(L" %d", 7);
  EXPECT_EQ(L"C:\\Apps\\Tessimo.mnu 7", s);
  // The text being formatted may be an argument of its own Format.
  s = L"abc";
  // s is both the target and an argument, so the result has to be complete before s is
  // overwritten.
  s.Format(L"[%s]", s.GetString());
  EXPECT_EQ(L"[abc]", s);
}

TEST(CStringTest, ExtractionSearchAndChange) {
  CString s = L"  Hello, World  ";
  // After trimming, the text has 12 characters and 'W' is at index 7.
  s.Trim();
  EXPECT_EQ(L"Hello, World", s);
  EXPECT_EQ(L"Hello", s.Left(5));
  EXPECT_EQ(L"World", s.Right(5));
  EXPECT_EQ(L"World", s.Mid(7));
  EXPECT_EQ(L"Wo", s.Mid(7, 2));
  // Positions and counts past the end or below zero are clamped, never faulted.
  EXPECT_EQ(L"", s.Mid(50, 2));
  EXPECT_EQ(L"Hello, World", s.Left(100));
  EXPECT_EQ(L"", s.Left(-1));
  EXPECT_EQ(4, s.Find(L'o'));
  // Starting at 5 skips the 'o' of "Hello" and finds the one in "World".
  EXPECT_EQ(8, s.Find(L'o', 5));
  EXPECT_EQ(7, s.Find(L"World"));
  EXPECT_EQ(-1, s.Find(L"xyz"));
  EXPECT_EQ(-1, s.Find(L'o', 100));
  EXPECT_EQ(8, s.ReverseFind(L'o'));
  EXPECT_EQ(5, s.FindOneOf(L",!"));
  // Returns the number of changes: two 'l' in "Hello" and one in "World".
  EXPECT_EQ(3, s.Replace(L'l', L'L'));
  EXPECT_EQ(L"HeLLo, WorLd", s);
  EXPECT_EQ(1, s.Replace(L"LL", L"l"));
  EXPECT_EQ(L"Helo, WorLd", s);
  s.MakeUpper();
  EXPECT_EQ(L"HELO, WORLD", s);
  s.MakeLower();
  EXPECT_EQ(L"helo, world", s);
  CString t = L"xxabcxx";
  t.TrimLeft(L'x');
  EXPECT_EQ(L"abcxx", t);
  t.TrimRight(L"x");
  EXPECT_EQ(L"abc", t);
  // Insert gives "a--bc", and Delete(0, 1) then drops the 'a'.
  t.Insert(1, L"--");
  t.Delete(0, 1);
  EXPECT_EQ(L"--bc", t);
  EXPECT_EQ(2, t.Remove(L'-'));
  int pos = 0;
  CString list = L"a;b;;c";
  // Empty tokens between ";;" are skipped; once no token is left, Tokenize returns empty and sets
  // pos to -1.
  EXPECT_EQ(L"a", list.Tokenize(L";", pos));
  EXPECT_EQ(L"b", list.Tokenize(L";", pos));
  EXPECT_EQ(L"c", list.Tokenize(L";", pos));
  EXPECT_EQ(L"", list.Tokenize(L";", pos));
  EXPECT_EQ(-1, pos);
}

TEST(CStringTest, GetBufferAndReleaseBuffer) {
  CString s = L"ab";
  // The buffer has room for MAX_PATH characters, and ReleaseBuffer() takes the length up to the
  // first zero.
  wchar_t* p = s.GetBuffer(MAX_PATH);
  wcscpy_s(p, MAX_PATH, L"/some/longer/path");
  s.ReleaseBuffer();
  EXPECT_EQ(L"/some/longer/path", s);
  p = s.GetBuffer();
  p[5] = L'\0';
  s.ReleaseBuffer();
  EXPECT_EQ(L"/some", s);
  // The length is set to 3 ("/so"), and ReleaseBuffer(2) then keeps only "/s".
  s.GetBufferSetLength(3);
  s.ReleaseBuffer(2);
  EXPECT_EQ(L"/s", s);
}

TEST(CStringArrayTest, AddAccessAndRemove) {
  CStringArray a;
  EXPECT_TRUE(a.IsEmpty());
  // Add returns the index of the new element.
  EXPECT_EQ(0, a.Add(L"one"));
  EXPECT_EQ(1, a.Add(CString(L"two")));
  EXPECT_EQ(2, a.GetSize());
  EXPECT_EQ(2, a.GetCount());
  EXPECT_EQ(L"two", a[1]);
  a.SetAt(0, L"uno");
  EXPECT_EQ(L"uno", a.GetAt(0));
  a[1] = L"dos";
  EXPECT_EQ(L"dos", a.GetAt(1));
  // "dos" moves to index 2; after RemoveAt(0), the array is mid, dos.
  a.InsertAt(1, L"mid");
  EXPECT_EQ(L"mid", a[1]);
  a.RemoveAt(0);
  EXPECT_EQ(L"mid", a[0]);
  // Out-of-range access is harmless.
  EXPECT_TRUE(a.GetAt(10).IsEmpty());
  // Setting past the end is ignored, so the size stays 2.
  a.SetAt(10, L"ignored");
  EXPECT_EQ(2, a.GetSize());
  // Appending the array to itself doubles it from 2 to 4.
  a.Append(a);
  EXPECT_EQ(4, a.GetSize());
  a.RemoveAll();
  EXPECT_EQ(0, a.GetSize());
}

}  // namespace
