// Exploding a hatch and reading its pieces (EntityReader::ReadHatch): a
// disc of radius 100 (two half circles of a polyline loop) with 25 square
// islands and a round one, hatched by two families of continuous lines that
// the islands cut into about 10,000 pattern lines.
#include <cmath>
#include <string>
#include <vector>

#include "harness.h"

#include "toolkit/entity_reader.h"

namespace {

AcDbHatch* MakeHatch(double spacing) {
    auto* hatch = new AcDbHatch;
    AcGeDoubleArray halves;
    halves.append(1.0);
    halves.append(1.0);
    hatch->appendLoop(AcDbHatch::kExternal, {AcGePoint2d(-100, 0), AcGePoint2d(100, 0)}, halves);
    for (int i = -2; i <= 2; ++i) {
        for (int j = -2; j <= 2; ++j) {
            if (i == 0 && j == 0) continue;
            const double x = 30.0 * i + 0.37, y = 30.0 * j + 0.21;
            hatch->appendLoop(AcDbHatch::kOutermost,
                              {AcGePoint2d(x - 5, y - 5), AcGePoint2d(x + 5, y - 5),
                               AcGePoint2d(x + 5, y + 5), AcGePoint2d(x - 5, y + 5)},
                              AcGeDoubleArray());
        }
    }
    AcDbHatchEdge circle;
    circle.type = AcDbHatch::kCirArc;
    circle.radius = 8.0;
    circle.endAngle = 2 * M_PI;
    hatch->appendLoop(AcDbHatch::kOutermost, {circle});
    AcDbHatch::PatternLine along, across;
    along.angle = 0.3;
    along.offsetX = -spacing * std::sin(0.3);
    along.offsetY = spacing * std::cos(0.3);
    across.angle = 0.3 + M_PI / 2;
    across.offsetX = -spacing * std::sin(across.angle);
    across.offsetY = spacing * std::cos(across.angle);
    hatch->setPatternDefinitions({along, across});
    return hatch;
}

constexpr double kSpacing = 0.1025;

// Explodes the hatch and reads its lines; their count.
int ReadOnce(const AcDbHatch* hatch) {
    ON_ClassArray<ON_LineCurve> lines;
    EntityReader::ReadHatch(hatch, lines);
    return lines.Count();
}

void ExplodeAndReadHatch(benchmark::State& state) {
    AcDbHatch* hatch = MakeHatch(kSpacing);
    int lines = 0;
    for (auto _ : state) lines = ReadOnce(hatch);
    hatch->close();
    state.counters["lines"] = lines;
    bench::Report(state, "lines", lines, bench::OncePeakMB({"hatch"}));
}
BENCHMARK(ExplodeAndReadHatch)->Apply(bench::FiveRuns);

}  // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv, [](const std::vector<std::string>&) {
        AcDbHatch* hatch = MakeHatch(kSpacing);
        int lines = ReadOnce(hatch);
        hatch->close();
        return lines > 0 ? 0 : 1;
    });
}
