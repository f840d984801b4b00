// AcDbHatch: a planar hatch in the plane of its normal at its elevation.
// Its boundary is a list of loops in the plane's own coordinates (the
// host's arbitrary-axis rule): loops of edges (line segments, circular and
// elliptical arcs, splines) or polyline loops (vertices with bulges). A
// pattern hatch carries pattern definition lines (angle, base point, offset
// to the next line and dashes, all in plane coordinates, as they are drawn:
// the pattern scale and angle are already applied to them); a solid fill
// has none.
#ifndef ARX_DBHATCH_H_
#define ARX_DBHATCH_H_

#include <string>
#include <vector>

#include "dbmain.h"
#include "gedblar.h"
#include "gepnt2d.h"
#include "gevec3d.h"

// One edge of a loop (the stand-in's form of the SDK's AcGe 2D curves).
// Arcs and elliptical arcs hold their angles or parameters counter-
// clockwise, start < end, whatever way the loop runs through them.
struct AcDbHatchEdge {
  // A line from the origin to the origin.
  AcDbHatchEdge()
      : type(1),
        radius(0.0),
        majorX(1.0),
        majorY(0.0),
        ratio(1),
        startAngle(0.0),
        endAngle(0.0),
        clockwise(false),
        degree(3),
        rational(false),
        periodic(false) {}
  int type;                      // AcDbHatch::HatchEdgeType
  AcGePoint2d start, end;        // kLine
  AcGePoint2d center;            // kCirArc, kEllArc
  double radius;                 // kCirArc
  double majorX, majorY, ratio;  // kEllArc: major axis, minor/major
  double startAngle, endAngle;   // kCirArc angles, kEllArc parameters
  bool clockwise;                // how the loop runs through the arc
  int degree;                    // kSpline
  bool rational, periodic;
  AcGeDoubleArray knots, weights;
  std::vector<AcGePoint2d> controlPoints;
};

class AcDbHatch : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbHatch);
  enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
  enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };
  enum HatchLoopType {
    kDefault = 0,
    kExternal = 1,
    kPolyline = 2,
    kDerived = 4,
    kTextbox = 8,
    kOutermost = 0x10
  };
  enum HatchEdgeType { kLine = 1, kCirArc = 2, kEllArc = 3, kSpline = 4 };

  AcDbHatch();  // no loops, no pattern, not solid, normal (0, 0, 1)
  ~AcDbHatch();

  AcGeVector3d normal() const { return normal_; }
  // Unitised; eInvalidInput for a zero or non-finite vector.
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double elevation() const { return elevation_; }
  Acad::ErrorStatus setElevation(double elevation);
  bool associative() const { return false; }
  HatchStyle hatchStyle() const { return style_; }
  Acad::ErrorStatus setHatchStyle(HatchStyle style);

  // Loops. eInvalidInput for an empty loop, a polyline loop of fewer than
  // two vertices or an edge whose numbers are not finite.
  int numLoops() const { return static_cast<int>(loops_.size()); }
  Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const std::vector<AcDbHatchEdge>& edges);
  // A polyline loop, closed: vertices with their bulges (missing ones 0).
  Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const std::vector<AcGePoint2d>& vertices,
                               const AcGeDoubleArray& bulges);
  // eInvalidIndex for a loop that is not there.
  Acad::ErrorStatus removeLoopAt(int loopIndex);
  Adesk::Int32 loopTypeAt(int loopIndex) const;
  // A polyline loop's vertices and bulges; eNotApplicable for an edge loop.
  Acad::ErrorStatus getLoopAt(int loopIndex, Adesk::Int32& loopType,
                              std::vector<AcGePoint2d>& vertices, AcGeDoubleArray& bulges) const;
  // An edge loop's edges; eNotApplicable for a polyline loop.
  Acad::ErrorStatus getLoopAt(int loopIndex, Adesk::Int32& loopType,
                              std::vector<AcDbHatchEdge>& edges) const;

  // Pattern. The stand-in has no pattern file: setPattern names the
  // pattern, setPatternDefinitions (stand-in only) gives its lines.
  HatchPatternType patternType() const { return patternType_; }
  const ACHAR* patternName() const { return patternName_.c_str(); }
  Acad::ErrorStatus setPattern(HatchPatternType patType, const ACHAR* patName);
  double patternAngle() const { return patternAngle_; }
  Acad::ErrorStatus setPatternAngle(double angle);
  double patternScale() const { return patternScale_; }
  // eInvalidInput unless positive and finite.
  Acad::ErrorStatus setPatternScale(double scale);
  bool patternDouble() const { return patternDouble_; }
  Acad::ErrorStatus setPatternDouble(bool isDouble);
  int numPatternDefinitions() const { return static_cast<int>(pattern_.size()); }
  // eInvalidIndex for a line that is not there.
  Acad::ErrorStatus getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY,
                                           double& offsetX, double& offsetY,
                                           AcGeDoubleArray& dashes) const;
  struct PatternLine {
    PatternLine() : angle(0.0), baseX(0.0), baseY(0.0), offsetX(0.0), offsetY(0.0) {}
    double angle, baseX, baseY, offsetX, offsetY;
    AcGeDoubleArray dashes;  // > 0 dash, < 0 gap, 0 dot
  };
  // Stand-in only: eInvalidInput for a number that is not finite.
  Acad::ErrorStatus setPatternDefinitions(const std::vector<PatternLine>& lines);

  bool isSolidFill() const { return solidFill_; }
  // Solid fill is the pattern "SOLID" of the predefined type.
  Acad::ErrorStatus setSolidFill(bool solid);

  // Seed points in plane coordinates, kept as given.
  int numSeedPoints() const { return static_cast<int>(seeds_.size()); }
  const AcGePoint2d& getSeedPointAt(int index) const { return seeds_[index]; }
  Acad::ErrorStatus appendSeedPoint(const AcGePoint2d& point);

  // The pattern lines clipped to the boundary (a point is inside when a ray
  // from it crosses the loops an odd number of times, so islands stay
  // empty), as new lines (dots as points) in world coordinates with the
  // hatch's layer, linetype and colour, appended in the order of the
  // definition lines, then of the parallel lines, then along each line.
  // eNotApplicable for a solid fill; eInvalidInput when the lines of a
  // definition lie closer than 1e-9 apart or the pieces would pass 10
  // million (the host's limit on hatch pieces), nothing appended then.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;

  // The box of the boundary.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;

  struct Loop {
    Loop() : type(kDefault) {}
    Adesk::Int32 type;
    std::vector<AcDbHatchEdge> edges;   // an edge loop
    std::vector<AcGePoint2d> vertices;  // a polyline loop
    AcGeDoubleArray bulges;
  };
  // Loops, seed points, pattern lines (and the pattern's angle and scale),
  // normal and elevation. A matrix that does not scale the plane uniformly
  // gives eCannotScaleNonUniformly, nothing changed.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 private:
  std::vector<Loop> loops_;
  std::vector<PatternLine> pattern_;
  std::vector<AcGePoint2d> seeds_;
  std::basic_string<ACHAR> patternName_;
  AcGeVector3d normal_;
  double elevation_;
  double patternAngle_;
  double patternScale_;
  HatchPatternType patternType_;
  HatchStyle style_;
  bool patternDouble_;
  bool solidFill_;
};

#endif  // ARX_DBHATCH_H_
