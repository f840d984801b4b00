// AcDbMline: a multiline, parallel lines (elements of its style) along a
// path of vertices in the plane of its normal.
//
// The SDK keeps multiline styles (AcDbMlineStyle) in a dictionary of the
// drawing and a multiline refers to one by id; the stand-in has no
// dictionaries, so each multiline holds its style's values
// (AcDbMlineStyleValues, stand-in only).
#ifndef ARX_DBMLINE_H_
#define ARX_DBMLINE_H_

#include <string>
#include <vector>

#include "dbmain.h"
#include "gevec3d.h"

struct AcDbMlineStyleValues {
  struct Element {
    Element() : offset(0.0), colorIndex(256), linetype(L"BYLAYER") {}
    Element(double off, Adesk::UInt16 color, const std::wstring& type)
        : offset(off), colorIndex(color), linetype(type) {}
    double offset;             // to the left of the path, in drawing units at scale 1
    Adesk::UInt16 colorIndex;  // 256: ByLayer
    std::wstring linetype;
  };
  // The STANDARD style: two elements half a unit to either side, no caps.
  AcDbMlineStyleValues()
      : name(L"Standard"),
        startAngle(1.5707963267948966),
        endAngle(1.5707963267948966),
        showMiters(false),
        startSquareCap(false),
        startRoundCap(false),
        startInnerArcs(false),
        endSquareCap(false),
        endRoundCap(false),
        endInnerArcs(false),
        filled(false),
        fillColorIndex(256) {
    elements.push_back(Element(0.5, 256, L"BYLAYER"));
    elements.push_back(Element(-0.5, 256, L"BYLAYER"));
  }
  std::wstring name;
  std::wstring description;
  std::vector<Element> elements;
  double startAngle;  // of the start cap to the path, radians
  double endAngle;
  bool showMiters;
  bool startSquareCap, startRoundCap, startInnerArcs;
  bool endSquareCap, endRoundCap, endInnerArcs;
  bool filled;
  Adesk::UInt16 fillColorIndex;
};

class AcDbMline : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbMline);
  enum MlineJustification { kTop = 0, kZero = 1, kBottom = 2 };

  AcDbMline();  // no vertices, the STANDARD style's values, scale 1, top
  ~AcDbMline();

  // Stand-in only: the style's values. eInvalidInput without elements or
  // with a number that is not finite.
  const AcDbMlineStyleValues& styleValues() const { return style_; }
  Acad::ErrorStatus setStyleValues(const AcDbMlineStyleValues& style);

  MlineJustification justification() const { return justification_; }
  Acad::ErrorStatus setJustification(MlineJustification justification);
  double scale() const { return scale_; }
  // eInvalidInput unless finite.
  Acad::ErrorStatus setScale(double scale);
  AcGeVector3d normal() const { return normal_; }
  // Unitised; eInvalidInput for a zero or non-finite vector.
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  bool closedMline() const { return closed_; }
  Acad::ErrorStatus setClosedMline(bool closed);
  bool supressStartCaps() const { return suppressStart_; }
  bool supressEndCaps() const { return suppressEnd_; }
  Acad::ErrorStatus setSupressStartCaps(bool suppress);
  Acad::ErrorStatus setSupressEndCaps(bool suppress);

  // The path. eInvalidInput for a point that is not finite.
  Acad::ErrorStatus appendSeg(const AcGePoint3d& point);
  Acad::ErrorStatus removeLastSeg(AcGePoint3d& lastPoint);
  int numVertices() const { return static_cast<int>(vertices_.size()); }
  // The origin, or a zero vector, for an index out of range.
  AcGePoint3d vertexAt(int index) const;
  // The direction of the path at the vertex (of the segment that leaves
  // it; the last vertex of an open multiline: of the one that enters it).
  AcGeVector3d axisAt(int index) const;
  // The direction from the vertex along which the elements' points lie:
  // halfway between the path's directions turned a quarter counter-
  // clockwise; at the open ends the path's direction turned by the style's
  // start or end angle.
  AcGeVector3d miterAt(int index) const;

  // The elements' lines, segment by segment, with the caps of the style at
  // open ends (square caps as two lines from the outermost elements to their
  // middle, round caps and inner arcs as arcs) and the miters it shows, as
  // new entities with the multiline's layer, linetype and colour (the
  // element's colour where it has one). Fewer than two vertices give no
  // pieces.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;

  // The box of the elements' points.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;

  // Stand-in only: the elements' points at vertex i (in the order of the
  // style's elements), or none for an index out of range.
  std::vector<AcGePoint3d> elementPoints(int i) const;
  // Vertices, normal and scale. A matrix that does not scale the plane
  // uniformly gives eCannotScaleNonUniformly, nothing changed; under a
  // mirror the normal turns over, so that each element keeps its side.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 private:
  AcDbMlineStyleValues style_;
  std::vector<AcGePoint3d> vertices_;
  AcGeVector3d normal_;
  double scale_;
  MlineJustification justification_;
  bool closed_;
  bool suppressStart_;
  bool suppressEnd_;
};

#endif  // ARX_DBMLINE_H_
