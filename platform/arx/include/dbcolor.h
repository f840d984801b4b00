// AcCmEntityColor and AcCmColor: a colour by layer, by block, by AutoCAD
// colour index (ACI 1..255) or by true colour (red, green, blue).
// A default-constructed colour is ByLayer.
//
// Packed value (color()/setColor()): colour method in bits 24-31; for a true
// colour red in bits 16-23, green 8-15, blue 0-7; for the other methods the
// colour index in bits 0-15.
#ifndef ARX_DBCOLOR_H_
#define ARX_DBCOLOR_H_

#include "acadstrc.h"
#include "adesk.h"

class AcCmEntityColor {
 public:
  enum ColorMethod {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kByPen = 0xC4,
    kForeground = 0xC5,
    kLayerOff = 0xC6,
    kLayerFrozen = 0xC7,
    kNone = 0xC8
  };
  enum ACIcolorMethod {
    kACIbyBlock = 0,
    kACIforeground = 7,
    kACIbyLayer = 256,
    kACIclear = 0,
    kACIstandard = 7,
    kACImaxVal = 255,
    kACInone = 257
  };

  AcCmEntityColor() : rgbm_(static_cast<Adesk::UInt32>(kByLayer) << 24 | 256u) {}
  explicit AcCmEntityColor(ColorMethod method);
  AcCmEntityColor(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);

  ColorMethod colorMethod() const { return static_cast<ColorMethod>(rgbm_ >> 24); }
  Acad::ErrorStatus setColorMethod(ColorMethod method);
  bool isByColor() const { return colorMethod() == kByColor; }
  bool isByLayer() const { return colorMethod() == kByLayer; }
  bool isByBlock() const { return colorMethod() == kByBlock; }
  bool isByACI() const { return colorMethod() == kByACI; }
  bool isForeground() const { return colorMethod() == kForeground; }
  bool isNone() const { return colorMethod() == kNone; }

  // The packed value (see the top of the file).
  Adesk::UInt32 color() const { return rgbm_; }
  Acad::ErrorStatus setColor(Adesk::UInt32 rgbm);

  // 0..256 (0 ByBlock, 256 ByLayer, 1..255 ACI), 257 for none. Other values
  // give eOutOfRange and change nothing.
  Acad::ErrorStatus setColorIndex(Adesk::Int16 colorIndex);
  // The colour index: 0 ByBlock, 256 ByLayer, 7 foreground, 257 none, the
  // index of an ACI colour, and for a true colour the nearest index of the
  // standard palette (1..255).
  Adesk::Int16 colorIndex() const;

  Acad::ErrorStatus setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);
  Acad::ErrorStatus setRed(Adesk::UInt8 red);
  Acad::ErrorStatus setGreen(Adesk::UInt8 green);
  Acad::ErrorStatus setBlue(Adesk::UInt8 blue);
  // Channels: of a true colour its own, of an ACI colour (and foreground,
  // index 7) the standard palette's; 0 for ByLayer, ByBlock and none.
  Adesk::UInt8 red() const;
  Adesk::UInt8 green() const;
  Adesk::UInt8 blue() const;

  bool operator==(const AcCmEntityColor& c) const { return rgbm_ == c.rgbm_; }
  bool operator!=(const AcCmEntityColor& c) const { return rgbm_ != c.rgbm_; }

  // The standard palette colour of an index 1..255 as 0x00RRGGBB (index 0
  // or out of range gives 0).
  static Adesk::UInt32 lookUpRGB(Adesk::UInt8 colorIndex);
  // The palette index 1..255 nearest to the colour (first of equals).
  static Adesk::UInt8 lookUpACI(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);

 private:
  Adesk::UInt32 rgbm_;
};

class AcCmColor {
 public:
  AcCmColor() {}

  AcCmEntityColor::ColorMethod colorMethod() const { return color_.colorMethod(); }
  Acad::ErrorStatus setColorMethod(AcCmEntityColor::ColorMethod method) {
    return color_.setColorMethod(method);
  }
  bool isByColor() const { return color_.isByColor(); }
  bool isByLayer() const { return color_.isByLayer(); }
  bool isByBlock() const { return color_.isByBlock(); }
  bool isByACI() const { return color_.isByACI(); }
  bool isForeground() const { return color_.isForeground(); }
  bool isNone() const { return color_.isNone(); }

  Adesk::UInt32 color() const { return color_.color(); }
  Acad::ErrorStatus setColor(Adesk::UInt32 rgbm) { return color_.setColor(rgbm); }
  // True colour from three bytes.
  Acad::ErrorStatus setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) {
    return color_.setRGB(red, green, blue);
  }
  Acad::ErrorStatus setRed(Adesk::UInt8 red) { return color_.setRed(red); }
  Acad::ErrorStatus setGreen(Adesk::UInt8 green) { return color_.setGreen(green); }
  Acad::ErrorStatus setBlue(Adesk::UInt8 blue) { return color_.setBlue(blue); }
  Adesk::UInt8 red() const { return color_.red(); }
  Adesk::UInt8 green() const { return color_.green(); }
  Adesk::UInt8 blue() const { return color_.blue(); }

  // 0 = ByBlock, 256 = ByLayer, 1..255 = ACI, 257 = none; others give
  // eOutOfRange and change nothing.
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 colorIndex);
  Adesk::UInt16 colorIndex() const { return static_cast<Adesk::UInt16>(color_.colorIndex()); }
  Acad::ErrorStatus setByLayer() { return color_.setColorMethod(AcCmEntityColor::kByLayer); }
  Acad::ErrorStatus setByBlock() { return color_.setColorMethod(AcCmEntityColor::kByBlock); }
  Acad::ErrorStatus setForeground() { return color_.setColorMethod(AcCmEntityColor::kForeground); }
  Acad::ErrorStatus setNone() { return color_.setColorMethod(AcCmEntityColor::kNone); }

  const AcCmEntityColor& entityColor() const { return color_; }

  bool operator==(const AcCmColor& c) const { return color_ == c.color_; }
  bool operator!=(const AcCmColor& c) const { return color_ != c.color_; }
  bool operator==(const AcCmEntityColor& c) const { return color_ == c; }
  bool operator!=(const AcCmEntityColor& c) const { return color_ != c; }

 private:
  AcCmEntityColor color_;
};

#endif  // ARX_DBCOLOR_H_
