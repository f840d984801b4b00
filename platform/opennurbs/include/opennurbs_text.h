// ON_TextEntity2: a text annotation of openNURBS. The stand-in keeps its
// text, plane and height; a default-constructed one has no text, the world
// XY plane and height 1.
#ifndef OPENNURBS_TEXT_INC_
#define OPENNURBS_TEXT_INC_

#include <string>

#include "opennurbs_object.h"
#include "opennurbs_plane.h"

class ON_CLASS ON_TextEntity2 : public ON_Geometry {
 public:
  ON_TextEntity2() : m_height(1.0) {}

  const wchar_t* TextValue() const { return m_text.c_str(); }
  void SetTextValue(const wchar_t* text) { m_text = text ? text : L""; }
  const ON_Plane& Plane() const { return m_plane; }
  void SetPlane(const ON_Plane& plane) { m_plane = plane; }
  double Height() const { return m_height; }
  void SetHeight(double height) { m_height = height; }

  // Valid when it has text, a valid plane and a positive height.
  bool IsValid() const;

 private:
  std::wstring m_text;
  ON_Plane m_plane;
  double m_height;
};

#endif  // OPENNURBS_TEXT_INC_
