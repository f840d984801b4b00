// ON_Color (one 32-bit value: red in bits 0-7, green 8-15, blue 16-23,
// alpha/transparency 24-31) and ON_3dmObjectAttributes with its colour
// source. The ON class holds openNURBS's enumerations.
#ifndef OPENNURBS_COLOR_INC_
#define OPENNURBS_COLOR_INC_

#include "opennurbs_defines.h"

class ON_CLASS ON {
 public:
  enum object_color_source {
    color_from_layer = 0,
    color_from_object = 1,
    color_from_material = 2,
    color_from_parent = 3
  };
  // The colour source for a stored value; any value other than 0-3 is
  // color_from_layer.
  static object_color_source ObjectColorSource(int i);
};

class ON_CLASS ON_Color {
 public:
  ON_Color() : m_color(0) {}  // black, 0
  ON_Color(unsigned int colorref) : m_color(colorref) {}
  ON_Color(int red, int green, int blue) : m_color(0) { SetRGB(red, green, blue); }

  operator unsigned int() const { return m_color; }
  int Red() const { return static_cast<int>(m_color & 0xFFu); }
  int Green() const { return static_cast<int>((m_color >> 8) & 0xFFu); }
  int Blue() const { return static_cast<int>((m_color >> 16) & 0xFFu); }
  int Alpha() const { return static_cast<int>((m_color >> 24) & 0xFFu); }
  // Components outside 0-255 are clamped.
  void SetRGB(int red, int green, int blue);

 private:
  unsigned int m_color;
};

class ON_CLASS ON_3dmObjectAttributes {
 public:
  ON_3dmObjectAttributes() : m_color_source(ON::color_from_layer) {}

  ON_Color m_color;  // used when the colour source is color_from_object

  // The stored colour source; a stored value outside 0-3 reads as
  // color_from_layer. New attributes take the colour from the layer.
  ON::object_color_source ColorSource() const { return ON::ObjectColorSource(m_color_source); }
  // Stores the value as given (even one outside the enumeration).
  void SetColorSource(ON::object_color_source source) { m_color_source = static_cast<int>(source); }

 private:
  int m_color_source;
};

#endif  // OPENNURBS_COLOR_INC_
