// Tests of ON_SimpleArray and ON_ClassArray.
#include <gtest/gtest.h>

#include <string>

#include "opennurbs.h"

namespace {

// Each reallocation must at least double the capacity. That keeps 100000 appends within 20
// reallocations, because 2^17 already exceeds 100000.
TEST(SimpleArrayTest, AppendGrowsGeometrically) {
  ON_SimpleArray<int> a;
  int reallocations = 0;
  // If the initial capacity is 0, the first growth passes the doubling check whatever size it
  // picks.
  int last_capacity = a.Capacity();
  for (int i = 0; i < 100000; ++i) {
    a.Append(i);
    if (a.Capacity() != last_capacity) {
      ++reallocations;
      EXPECT_GE(a.Capacity(), 2 * last_capacity) << "at count " << a.Count();
      last_capacity = a.Capacity();
    }
  }
  EXPECT_EQ(a.Count(), 100000);
  EXPECT_LE(reallocations, 20);
  for (int i = 0; i < a.Count(); ++i) ASSERT_EQ(a[i], i);
}

// Forty appends cross several regrowths. Append takes a reference into the buffer being replaced,
// so the value must be copied before the old buffer is freed.
TEST(SimpleArrayTest, AppendOwnElementSurvivesReallocation) {
  ON_SimpleArray<ON_3dPoint> a;
  a.Append(ON_3dPoint(1, 2, 3));
  for (int i = 0; i < 40; ++i) a.Append(a[0]);  // x lives in the buffer that moves
  for (int i = 0; i < a.Count(); ++i) ASSERT_EQ(a[i], ON_3dPoint(1, 2, 3)) << i;
}

// Insert at index Count() appends. Indices below 0 or above Count() are ignored. Remove() with no
// argument removes the last element.
TEST(SimpleArrayTest, EditsKeepOrderAndIgnoreBadIndices) {
  ON_SimpleArray<int> a(2);
  EXPECT_EQ(a.Capacity(), 2);
  EXPECT_EQ(a.First(), nullptr);
  EXPECT_EQ(a.Last(), nullptr);
  const int values[] = {10, 20, 30};
  a.Append(3, values);
  a.Insert(0, 5);   // 5 10 20 30
  a.Insert(4, 40);  // 5 10 20 30 40
  a.Insert(2, 15);  // 5 10 15 20 30 40
  a.Insert(-1, 99);
  // The count is 6 at this point, so index 7 is past the end and the insert is ignored.
  a.Insert(7, 99);
  a.Remove(1);  // 5 15 20 30 40
  a.Remove();   // 5 15 20 30
  // The count is 4 here, so Remove(4) is out of range and changes nothing.
  a.Remove(4);
  a.Remove(-1);
  const int expected[] = {5, 15, 20, 30};
  ASSERT_EQ(a.Count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i], expected[i]);
  EXPECT_EQ(*a.First(), 5);
  EXPECT_EQ(*a.Last(), 30);
  // At hands back a pointer into the same storage that Array exposes.
  EXPECT_EQ(a.At(3), a.Array() + 3);
  EXPECT_EQ(a.At(4), nullptr);
  EXPECT_EQ(a.At(-1), nullptr);

  a.AppendNew() = 7;
  EXPECT_EQ(a.Count(), 5);
  EXPECT_EQ(a[4], 7);
}

// SetCount zero-fills new elements. SetCapacity below the count truncates. Empty keeps the
// storage, and Destroy frees it.
TEST(SimpleArrayTest, CountCapacityEmptyDestroy) {
  ON_SimpleArray<int> a;
  a.Reserve(50);
  EXPECT_GE(a.Capacity(), 50);
  EXPECT_EQ(a.Count(), 0);
  a.SetCount(10);  // new elements are zero
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a[i], 0);
  a[9] = 9;
  a.SetCount(-1);  // ignored
  EXPECT_EQ(a.Count(), 10);
  a.SetCapacity(5);  // drops the tail
  EXPECT_EQ(a.Count(), 5);
  EXPECT_EQ(a.Capacity(), 5);
  a.SetCount(8);  // regrown elements are zero again
  EXPECT_EQ(a[7], 0);
  a.Empty();
  EXPECT_EQ(a.Count(), 0);
  EXPECT_GE(a.Capacity(), 8);
  a.Destroy();
  EXPECT_EQ(a.Capacity(), 0);
  EXPECT_EQ(a.Array(), nullptr);
  EXPECT_EQ(a.AppendNew(), 0);  // AppendNew zero-fills
}

TEST(SimpleArrayTest, CopyAndMove) {
  ON_SimpleArray<int> a;
  for (int i = 0; i < 10; ++i) a.Append(i);
  ON_SimpleArray<int> b(a);
  b[0] = 100;
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(b.Count(), 10);
  ON_SimpleArray<int> c;
  c.Append(1);
  c = a;
  EXPECT_EQ(c.Count(), 10);
  EXPECT_EQ(c[9], 9);
  const int* buffer = a.Array();
  ON_SimpleArray<int> d(std::move(a));
  // The same buffer pointer shows that the move took a's storage instead of copying it.
  EXPECT_EQ(d.Array(), buffer);
  EXPECT_EQ(a.Count(), 0);  // NOLINT(bugprone-use-after-move): moved-from state is defined
  c = std::move(d);
  EXPECT_EQ(c.Array(), buffer);
}

