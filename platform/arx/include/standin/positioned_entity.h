// Stand-in only (not in the host SDK): the one implementation of the
// entities that hold just a position: AcDbPoint, AcDbPolyFaceMeshVertex and
// AcDb3dPolylineVertex. Each derives from PositionedEntity<its SDK parent>,
// so its run-time class (desc(), isKindOf) keeps the SDK's parent and one
// such class never passes as another.
#ifndef ARX_STANDIN_POSITIONED_ENTITY_H_
#define ARX_STANDIN_POSITIONED_ENTITY_H_

#include "../dbmain.h"

struct AcDbImpl;

namespace standin {

template <class Parent>
class PositionedEntity : public Parent {
 public:
  AcGePoint3d position() const { return position_; }
  // The entity must be open for write (else eNotOpenForWrite).
  Acad::ErrorStatus setPosition(const AcGePoint3d& position) {
    if (Acad::ErrorStatus es = this->checkWriteEnabled()) return es;
    position_ = position;
    return Acad::eOk;
  }
  // The box of the one point.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const {
    extents = AcDbExtents(position_, position_);
    return Acad::eOk;
  }
  // Moves the position by any matrix that is finite, affine and not
  // singular (else eInvalidInput); the entity must be open for write.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 protected:
  PositionedEntity() {}
  explicit PositionedEntity(const AcGePoint3d& position) : position_(position) {}

 private:
  friend struct ::AcDbImpl;  // a parent moves its vertices with itself
  AcGePoint3d position_;
};

// Defined once, in the database library (C++03 cannot say so).
#if __cplusplus >= 201103L
extern template class PositionedEntity<AcDbEntity>;
#endif

}  // namespace standin

#endif  // ARX_STANDIN_POSITIONED_ENTITY_H_
