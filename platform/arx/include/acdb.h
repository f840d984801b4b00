// Enumerations of the drawing database (AcDb::OpenMode and friends).
#ifndef ARX_ACDB_H_
#define ARX_ACDB_H_

#include "adesk.h"

struct AcDb {
  // How acdbOpenAcDbObject opens an object: several readers or one writer.
  // kForNotify opens like kForRead (the stand-in sends no notifications).
  enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };

  enum SubentType {
    kNullSubentType = 0,
    kFaceSubentType = 1,
    kEdgeSubentType = 2,
    kVertexSubentType = 3,
    kMlineSubentCache = 4,
    kClassSubentType = 5
  };

  enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };

  enum Vertex3dType { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };

  enum Poly2dType {
    k2dSimplePoly = 0,
    k2dFitCurvePoly = 1,
    k2dQuadSplinePoly = 2,
    k2dCubicSplinePoly = 3
  };

  enum Vertex2dType {
    k2dVertex = 0,
    k2dSplineCtlVertex = 1,
    k2dSplineFitVertex = 2,
    k2dCurveFitVertex = 3
  };

  // Colour index values with a meaning of their own.
  enum { kByBlock = 0, kByLayer = 256 };
};

#endif  // ARX_ACDB_H_
