// Colours: methods, colour indexes and the standard palette.
#include <gtest/gtest.h>

#include "dbcolor.h"

namespace {

TEST(Color, DefaultIsByLayer) {
  // A default-constructed colour is ByLayer and compares equal to another default one.
  AcCmColor c;
  EXPECT_TRUE(c.isByLayer());
  EXPECT_FALSE(c.isByBlock() || c.isByColor() || c.isByACI());
  EXPECT_EQ(c.colorIndex(), 256);
  EXPECT_EQ(c, AcCmColor());
}

TEST(Color, ColorIndexSelectsTheMethod) {
  struct Case {
    Adesk::UInt16 index;
    Acad::ErrorStatus status;
    AcCmEntityColor::ColorMethod method;
    Adesk::UInt16 reported;
  } cases[] = {
      {0, Acad::eOk, AcCmEntityColor::kByBlock, 0},
      {256, Acad::eOk, AcCmEntityColor::kByLayer, 256},
      {1, Acad::eOk, AcCmEntityColor::kByACI, 1},
      {7, Acad::eOk, AcCmEntityColor::kByACI, 7},
      {255, Acad::eOk, AcCmEntityColor::kByACI, 255},
      {257, Acad::eOk, AcCmEntityColor::kNone, 257},
      {258, Acad::eOutOfRange, AcCmEntityColor::kByACI, 42},  // unchanged
      {65535, Acad::eOutOfRange, AcCmEntityColor::kByACI, 42},
  };
  for (const Case& c : cases) {
    AcCmColor color;
    // Each case starts from index 42, so a refused index shows up as 42 left unchanged.
    color.setColorIndex(42);
    EXPECT_EQ(color.setColorIndex(c.index), c.status) << c.index;
    EXPECT_EQ(color.colorMethod(), c.method) << c.index;
    EXPECT_EQ(color.colorIndex(), c.reported) << c.index;
  }
  AcCmColor c;
  c.setColorIndex(3);
  // The method switches away from an indexed colour without any index being set.
  c.setByLayer();
  EXPECT_TRUE(c.isByLayer());
  c.setByBlock();
  EXPECT_EQ(c.colorIndex(), 0);
}

// Entries of the host's published palette, index then red green blue.
TEST(Color, PaletteMatchesTheStandardColours) {
  struct Entry {
    int index, r, g, b;
  } entries[] = {
      {1, 255, 0, 0},       {2, 255, 255, 0},     {3, 0, 255, 0},       {4, 0, 255, 255},
      {5, 0, 0, 255},       {6, 255, 0, 255},     {7, 255, 255, 255},   {8, 128, 128, 128},
      {9, 192, 192, 192},   {10, 255, 0, 0},      {11, 255, 128, 128},  {12, 166, 0, 0},
      {13, 166, 83, 83},    {16, 77, 0, 0},       {17, 77, 38, 38},     {18, 38, 0, 0},
      {19, 38, 19, 19},     {20, 255, 64, 0},     {21, 255, 159, 128},  {22, 166, 41, 0},
      {40, 255, 191, 0},    {41, 255, 223, 128},  {43, 166, 145, 83},   {48, 38, 29, 0},
      {49, 38, 33, 19},     {60, 191, 255, 0},    {87, 48, 77, 38},     {110, 0, 255, 128},
      {111, 128, 255, 191}, {112, 0, 166, 64},    {113, 83, 166, 124},  {130, 0, 255, 255},
      {150, 0, 128, 255},   {175, 64, 64, 128},   {200, 191, 0, 255},   {211, 255, 128, 255},
      {226, 77, 0, 57},     {240, 255, 0, 64},    {245, 128, 64, 80},   {249, 38, 19, 24},
      {250, 84, 84, 84},    {251, 118, 118, 118}, {252, 152, 152, 152}, {253, 187, 187, 187},
      {254, 221, 221, 221}, {255, 255, 255, 255},
  };
  for (const Entry& e : entries) {
    // The palette is checked both through the static lookup and through the channels an indexed
    // colour reports.
    Adesk::UInt32 rgb = AcCmEntityColor::lookUpRGB(static_cast<Adesk::UInt8>(e.index));
    EXPECT_EQ(rgb, static_cast<Adesk::UInt32>(e.r << 16 | e.g << 8 | e.b)) << e.index;
    AcCmColor c;
    c.setColorIndex(static_cast<Adesk::UInt16>(e.index));
    EXPECT_EQ(c.red(), e.r) << e.index;
    EXPECT_EQ(c.green(), e.g) << e.index;
    EXPECT_EQ(c.blue(), e.b) << e.index;
  }
  // Index 0 lies outside 1..255 and gives 0.
  EXPECT_EQ(AcCmEntityColor::lookUpRGB(0), 0u);
}

TEST(Color, TrueColourReportsTheNearestIndex) {
  struct Case {
    int r, g, b, index;
  } cases[] = {
      {255, 0, 0, 1},     {250, 5, 5, 1},     {0, 166, 64, 112},
      {128, 128, 128, 8}, {255, 255, 255, 7},  // 7 and 255 are both white: the first wins
      {0, 0, 0, 18},                           // black: the darkest red is the first nearest
  };
  for (const Case& c : cases) {
    AcCmColor color;
    // The channels are kept exactly as given; only colorIndex rounds to the palette.
    EXPECT_EQ(color.setRGB(static_cast<Adesk::UInt8>(c.r), static_cast<Adesk::UInt8>(c.g),
                           static_cast<Adesk::UInt8>(c.b)),
              Acad::eOk);
    EXPECT_TRUE(color.isByColor());
    EXPECT_EQ(color.red(), c.r);
    EXPECT_EQ(color.green(), c.g);
    EXPECT_EQ(color.blue(), c.b);
    EXPECT_EQ(color.colorIndex(), c.index) << c.r << " " << c.g << " " << c.b;
  }
}

TEST(Color, EqualityAndPackedValue) {
  AcCmColor a, b;
  a.setRGB(1, 2, 3);
  b.setRGB(1, 2, 3);
  // Equality compares the packed value, including its method byte.
  EXPECT_EQ(a, b);
  // setBlue keeps red and green, so only blue differs.
  b.setBlue(4);
  EXPECT_NE(a, b);
  AcCmColor aci;
  aci.setColorIndex(1);
  AcCmColor red;
  red.setRGB(255, 0, 0);
  EXPECT_NE(aci, red);  // same look, different method
  AcCmColor copy;
  // The packed value from color() round-trips through setColor.
  EXPECT_EQ(copy.setColor(a.color()), Acad::eOk);
  EXPECT_EQ(copy, a);
  // The top byte names no method, so the value is refused.
  EXPECT_EQ(copy.setColor(0x12345678u), Acad::eInvalidInput);
}

}  // namespace
