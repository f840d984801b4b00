// POLYLINE as files hold it: a head, VERTEX records and SEQEND. One reader
// (polyline.cpp) takes the name; the head's flags say which kind reads the
// vertices: a polyface mesh (polyface_mesh.cpp) or a 3D polyline
// (polyline3d.cpp) or a 2D polyline (polyline2d.cpp) or a polygon mesh
// (polygon_mesh.cpp).
#ifndef TESSIMO_HOST_DXF_KINDS_POLYLINE_H_
#define TESSIMO_HOST_DXF_KINDS_POLYLINE_H_

#include <cstddef>
#include <cstdint>

#include "entity_kinds.h"

namespace dxf {

// The groups of one VERTEX record that the kinds use.
struct PolylineVertex {
    double point[1][3] = {};      // 10, 20, 30
    long long flags = 0;          // 70
    long long index[4] = {};      // 71..74: a face record's vertex numbers
    double bulge = 0;             // 42
    double widths[2] = {-1, -1};  // 40, 41; -1 when the record has none
};

// The groups of a POLYLINE head that the kinds use.
struct PolylineHead {
    long long flags = 0;              // 70
    double point[1][3] = {};          // 10, 20, 30: z is a 2D polyline's elevation
    double normal[3] = {0, 0, 1};     // 210, 220, 230
    double widths[2] = {0, 0};        // 40, 41: default widths
    long long sizes[2] = {0, 0};      // 71, 72: a polygon mesh's M and N
    long long densities[2] = {0, 0};  // 73, 74: a surface-fit mesh's M and N density
    long long smooth = 0;             // 75: smooth type, 0 none, 5 quadratic, 6 cubic, 8 Bezier
};

// The bits of POLYLINE's group 70 and VERTEX's group 70 that fitting sets.
enum PolylineFitFlags {
    kCurveFitAdded = 2,   // POLYLINE: curve-fit vertices added
    kSplineFitAdded = 4,  // POLYLINE: spline-fit vertices (or a fitted surface) added
    kCurveFitVertex = 1,  // VERTEX: made by curve fitting
    kSplineVertex = 8,    // VERTEX: made by spline fitting
    kFrameVertex = 16,    // VERTEX: a control point of the spline frame
};

// Reads the VERTEX record at the current pair into *v. False at SEQEND
// (read with its groups) and on a fault recorded in the reader, as a record
// that is neither VERTEX nor SEQEND; start_line is the POLYLINE's line, for
// the message.
bool NextVertex(EntityParser& p, size_t start_line, PolylineVertex* v);

// Read the vertices and SEQEND of a POLYLINE whose head is read into e (its
// layer, colour, ...) and whose group 70 is flags; e becomes the kind's.
bool ParsePolyFaceMeshVertices(EntityParser& p, Entity* e, size_t start_line);
bool ParsePolyline3dVertices(EntityParser& p, Entity* e, const PolylineHead& head,
                             size_t start_line);
bool ParsePolyline2dVertices(EntityParser& p, Entity* e, const PolylineHead& head,
                             size_t start_line);
bool ParsePolygonMeshVertices(EntityParser& p, Entity* e, const PolylineHead& head,
                              size_t start_line);

// Writes a POLYLINE head (subclass marker, 66, the dummy point, 70 flags)
// and returns its handle, which its VERTEX records and SEQEND take as owner.
// A 2D polyline passes its elevation as the dummy point's z.
uint64_t WritePolylineHead(EntityWriter& w, const Entity& e, const char* subclass, int flags,
                           double elevation = 0.0);
// Writes the smooth type (75) of a fitted polyline or mesh; nothing for 0.
void WriteSmoothType(EntityWriter& w, int smooth);

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_KINDS_POLYLINE_H_
