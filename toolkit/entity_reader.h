// Readers that turn one entity of the drawing into one openNURBS object:
// points, lines, rays, construction lines, circles, arcs, ellipses, the
// segments of a lightweight polyline, 3D faces and 2D solids; lightweight,
// 2D and 3D polylines through their vertices, and splines.
//
// Every reader takes an entity that its caller holds open (or owns) and the
// caller's result object, already constructed; it neither opens nor closes
// the entity (the 2D and 3D polyline readers open and close their vertices)
// and never allocates the result. Statuses of the host are not examined and
// no reader writes GeometryExchange::s_strError. Every reader returns 1,
// except ReadSolidSurface, which returns the geometry library's result.
// Not locked: every caller runs on the host's command thread.
#ifndef TESSIMO_TOOLKIT_ENTITY_READER_H_
#define TESSIMO_TOOLKIT_ENTITY_READER_H_

#include "toolkit/sdk_arx.h"
#include "toolkit/sdk_mfc.h"
#include "toolkit/sdk_opennurbs.h"

class EntityReader {
private:
    EntityReader();  // static members only: never instantiated

public:
    // An ON_Point at the position.
    static int ReadPoint(const AcDbPoint* pPoint, ON_Point& point);
    // Line curves: start to end; a ray as base point to base point + unit
    // direction (domain [0, 1]); a construction line as base point + unit
    // direction to base point - unit direction (domain [0, 2]).
    static int ReadLine(const AcDbLine* pLine, ON_LineCurve& curve);
    static int ReadRay(const AcDbRay* pRay, ON_LineCurve& curve);
    static int ReadXline(const AcDbXline* pXline, ON_LineCurve& curve);
    // Arc curves on the plane through the centre with the entity's normal
    // (its x axis openNURBS's choice): the whole circle, or the arc from the
    // arc's start point counter-clockwise about the normal to its end point.
    static int ReadCircle(const AcDbCircle* pCircle, ON_ArcCurve& curve);
    static int ReadArc(const AcDbArc* pArc, ON_ArcCurve& curve);
    // The ellipse's rational NURBS form (order 3). A closed ellipse gives the
    // whole ellipse: nine control points, domain [0, 2 pi], starting at
    // centre + major axis. An open one gives exactly its arc from its start
    // to its end point, on the domain [start parameter, end parameter]. An
    // axis of length 1e-12 or less leaves the curve as it was.
    static int ReadEllipse(const AcDbEllipse* pEllipse, ON_NurbsCurve& curve);
    // One line curve per line segment and one arc curve per arc segment,
    // appended in order after what the poly-curve already holds; other
    // segment types add nothing. An arc of so small a bulge that the arc
    // curve would miss its vertices by more than 1e-11 of their size is a
    // rational quadratic NURBS curve from vertex to vertex.
    static int ReadPolylineSegments(const AcDbPolyline* pPolyline, ON_PolyCurve& curve);
    // A mesh of one triangle (corner 2 equals corner 3) or one quad: a 3D
    // face's corners 0, 1, 2, 3; a 2D solid's 0, 1, 3, 2 (its outline order).
    static int ReadFace(const AcDbFace* pFace, ON_Mesh& mesh);
    static int ReadSolidMesh(const AcDbSolid* pSolid, ON_Mesh& mesh);
    // The geometry library's patch on the 2D solid's corners, in the same
    // order; its result (0 when the corners span no area).
    static int ReadSolidSurface(const AcDbSolid* pSolid, ON_NurbsSurface& surface);

    // Polyline curves through the vertices (parameters 0, 1, 2, ...), the
    // first point repeated at the end of a closed polyline with vertices.
    // Bulges and widths play no part. The 2D polyline's points take x and y
    // of the vertex position and the polyline's elevation as z (its normal
    // is not applied). A vertex that cannot be opened for read is skipped.
    // A smoothed polyline is read as it is drawn: the control vertices of a
    // spline frame are passed over (a spline-fit polyline reads through its
    // fit vertices; a curve-fit one through all of its vertices).
    static int ReadPolyline(const AcDbPolyline* pPolyline, ON_PolylineCurve& curve);
    static int Read2dPolyline(const AcDb2dPolyline* pPolyline, ON_PolylineCurve& curve);
    static int Read3dPolyline(const AcDb3dPolyline* pPolyline, ON_PolylineCurve& curve);

