// Drawing-database services of the AutoCAD utilities module: model-space
// append of new entities and of sub-objects to a parent, colours (the ACI
// palette, packed RGB values) and layers, and the properties of entities
// given by id.
//
// Conventions:
// - A packed RGB value holds red in bits 0-7, green in 8-15, blue in 16-23.
//   Bits 24-31 play no part in a colour, but where an entity's colour is set
//   from a packed value, a value that is 0 as a whole (all 32 bits) sets
//   colour index 7 instead of a black true colour.
// - A Get... routine hands its result back through an out-parameter and
//   returns the Acad::ErrorStatus of the first failing step (0 on success);
//   its twin without the prefix returns the value itself, or a fixed default
//   when the value cannot be read.
// - Every table, record or entity that a routine opens is closed before it
//   returns; the working database is that of the host application services.
//   When the host has no working database, routines that need it return
//   Acad::eNoDatabase (124); a table that cannot be opened ends a routine
//   with the status of the opening.
// Not locked: every caller runs on the host's command thread.
#ifndef TESSIMO_TOOLKIT_DATABASE_UTILS_H_
#define TESSIMO_TOOLKIT_DATABASE_UTILS_H_

#include "toolkit/sdk_arx.h"
#include "toolkit/sdk_mfc.h"

class DatabaseUtils {
private:
    DatabaseUtils();  // static members only: never instantiated

public:
    // ------------------------------------------------------------ model-space append
    // pEntity: an entity open for write; for the Append... forms a new one,
    // not yet in a database. It stays the caller's, who ends it after the
    // call with CloseOrDelete: closed when the append put it in the drawing,
    // deleted when it did not (the host does not close an object that is in
    // no database). An empty layer name leaves the layer alone
    // (no table is opened); a missing layer is created with only its name.
    // pOwner: a block table record the caller holds open for write, or null
    // for "*Model_Space" of the working database. The steps run in the order
    // layer, colour, append; the first failing one ends the call with its
    // status. The ...WithId forms set id only after a successful append.

    static int SetEntityLayer(AcDbEntity* pEntity, const CString& strLayer);
    static int SetEntityLayerAndRgb(AcDbEntity* pEntity, const CString& strLayer, const int& nRgb);
    static int SetEntityLayerAndColor(AcDbEntity* pEntity, const CString& strLayer,
                                      const AcCmColor& color);
    static int AppendEntityAsIsWithId(AcDbEntity* pEntity, AcDbObjectId& id,
                                      AcDbBlockTableRecord* pOwner = NULL);
    static int AppendEntityAsIs(AcDbEntity* pEntity, AcDbBlockTableRecord* pOwner = NULL);
    static int AppendEntityRgbWithId(AcDbEntity* pEntity, const CString& strLayer, const int& nRgb,
                                     AcDbObjectId& id, AcDbBlockTableRecord* pOwner = NULL);
    static int AppendEntityRgb(AcDbEntity* pEntity, const CString& strLayer, const int& nRgb,
                               AcDbBlockTableRecord* pOwner = NULL);
    static int AppendEntity(AcDbEntity* pEntity, const CString& strLayer, const AcCmColor& color,
                            AcDbBlockTableRecord* pOwner = NULL);
    static int AppendEntityWithId(AcDbEntity* pEntity, const CString& strLayer,
                                  const AcCmColor& color, AcDbObjectId& id,
                                  AcDbBlockTableRecord* pOwner = NULL);

    // Ends the hold on an entity that the caller made (or opened): closes it
    // when it is in a database, deletes it when it never entered one.
    static void CloseOrDelete(AcDbEntity* pEntity);

    // Sub-objects: each is created here and appended to the parent (which
    // the caller holds open for write and keeps). Appended, it is the
    // parent's (and closed here when the parent is in a database); refused,
    // it is deleted here. Returns the append's status; a polyface mesh
    // refuses its 32,768th vertex or face record (55 or 56).
    static int AppendPolyFaceVertex(AcDbPolyFaceMesh* pMesh, const AcGePoint3d& point);
    // Vertex numbers count from 1; 0 in the fourth place makes a triangle.
    static int AppendFaceRecord(AcDbPolyFaceMesh* pMesh, Adesk::Int16 nVertex1,
                                Adesk::Int16 nVertex2, Adesk::Int16 nVertex3,
                                Adesk::Int16 nVertex4);
    static int Append3dPolylineVertex(AcDb3dPolyline* pPolyline, const AcGePoint3d& point);

