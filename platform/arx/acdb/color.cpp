// Colours and the standard AutoCAD colour palette. The palette is built from
// its rule: indexes 1-9 are named colours, 10-249 are 24 hue groups of ten
// (hue steps of 15 degrees; offsets +0..+8 step the brightness 1, 0.65, 0.5,
// 0.3, 0.15 at full saturation, the odd offset after each at half
// saturation), 250-255 are greys. Index 112 is the one irregular entry.
#include "acdb_internal.h"
#include "dbcolor.h"

namespace {

// Built once by palette(). Indexes 10-249 are worked out from their hue group and offset rather
// than stored; after that loop, index 112 is overwritten and the greys are written.
struct Palette {
  Adesk::UInt32 rgb[256];  // 0x00RRGGBB, index 1..255; [0] unused

  Palette() {
    static const Adesk::UInt32 named[10] = {0,        0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                            0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
    static const Adesk::UInt32 greys[6] = {84, 118, 152, 187, 221, 255};
    rgb[0] = 0;
    // named[0] is never copied. rgb[0] stays 0 and is never returned for an index, since
    // acdbStandinPaletteRgb accepts only 1..255.
    for (int i = 1; i <= 9; ++i) rgb[i] = named[i];
    // Brightness shares as fractions: 1, 13/20, 1/2, 3/10, 3/20.
    static const int bNum[5] = {20, 13, 10, 6, 3};
    for (int i = 10; i <= 249; ++i) {
      // Integer division gives groups 1..24, so hue runs 0..345. For example, index 12 has hue 0
      // and offset 2, and index 20 has hue 15 and offset 0.
      int hue = (i / 10 - 1) * 15;  // degrees
      int offset = i % 10;
      int chan[3];
      for (int c = 0; c < 3; ++c) {
        // Channel share in quarters (0..4): HSV at full saturation, the
        // channel's hue centre at 0 (red), 120 (green), 240 (blue).
        int d = ((hue - c * 120) % 360 + 360) % 360;
        // d is the angular distance from the channel's centre, folded into 0..180. Within 60
        // degrees the channel is full, and from 120 on it is empty. Between them it drops one
        // quarter per 15 degrees: for hue 15, green has d = 105, which gives 1 quarter.
        if (d > 180) d = 360 - d;
        int quarters = d <= 60 ? 4 : (d >= 120 ? 0 : (120 - d) / 15);
        // share = quarters/4 (even offset) or (1 + share)/2 = (4 + q)/8 (odd)
        int sNum = (offset % 2) ? 4 + quarters : 2 * quarters;
        // value = 255 * (bNum/20) * (sNum/8), rounded half up
        long num = 255L * bNum[offset / 2] * sNum;
        long den = 20L * 8L;
        // (2 num + den) / (2 den) is num / den rounded half up. Index 12, red: 255 * 13 * 8 =
        // 26520, and 26520 / 160 = 165.75, giving 166. Index 11, green: 255 * 20 * 4 / 160 =
        // 127.5, giving 128.
        chan[c] = static_cast<int>((2 * num + den) / (2 * den));
      }
      rgb[i] = static_cast<Adesk::UInt32>(chan[0] << 16 | chan[1] << 8 | chan[2]);
    }
    // Written after the loop, so it replaces the value the rule gave.
    rgb[112] = 0x00A640;
    // Multiplying by 0x010101 copies the grey level into all three bytes, e.g. 84 becomes
    // 0x545454.
    for (int i = 0; i < 6; ++i) rgb[250 + i] = greys[i] * 0x010101u;
  }
};

const Palette& palette() {
  // A function-local static is built on the first call, and C++11 makes that initialisation
  // thread-safe.
  static const Palette p;
  return p;
}

constexpr Adesk::UInt32 kMethodShift = 24;

Adesk::UInt32 pack(AcCmEntityColor::ColorMethod m, Adesk::UInt32 value) {
  // The value is masked to 24 bits, so it cannot spill into the method byte.
  return static_cast<Adesk::UInt32>(m) << kMethodShift | (value & 0xFFFFFFu);
}

}  // namespace

Adesk::UInt32 acdbStandinPaletteRgb(int index) {
  // Out-of-range indexes give 0, the same value as black.
  return (index >= 1 && index <= 255) ? palette().rgb[index] : 0;
}

// Delegating first initialises rgbm_, which the kByColor and kByACI cases of setColorMethod read.
AcCmEntityColor::AcCmEntityColor(ColorMethod method) : AcCmEntityColor() { setColorMethod(method); }

AcCmEntityColor::AcCmEntityColor(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue)
    : AcCmEntityColor() {
  setRGB(red, green, blue);
}

Acad::ErrorStatus AcCmEntityColor::setColorMethod(ColorMethod method) {
  switch (method) {
    case kByLayer:
      rgbm_ = pack(method, 256);
      break;
    case kByBlock:
      rgbm_ = pack(method, 0);
      break;
    case kForeground:
      rgbm_ = pack(method, 7);
      break;
    case kNone:
      rgbm_ = pack(method, 257);
      break;
    case kByColor: {
      // The current RGB is read before rgbm_ is replaced. From index 1 this gives the palette's
      // red; from kByLayer it gives 0.
      Adesk::UInt32 rgb = static_cast<Adesk::UInt32>(red()) << 16 |
                          static_cast<Adesk::UInt32>(green()) << 8 | blue();
      rgbm_ = pack(method, rgb);
      break;
    }
    case kByACI: {
      // The current method decides the index. kByLayer reports 256, which is outside 1..255, so
      // the result falls back to 7.
      Adesk::Int16 index = colorIndex();
      rgbm_ = pack(method, (index >= 1 && index <= 255) ? static_cast<Adesk::UInt32>(index) : 7u);
      break;
    }
    case kByPen:
    case kLayerOff:
    case kLayerFrozen:
      // The low 16 bits of the previous value are kept under the new method.
      rgbm_ = pack(method, rgbm_ & 0xFFFFu);
      break;
    default:
      return Acad::eInvalidInput;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcCmEntityColor::setColor(Adesk::UInt32 rgbm) {
  Adesk::UInt32 method = rgbm >> kMethodShift;
  // The top byte must lie between kByLayer and kNone in enum order; otherwise rgbm_ is left
  // unchanged.
  if (method < kByLayer || method > kNone) return Acad::eInvalidInput;
  rgbm_ = rgbm;
  return Acad::eOk;
}

Acad::ErrorStatus AcCmEntityColor::setColorIndex(Adesk::Int16 colorIndex) {
  if (colorIndex == 0) {
    rgbm_ = pack(kByBlock, 0);
  } else if (colorIndex == 256) {
    rgbm_ = pack(kByLayer, 256);
  } else if (colorIndex == 257) {
    rgbm_ = pack(kNone, 257);
  } else if (colorIndex >= 1 && colorIndex <= 255) {
    rgbm_ = pack(kByACI, static_cast<Adesk::UInt32>(colorIndex));
  } else {
    // Negative and out-of-range indexes leave rgbm_ unchanged.
    return Acad::eOutOfRange;
  }
  return Acad::eOk;
}

Adesk::Int16 AcCmEntityColor::colorIndex() const {
  switch (colorMethod()) {
    case kByLayer:
      return 256;
    case kByBlock:
      return 0;
    case kForeground:
      return 7;
    case kNone:
      return 257;
    case kByColor:
      // A true colour reports the nearest palette index, not an exact match.
      return lookUpACI(red(), green(), blue());
    default:
      // For kByACI, kByPen, kLayerOff and kLayerFrozen, this is the stored low 16 bits.
      return static_cast<Adesk::Int16>(rgbm_ & 0xFFFFu);
  }
}

Acad::ErrorStatus AcCmEntityColor::setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) {
  rgbm_ = pack(kByColor, static_cast<Adesk::UInt32>(red) << 16 |
                             static_cast<Adesk::UInt32>(green) << 8 | blue);
  return Acad::eOk;
}

// setRGB always switches to kByColor, starting from the current channels; for an indexed colour
// these are the palette's.
Acad::ErrorStatus AcCmEntityColor::setRed(Adesk::UInt8 red) { return setRGB(red, green(), blue()); }
Acad::ErrorStatus AcCmEntityColor::setGreen(Adesk::UInt8 green) {
  return setRGB(red(), green, blue());
}
Acad::ErrorStatus AcCmEntityColor::setBlue(Adesk::UInt8 blue) {
  return setRGB(red(), green(), blue);
}

namespace {
// Only these three methods carry an RGB value; every other method gives black.
Adesk::UInt32 rgbOf(const AcCmEntityColor& c) {
  switch (c.colorMethod()) {
    case AcCmEntityColor::kByColor:
      return c.color() & 0xFFFFFFu;
    case AcCmEntityColor::kByACI:
    case AcCmEntityColor::kForeground:
      return acdbStandinPaletteRgb(c.colorIndex());
    default:
      return 0;
  }
}
}  // namespace

Adesk::UInt8 AcCmEntityColor::red() const { return static_cast<Adesk::UInt8>(rgbOf(*this) >> 16); }
Adesk::UInt8 AcCmEntityColor::green() const { return static_cast<Adesk::UInt8>(rgbOf(*this) >> 8); }
Adesk::UInt8 AcCmEntityColor::blue() const { return static_cast<Adesk::UInt8>(rgbOf(*this)); }

Adesk::UInt32 AcCmEntityColor::lookUpRGB(Adesk::UInt8 colorIndex) {
  return acdbStandinPaletteRgb(colorIndex);
}

Adesk::UInt8 AcCmEntityColor::lookUpACI(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) {
  const Palette& p = palette();
  int best = 1;
  // A value of -1 means no candidate yet. The strict < keeps the first of equal distances, so
  // white gives 7, not 255. The largest distance, 3 * 255^2, fits in a long.
  long bestDist = -1;
  for (int i = 1; i <= 255; ++i) {
    long dr = static_cast<long>(p.rgb[i] >> 16 & 0xFF) - red;
    long dg = static_cast<long>(p.rgb[i] >> 8 & 0xFF) - green;
    long db = static_cast<long>(p.rgb[i] & 0xFF) - blue;
    long dist = dr * dr + dg * dg + db * db;
    if (bestDist < 0 || dist < bestDist) {
      bestDist = dist;
      best = i;
    }
  }
  return static_cast<Adesk::UInt8>(best);
}

Acad::ErrorStatus AcCmColor::setColorIndex(Adesk::UInt16 colorIndex) {
  // Values above 257 are refused before the narrowing cast to Int16.
  if (colorIndex > 257) return Acad::eOutOfRange;
  return color_.setColorIndex(static_cast<Adesk::Int16>(colorIndex));
}