    // The spline's NURBS curve: order degree + 1, its control points and,
    // for a rational spline, its weights; AutoCAD's knots without the first
    // and the last (openNURBS keeps two fewer). A periodic spline (n points,
    // n + 1 knots) is first put in the standard form of the same curve: the
    // first degree points repeated at the end, the knots continued with the
    // period. A spline with fewer control points than its order (or
    // periodic data of another shape) leaves the curve as it was.
    static int ReadSpline(const AcDbSpline* pSpline, ON_NurbsCurve& curve);

    // ---- meshes and block references. A failure stores its text in
    // GeometryExchange::s_strError and returns 0; the caller's mesh is
    // replaced only on success.

    // The vertices and face records of a polyface mesh, cleaned of unused
    // vertices and degenerate faces; "Invalid mesh" when nothing valid is
    // left. Hidden edges are not carried over.
    static int ReadPolyFaceMesh(const AcDbPolyFaceMesh* pMesh, ON_Mesh& mesh);
    // One quad per grid cell of a polygon mesh, plus the closing quads of a
    // closed direction and, closed in both, the corner quad. A surface-fit
    // mesh is read on its surface grid (M and N density) of fit vertices, as
    // it is drawn; its frame's control vertices are passed over. A mesh
    // whose iterator delivers fewer vertices than its grid (or one that
    // cannot be opened) gives "Invalid mesh"; vertices beyond the grid are
    // ignored. Memory follows the vertices the mesh holds, not its sizes.
    static int ReadPolygonMesh(const AcDbPolygonMesh* pMesh, ON_Mesh& mesh);
    // The block transform, and the uuid of the first definition named as the
    // block (case-sensitive); 0 without a block name (nothing written) or
    // without such a definition (transform written). No error text.
    static int ReadBlockReference(const AcDbBlockReference* pReference, ON_InstanceRef& instance,
                                  const ON_ClassArray<ON_InstanceDefinition>& definitions);
    // A 3D face, 2D solid, polyface mesh or polygon mesh by its exact class.
    static int ReadMesh(const AcDbEntity* pEntity, ON_Mesh& mesh);

    // The user picks one 3D face, polyface mesh or polygon mesh, which is
    // read into mesh.
    static int PickMeshWithId(const CString& strPrompt, int nHighlight, ON_Mesh& mesh,
                              AcDbObjectId& id);
    static int PickMesh(const CString& strPrompt, int nHighlight, ON_Mesh& mesh);
    // The user selects 3D faces, polyface meshes and polygon meshes (an empty
    // prompt: the host's own); their ids are appended to ids and every id of
    // ids, earlier ones included, read into the emptied list of meshes. Ids
    // that do not read add no mesh; "Meshes not selected" when none did.
    static int SelectMeshesWithIds(const CString& strPrompt, int nHighlight,
                                   ON_ClassArray<ON_Mesh>& meshes, AcDbObjectIdArray& ids);
    static int SelectMeshes(const CString& strPrompt, int nHighlight,
                            ON_ClassArray<ON_Mesh>& meshes);
    // Any entity of a class that has a reader here, by the exact name of its
    // run-time class: new objects (on the heap, the caller's once appended)
    // appended to objects. 1 when read, 0 when not (nothing appended).
    static int ReadEntity(const AcDbEntity* pEntity, ON_SimpleArray<ON_Object*>& objects,
                          const ON_ClassArray<ON_InstanceDefinition>& definitions);
    // Explode the entity and read every piece through ReadEntity, deleting
    // each piece; what the pieces give is appended to objects. 0 when the
    // explode fails, else 1, whatever the pieces gave.
    static int Read3dSolid(const AcDbEntity* pEntity, ON_SimpleArray<ON_Object*>& objects);
    static int ReadBody(const AcDbEntity* pEntity, ON_SimpleArray<ON_Object*>& objects);
    static int ReadRegion(const AcDbEntity* pEntity, ON_SimpleArray<ON_Object*>& objects);

    // Exploded entities (entity_reader_exploded.cpp). The entity explodes
    // itself; every line among the pieces is appended to lines as
    // ReadLine builds it, after what lines already holds. A piece of
    // another kind (a round cap's arc, a pattern's dot) is skipped; every
    // non-null piece is deleted (it is in no database). 0 when the explode fails:
    // ReadMline then sets GeometryExchange::s_strError to "Unable to
    // explode MLINE object", ReadHatch leaves it as it was (a solid fill
    // does not explode). 1 otherwise, also when there are no pieces.
    static int ReadMline(const AcDbEntity* pMline, ON_ClassArray<ON_LineCurve>& lines);
    static int ReadHatch(const AcDbEntity* pHatch, ON_ClassArray<ON_LineCurve>& lines);
};

#endif  // TESSIMO_TOOLKIT_ENTITY_READER_H_
