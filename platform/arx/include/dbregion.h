// AcDbRegion: a planar area bounded by closed loops of lines and arcs.
#ifndef ARX_DBREGION_H_
#define ARX_DBREGION_H_

#include "dbmain.h"
#include "standin/modeler_entity.h"

class AcDbRegion : public standin::ModelerEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbRegion);
  AcDbRegion();
  ~AcDbRegion();

  // One new region (in no database) per closed loop that the curves form,
  // appended to regions, which the caller then owns. Lines, arcs and
  // circles are taken; a loop is a chain of curves end to end (in either
  // direction, within the global point tolerance) back to its start, or
  // one circle. Curves in no closed loop, and loops that bound no planar
  // area, make no region. eInvalidInput (and no region) for a null pointer
  // or a curve of another class.
  static Acad::ErrorStatus createFromCurves(const AcDbVoidPtrArray& curveSegments,
                                            AcDbVoidPtrArray& regions);

  // The unit normal of the region's plane; eInvalidInput while null.
  Acad::ErrorStatus getNormal(AcGeVector3d& normal) const;

  // A region of one face explodes into its boundary curves, loop by loop
  // in order: lines as AcDbLine, circular arcs as AcDbArc (a full circle
  // as AcDbCircle), elliptic arcs as AcDbEllipse, each with the region's properties; a region of
  // several faces into one region per face. eInvalidInput while null.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;
};

#endif  // ARX_DBREGION_H_
