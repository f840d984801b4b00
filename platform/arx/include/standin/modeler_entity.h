// Stand-in only (not in the host SDK): what regions, 3D solids and bodies
// share. Each holds a boundary representation (acis::Body, the data the
// host's modeler keeps as ACIS data) and derives from ModelerEntity, whose
// run-time class stays the SDK's: AcDbRegion, AcDb3dSolid and AcDbBody
// report AcDbEntity as their parent, as on the target.
#ifndef ARX_STANDIN_MODELER_ENTITY_H_
#define ARX_STANDIN_MODELER_ENTITY_H_

#include "../dbmain.h"

namespace acis {
class Body;
}  // namespace acis

namespace standin {

class ModelerEntity : public AcDbEntity {
 public:
  ~ModelerEntity();

  // True while the entity holds no face (a new entity).
  bool isNull() const;
  // The body, for the host's DXF and ACIS file code.
  const acis::Body& acisBody() const;
  // Replaces the body; the entity must be open for write.
  Acad::ErrorStatus setAcisBody(acis::Body body);

  // The box of the edges (vertices and the extreme points of arcs);
  // eInvalidExtents while the entity is null.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // Rigid motions, mirrors and uniform scales; any other matrix gives
  // eCannotScaleNonUniformly and leaves the entity as it was, as the host's
  // modeler refuses to stretch its solids. A singular, non-affine or
  // non-finite matrix gives eInvalidInput.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 protected:
  ModelerEntity();
  // One region per planar face and one body per other face, each with this
  // entity's layer, linetype and colour: how 3D solids and bodies explode.
  // A body of one curved face gives its boundary curves instead (it would
  // only give itself again).
  Acad::ErrorStatus explodeFaces(AcDbVoidPtrArray& entitySet) const;
  // The boundary curves of a body of one face, loop by loop: lines as
  // AcDbLine, circular arcs as AcDbArc (a full circle as AcDbCircle),
  // elliptic arcs as AcDbEllipse, arcs counter-clockwise about the face's
  // normal; eInvalidInput for a body of another number of faces.
  Acad::ErrorStatus explodeBoundary(AcDbVoidPtrArray& entitySet) const;
  // Gives piece this entity's layer, linetype and colour and appends it.
  void addPiece(AcDbEntity* piece, AcDbVoidPtrArray& entitySet) const;

 private:
  ModelerEntity(const ModelerEntity&);
  ModelerEntity& operator=(const ModelerEntity&);

  acis::Body* body_;  // owned; never null
};

}  // namespace standin

#endif  // ARX_STANDIN_MODELER_ENTITY_H_
