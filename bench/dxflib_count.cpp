// Reads a DXF file with dxflib (Debian libdxflib-dev) and prints how many
// entities of each kind it found: the outside peer of reader_bench's
// drawing reader.
//
// Usage: dxflib_count FILE
#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// dxflib calls one add method for each entity it parses, and each override here adds one to a
// label's count; entity kinds without an override are not counted.
class Counter : public DL_CreationAdapter {
public:
    // Labels appear only once seen, through operator[]. They print in std::string order, where
    // uppercase sorts before lowercase, so "vertex" comes last.
    std::map<std::string, long> counts;
    void addPoint(const DL_PointData&) override { ++counts["POINT"]; }
    void addLine(const DL_LineData&) override { ++counts["LINE"]; }
    void addXLine(const DL_XLineData&) override { ++counts["XLINE"]; }
    void addRay(const DL_RayData&) override { ++counts["RAY"]; }
    void addArc(const DL_ArcData&) override { ++counts["ARC"]; }
    void addCircle(const DL_CircleData&) override { ++counts["CIRCLE"]; }
    void addEllipse(const DL_EllipseData&) override { ++counts["ELLIPSE"]; }
    // POLYLINE and LWPOLYLINE share one label, and their vertices are counted apart under
    // "vertex".
    void addPolyline(const DL_PolylineData&) override { ++counts["POLYLINE/LWPOLYLINE"]; }
    void addVertex(const DL_VertexData&) override { ++counts["vertex"]; }
    void addSpline(const DL_SplineData&) override { ++counts["SPLINE"]; }
    void add3dFace(const DL_3dFaceData&) override { ++counts["3DFACE"]; }
    void addSolid(const DL_SolidData&) override { ++counts["SOLID"]; }
};

}  // namespace

int main(int argc, char** argv) {
    // The exit status is 2 for wrong usage, 1 when dxflib fails and 0 otherwise.
    if (argc != 2) {
        std::fprintf(stderr, "usage: dxflib_count FILE\n");
        return 2;
    }
    Counter counter;
    DL_Dxf dxf;
    if (!dxf.in(argv[1], &counter)) {
        std::fprintf(stderr, "dxflib cannot read %s\n", argv[1]);
        return 1;
    }
    long entities = 0;
    for (const auto& [kind, n] : counter.counts) {
        std::printf("%s %ld\n", kind.c_str(), n);
        // Vertices are parts of polylines, so the total skips them: 3 LINE, 1 polyline and 4
        // vertex give entities 4.
        if (kind != "vertex") entities += n;
    }
    std::printf("entities %ld\n", entities);
    return 0;
}
