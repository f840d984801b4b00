// Single geometry values carried between openNURBS and the host: a
// transform and an object colour towards the host; a point, a vector, a
// transform and a point array towards openNURBS; and setters that write an
// openNURBS point, line, circle or arc into an existing host entity.
//
// Stateless; nothing is opened, closed or appended, no status is examined
// and nothing is written to the last-error text. The setters take an
// entity open for write (it need not be in a drawing yet) and return 1.
// Not locked: every caller runs on the host's command thread.
#ifndef TESSIMO_TOOLKIT_GEOMETRY_CONVERTER_H_
#define TESSIMO_TOOLKIT_GEOMETRY_CONVERTER_H_

#include "toolkit/sdk_arx.h"
#include "toolkit/sdk_opennurbs.h"

class GeometryConverter {
private:
    GeometryConverter();  // static members only: never instantiated

public:
    // The sixteen entries, row by row; entry (i, j) stays (i, j).
    static AcGeMatrix3d ToAcGeMatrix3d(const ON_Xform& xform);
    // Colour source 0 (layer) and 2 (material): by layer; 1 (object): by
    // colour with the red, green and blue of the attributes' colour (bits
    // 0-7, 8-15, 16-23); 3 (parent): the host's default colour.
    static AcCmColor ToAcCmColor(const ON_3dmObjectAttributes& attributes);
    static ON_3dPoint ToOn3dPoint(const AcGePoint3d& point);
    static ON_3dVector ToOn3dVector(const AcGeVector3d& vector);
    static ON_Xform ToOnXform(const AcGeMatrix3d& matrix);
    // The points of the array's logical length, in order.
    static ON_3dPointArray ToOn3dPointArray(const AcGePoint3dArray& points);

    // The position.
    static int SetPoint(const ON_Point& point, AcDbPoint* pPoint);
    // Start := from, end := to.
    static int SetLine(const ON_Line& line, AcDbLine* pLine);
    // Centre, radius, then the normal as stored (the plane's z axis).
    static int SetCircle(const ON_Circle& circle, AcDbCircle* pCircle);
    // Centre, the unit normal, radius, and the angles about the normal from
    // the arbitrary-axis reference: the start angle of the arc's start point
    // (0 to 2 pi), the end angle that plus the angle length, unreduced. The
    // arc covers the same points whatever the x axis of the arc's plane.
    static int SetArc(const ON_Arc& arc, AcDbArc* pArc);
};

#endif  // TESSIMO_TOOLKIT_GEOMETRY_CONVERTER_H_
