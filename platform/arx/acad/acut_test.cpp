// acutPrintf on a recording console; result buffers and host strings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "acutads.h"
#include "acutmem.h"
#include "standin/acdb.h"
#include "standin/console.h"

namespace {

TEST(AcutPrintf, FollowsTheTargetsWideFormatRules) {
  standin::TestConsole console;
  standin::ScopedConsole scoped(&console);
  EXPECT_EQ(RTNORM, acutPrintf(L"Created %d lines\n", 12));
  EXPECT_EQ(RTNORM, acutPrintf(L"%s|%S|%c|%5.2f|%x|%I64d", L"wide", "narrow", L'w', 3.14159, 255,
                               static_cast<long long>(1) << 40));
  EXPECT_EQ(L"Created 12 lines\nwide|narrow|w| 3.14|ff|1099511627776", console.Output());
}

TEST(AcutPrintf, NullFormatIsAnErrorAndPrintsNothing) {
  standin::TestConsole console;
  standin::ScopedConsole scoped(&console);
  EXPECT_EQ(RTERROR, acutPrintf(nullptr));
  EXPECT_EQ(L"", console.Output());
}

TEST(ResultBuffers, NewBufferIsZeroedWithTheGivenType) {
  resbuf* rb = acutNewRb(RTSTR);
  ASSERT_NE(nullptr, rb);
  EXPECT_EQ(RTSTR, rb->restype);
  EXPECT_EQ(nullptr, rb->rbnext);
  EXPECT_EQ(nullptr, rb->resval.rstring);
  EXPECT_EQ(RTNORM, acutRelRb(rb));
  EXPECT_EQ(RTNORM, acutRelRb(nullptr));
}

// A chain with strings in several links: the sanitizer build proves that
// acutRelRb frees every link and every string.
TEST(ResultBuffers, BuildListCopiesValuesAndRelRbFreesTheChain) {
  ads_point p = {1.0, 2.0, 3.0};
  ACHAR text[] = L"LINE";
  resbuf* list = acutBuildList(RTDXF0, text, RTSHORT, 7, RTREAL, 2.5, RT3DPOINT, p, RTLONG, 70000,
                               8, L"Layer1", RTSTR, L"", RTLB, RTLE, RTNONE);
  ASSERT_NE(nullptr, list);
  text[0] = L'X';  // the list holds copies
  const resbuf* rb = list;
  EXPECT_EQ(RTDXF0, rb->restype);
  EXPECT_STREQ(L"LINE", rb->resval.rstring);
  rb = rb->rbnext;
  EXPECT_EQ(7, rb->resval.rint);
  rb = rb->rbnext;
  EXPECT_DOUBLE_EQ(2.5, rb->resval.rreal);
  rb = rb->rbnext;
  EXPECT_DOUBLE_EQ(3.0, rb->resval.rpoint[2]);
  rb = rb->rbnext;
  EXPECT_EQ(70000, rb->resval.rlong);
  rb = rb->rbnext;
  EXPECT_EQ(8, rb->restype);
  EXPECT_STREQ(L"Layer1", rb->resval.rstring);
  rb = rb->rbnext;
  EXPECT_STREQ(L"", rb->resval.rstring);
  rb = rb->rbnext;
  EXPECT_EQ(RTLB, rb->restype);
  rb = rb->rbnext;
  EXPECT_EQ(RTLE, rb->restype);
  EXPECT_EQ(nullptr, rb->rbnext);
  acutRelRb(list);
}

TEST(ResultBuffers, BuildListRefusesAnUnknownType) {
  EXPECT_EQ(nullptr, acutBuildList(RTSTR, L"a", 4999, 1, RTNONE));
}

TEST(ResultBuffers, RelRbFreesAStringFromAcutNewString) {
  resbuf* rb = acutNewRb(RTSTR);
  ASSERT_EQ(Acad::eOk, acutNewString(L"owned by the buffer", rb->resval.rstring));
  rb->rbnext = acutNewRb(1);  // DXF group 1 carries a string too
  acutNewString(L"second", rb->rbnext->resval.rstring);
  acutRelRb(rb);
}

TEST(HostStrings, NewStringCopiesAndDelStringFreesAndNulls) {
  ACHAR* s = nullptr;
  EXPECT_EQ(Acad::eOk, acutNewString(L"abc", s));
  ASSERT_NE(nullptr, s);
  EXPECT_STREQ(L"abc", s);
  acutDelString(s);
  EXPECT_EQ(nullptr, s);
  EXPECT_EQ(Acad::eOk, acutNewString(nullptr, s));
  EXPECT_EQ(nullptr, s);
  acutDelString(s);  // null is fine
}

// The host's strings have an allocator of their own: acutDelString refuses
// a block of ::operator new, and (where AddressSanitizer watches) freeing a
// host string with ::operator delete is a bad free.
TEST(HostStringsDeathTest, OnlyAcutDelStringFreesThem) {
  const long long before = standin::LiveHostStrings();
  ACHAR* s = nullptr;
  acutNewString(L"counted", s);
  EXPECT_EQ(standin::LiveHostStrings(), before + 1);
  acutDelString(s);
  EXPECT_EQ(standin::LiveHostStrings(), before);

  ACHAR* foreign = static_cast<ACHAR*>(::operator new(32 * sizeof(ACHAR)));
  foreign[0] = L'\0';
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_DEATH(acutDelString(foreign), "");
  EXPECT_DEATH(
      {
        ACHAR* host = nullptr;
        acutNewString(L"x", host);
        ::operator delete(host);
      },
      "");
#else
  EXPECT_DEATH(acutDelString(foreign), "no string of the host's");
#endif
  ::operator delete(foreign);
}

}  // namespace