// Counts constructions and destructions so that every element is seen to be
// constructed once and destroyed once.
struct Tracked {
  static int constructed;
  static int destroyed;
  // The number of Tracked objects alive now. Assignment is not counted because it creates no
  // object.
  static int live() { return constructed - destroyed; }
  std::string text;
  Tracked() { ++constructed; }
  explicit Tracked(std::string t) : text(std::move(t)) { ++constructed; }
  Tracked(const Tracked& o) : text(o.text) { ++constructed; }
  // A move also constructs a new object that must later be destroyed, so moves count like copies.
  Tracked(Tracked&& o) noexcept : text(std::move(o.text)) { ++constructed; }
  Tracked& operator=(const Tracked&) = default;
  Tracked& operator=(Tracked&&) = default;
  ~Tracked() { ++destroyed; }
};
int Tracked::constructed = 0;
int Tracked::destroyed = 0;

class ClassArrayTest : public ::testing::Test {
 protected:
  // The counters are static and shared by every test, so they start from zero for each one.
  void SetUp() override { Tracked::constructed = Tracked::destroyed = 0; }
  // Runs after the test body's locals are gone, so any element still counted was leaked or
  // destroyed an unequal number of times.
  void TearDown() override {
    EXPECT_EQ(Tracked::live(), 0) << "an element leaked or was destroyed twice";
  }
};

// Reserve must construct nothing. SetCount, Remove and Empty must construct or destroy exactly the
// elements that enter or leave the count.
TEST_F(ClassArrayTest, OnlyLiveElementsAreConstructed) {
  ON_ClassArray<Tracked> a;
  a.Reserve(100);
  EXPECT_EQ(Tracked::live(), 0);  // spare capacity holds no objects
  Tracked& t = a.AppendNew();
  EXPECT_EQ(&t, &a[0]);
  EXPECT_EQ(Tracked::constructed, 1);
  a.SetCount(10);
  EXPECT_EQ(Tracked::live(), 10);
  a.SetCount(3);
  EXPECT_EQ(Tracked::live(), 3);
  a.Remove(0);
  EXPECT_EQ(Tracked::live(), 2);
  a.Empty();
  EXPECT_EQ(Tracked::live(), 0);
  EXPECT_GE(a.Capacity(), 100);
}

TEST_F(ClassArrayTest, GrowthMovesElementsIntact) {
  {
    ON_ClassArray<Tracked> a;
    for (int i = 0; i < 1000; ++i) a.Append(Tracked(std::to_string(i)));
    // The temporaries passed to Append are already destroyed, so exactly the stored elements
    // remain.
    EXPECT_EQ(Tracked::live(), 1000);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(a[i].text, std::to_string(i));
    for (int i = 0; i < 10; ++i) a.Append(a[0]);  // own element, across a regrowth
    EXPECT_EQ(a[1009].text, "0");
  }
}

TEST_F(ClassArrayTest, InsertRemoveKeepOrder) {
  ON_ClassArray<Tracked> a;
  a.Append(Tracked("b"));
  a.Append(Tracked("d"));
  a.Insert(0, Tracked("a"));
  a.Insert(2, Tracked("c"));
  a.Insert(4, Tracked("e"));
  a.Insert(9, Tracked("x"));  // ignored
  std::string joined;
  for (int i = 0; i < a.Count(); ++i) joined += a[i].text;
  EXPECT_EQ(joined, "abcde");
  a.Remove(1);
  // After Remove(1) drops "b", the list is a c d e, and Remove() drops "e".
  a.Remove();
  joined.clear();
  for (int i = 0; i < a.Count(); ++i) joined += a[i].text;
  EXPECT_EQ(joined, "acd");
  EXPECT_EQ(Tracked::live(), 3);
  EXPECT_EQ(a.At(3), nullptr);
  EXPECT_EQ(a.Last()->text, "d");
}

// Live counts traced: a and its copy b make 4. c = a destroys "old" and copies 2, making 6. Moving
// c into d changes nothing. d = move(b) destroys d's 2, leaving 4. d.Destroy removes b's 2,
// leaving a's 2, which go when the test ends.
TEST_F(ClassArrayTest, CopyIsDeepAndMoveStealsBuffer) {
  ON_ClassArray<Tracked> a;
  a.Append(Tracked("one"));
  a.Append(Tracked("two"));
  ON_ClassArray<Tracked> b(a);
  b[0].text = "changed";
  EXPECT_EQ(a[0].text, "one");
  EXPECT_EQ(Tracked::live(), 4);
  ON_ClassArray<Tracked> c;
  c.Append(Tracked("old"));
  c = a;
  EXPECT_EQ(c.Count(), 2);
  EXPECT_EQ(c[1].text, "two");
  EXPECT_EQ(Tracked::live(), 6);
  ON_ClassArray<Tracked> d(std::move(c));
  EXPECT_EQ(Tracked::live(), 6);
  d = std::move(b);  // d's old elements are destroyed
  EXPECT_EQ(Tracked::live(), 4);
  EXPECT_EQ(d[0].text, "changed");
  d.Destroy();
  EXPECT_EQ(d.Capacity(), 0);
  EXPECT_EQ(Tracked::live(), 2);
}

}  // namespace