    // ------------------------------------------------------------ colours and layers
    // Palette colour of colour index nIndex (1 to 255) as a packed RGB value.
    // An index outside 1 to 255 has no palette entry and gives 0xFFFFFF.
    static int AciToRgb(int nIndex);
    // A true colour from bits 0-23 of nRgb.
    static AcCmColor RgbToColor(int nRgb);
    // Sets the colour of an entity the caller holds open for write (0 as a
    // whole: colour index 7); returns the host's status of the change.
    static Acad::ErrorStatus SetEntityRgb(AcDbEntity* pEntity, const int& nRgb);

    // Id of a layer of the working database (erased layers are not found).
    // Missing and bCreate == 0: 16 (eNullObjectId), id untouched. Missing and
    // bCreate != 0: a new layer with only its name; the add's status.
    static Acad::ErrorStatus GetLayerId(const CString& strLayer, int bCreate, AcDbObjectId& id);
    // The id, or the null id when the layer was neither found nor added.
    static AcDbObjectId LayerId(const CString& strLayer, int bCreate);
    // Creates a layer with a true colour from nRgb and the three flags
    // (non-zero = set). An existing layer is left as it is: 0 and its id.
    static Acad::ErrorStatus CreateLayerWithId(const CString& strLayer, AcDbObjectId& id, int nRgb,
                                               int bFrozen, int bLocked, int bOff);
    static Acad::ErrorStatus CreateLayer(const CString& strLayer, int nRgb, int bFrozen,
                                         int bLocked, int bOff);
    // Colour index of a layer's colour as the host reports it; out-parameter
    // untouched on failure.
    static Acad::ErrorStatus GetLayerColorIndex(const CString& strLayer, int& nIndex);
    // The index, or 7 (the foreground colour) when the layer cannot be read.
    static int LayerColorIndex(const CString& strLayer);
    // Palette colour of the layer's colour index; out-parameter untouched on
    // failure.
    static Acad::ErrorStatus GetLayerRgb(const CString& strLayer, int& nRgb);
    // The palette colour, or 0xFFFFFF when the layer cannot be read.
    static int LayerRgb(const CString& strLayer);

    // ------------------------------------------------------------ entity properties
    // Each opens the entity for read (erased entities are not opened) and
    // closes it again. The Get forms return the status of the opening, and
    // leave their out-parameters alone, when it fails; else the status of
    // the close. The value forms give their default on failure.
    static Acad::ErrorStatus GetEntityLayer(const AcDbObjectId& id, CString& strLayer);
    static CString EntityLayer(const AcDbObjectId& id);  // default: empty
    static Acad::ErrorStatus GetEntityLinetype(const AcDbObjectId& id, CString& strLinetype);
    static CString EntityLinetype(const AcDbObjectId& id);  // default: empty
    static Acad::ErrorStatus GetEntityColor(const AcDbObjectId& id, AcCmColor& color);
    static AcCmColor EntityColor(const AcDbObjectId& id);  // default: AcCmColor()
    // Layer name first, colour second, from one opening.
    static Acad::ErrorStatus GetEntityLayerAndColor(const AcDbObjectId& id, CString& strLayer,
                                                    AcCmColor& color);
    static Acad::ErrorStatus GetEntityLayerId(const AcDbObjectId& id, AcDbObjectId& layerId);
    static AcDbObjectId EntityLayerId(const AcDbObjectId& id);  // default: null id
    static Acad::ErrorStatus GetEntityLinetypeId(const AcDbObjectId& id, AcDbObjectId& linetypeId);
    static AcDbObjectId EntityLinetypeId(const AcDbObjectId& id);  // default: null id
    static Acad::ErrorStatus GetEntityBlockId(const AcDbObjectId& id, AcDbObjectId& blockId);
    static AcDbObjectId EntityBlockId(const AcDbObjectId& id);  // default: null id

    // Name of the block table record blockId (an object of another class is
    // not opened). 0 once the name was read, whatever the final close says.
    static Acad::ErrorStatus GetBlockName(const AcDbObjectId& blockId, CString& strName);
    static CString BlockName(const AcDbObjectId& blockId);  // default: empty
    // Name of the block table record that owns the entity ("*Model_Space").
    static Acad::ErrorStatus GetEntityBlockName(const AcDbObjectId& id, CString& strName);
    static CString EntityBlockName(const AcDbObjectId& id);  // default: empty

    // The entity's colour as a packed RGB value: by layer, the layer's
    // palette colour; by colour, its red, green, blue; by index, the palette
    // colour; by block (and any other method), 0xFFFFFF. nRgb is set to
    // 0xFFFFFF first, so it holds 0xFFFFFF after a failure too.
    static Acad::ErrorStatus GetEntityRgb(const AcDbObjectId& id, int& nRgb);
    static int EntityRgb(const AcDbObjectId& id);  // default: 0xFFFFFF

    // Run-time class name ("AcDbFace"); empty when the entity cannot be opened.
    static CString EntityClassName(const AcDbObjectId& id);
    // Erases the entity through the host's entity names: 1 when erased, else 0.
    static int DeleteEntity(const AcDbObjectId& id);
    // Erases each entity of the list in order; results are not examined.
    // Always 1.
    static int DeleteEntities(const AcDbObjectIdArray& ids);
    // Highlights the whole entity; the status of the opening or of the close.
    static Acad::ErrorStatus HighlightEntity(const AcDbObjectId& id);

    // ------------------------------------------------------------ ACIS files, mesh, sampling
    // Most vertices a polyface mesh holds; its next one is refused with
    // Acad::eInvalidMeshVertexIndex (56).
    static const int kMaxPolyFaceVertices = 32767;
    // Most points that one SampleCurve call adds before its end point
    // (1.2 GB of points): a smaller step is refused rather than tried.
    static const int kMaxSamplePoints = 50000000;

    // Copies the M x N grid of pSource (open for read) into pTarget (the
    // caller's, open for write, without vertices or faces): the vertices in
    // grid order, then one four-sided face record per cell in ascending
    // cell order, with the cells that close the grid in M and N (isMClosed,
    // isNClosed exactly 1) and, closed both ways, the corner cell last. A
    // surface-fit mesh is copied as it is drawn: its grid is the M and N
    // surface density of its fit vertices (its frame's control vertices are
    // left out). Returns 1; the statuses of appending are not examined.
    // Refused with 0 before anything is appended, the status text in
    // AcadUtils::s_strError: a null mesh (15), a grid or a source of more
    // than kMaxPolyFaceVertices vertices (56, as the polyface would refuse
    // its next vertex), a source with fewer vertices than its grid (232,
    // "Too Few Vertices"), a source vertex that cannot be opened (the
    // status of the opening).
    static int PolygonMeshToPolyFaceMesh(const AcDbPolygonMesh* pSource, AcDbPolyFaceMesh* pTarget);

    // Reads the ACIS file strPath into new entities, transforms each by
    // xform, appends them to "*Model_Space" of the working database and,
    // when nZoom is non-zero, zooms to the drawing's extents (also when the
    // file holds no entity). Returns 1 when at least one entity was
    // imported. Otherwise 0 with AcadUtils::s_strError set: the read's
    // status text, "No entites imported" for a file without bodies, or the
    // status text of an entity that refuses xform (a non-uniform scale of a
    // solid): then no entity is appended. Failures of the appends are not
    // reported.
    static int ImportAcisFile(const CString& strPath, const AcGeMatrix3d& xform, int nZoom);

    // Writes the entities of ids (regions, 3D solids and bodies) to the ACIS
    // file strPath. Returns 1 when the host wrote the file; 0 with the
    // status text in AcadUtils::s_strError when an id cannot be opened
    // (nothing written) or the host refuses the list or the write (an
    // existing file is kept).
    static int ExportAcisFile(const AcDbObjectIdArray& ids, const CString& strPath);

    // Appends to points the curve's points from its start parameter s, at
    // the parameter step dStep / length x (e - s), while below its end
    // parameter e, then the point at e. The points are equally spaced in
    // parameter. A curve with e <= s gives its end point only. Returns 1.
    // These add only the end point and put a status text in
    // AcadUtils::s_strError: a step that is not a positive number ("Invalid
    // Input"), a curve of length zero ("Degenerate Geometry"), more than
    // kMaxSamplePoints points ("Excessive Item Count"). A curve that cannot
    // answer its parameters or length adds nothing (the status text).
    static int SampleCurve(const AcDbCurve* pCurve, double dStep, AcGePoint3dArray& points);
};

#endif  // TESSIMO_TOOLKIT_DATABASE_UTILS_H_
