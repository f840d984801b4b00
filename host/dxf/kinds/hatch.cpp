// HATCH: AcDbHatch with its boundary paths, pattern data and seed points.
// Geometry, in this order:
//   points:   the normal;
//   texts:    the pattern name;
//   integers: solid fill, hatch style, pattern type, double, loop count,
//             pattern line count, seed count; per loop its type and its
//             vertex or edge count; per edge its type, 1 when clockwise,
//             then for a spline degree, rational, periodic, knot count and
//             control point count; per pattern line its dash count;
//   reals:    elevation, pattern angle (radians), pattern scale; per
//             polyline vertex x, y, bulge; per edge its numbers (a line its
//             ends; an arc centre, radius, angles; an elliptical arc
//             centre, major axis, ratio, parameters; a spline knots,
//             control points, weights); per pattern line angle, base point,
//             offset, dashes; per seed point x, y.
// Angles are radians here and degrees in the file. The file holds a
// clockwise arc's angles as 360 minus them, start and end swapped, and an
// elliptical arc's parameters as the angles of their points.
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dbhatch.h"
#include "dxf_text.h"
#include "kinds/common.h"

namespace dxf {

// Declared ahead of its definition below so that ParseHatch can point e->kind at it.
extern const EntityKind kHatch;

namespace {

// Used by Deg and Rad and by the 2π turn arithmetic on arc angles and parameters.
constexpr double kPi = 3.14159265358979323846;
double Deg(double rad) { return rad * 180.0 / kPi; }
double Rad(double deg) { return deg * kPi / 180.0; }

// Holds the hatch as one value passed between Content (Load, Store), the file (ReadHatch,
// WriteHatch) and the drawing (CollectHatch, BuildHatch). The defaults are what a reader falls
// back to when a group is absent: normal +Z, scale 1, a solid fill named SOLID, type 1. twice is
// the pattern-double flag.
struct HatchData {
    double normal[3] = {0, 0, 1};
    double elevation = 0, angle = 0, scale = 1;
    std::wstring name = L"SOLID";
    int solid = 1, style = 0, type = 1, twice = 0;
    std::vector<AcDbHatch::Loop> loops;
    std::vector<AcDbHatch::PatternLine> lines;
    std::vector<AcGePoint2d> seeds;
};

// Content's runs read in order.
struct Cursor {
    const Content& c;
    const Entity& e;
    // i and r are the next unread integer and real. Texts and points are not walked, since Store
    // gives a hatch one of each at index 0.
    uint32_t i = 0, r = 0;
    // Past the end of its run a read gives 0, so short Content yields zeros instead of reading
    // outside e's run.
    int Int() { return i < e.integers.count ? c.integer(e, i++) : 0; }
    double Real() { return r < e.reals.count ? c.real(e, r++) : 0.0; }
    // x is read into a local first because the order in which constructor arguments are evaluated
    // is unspecified, and reading both inline could swap x and y.
    AcGePoint2d Point() {
        double x = Real();
        return AcGePoint2d(x, Real());
    }
};

// Reads back exactly what Store wrote, in the same order. The three counts read up front decide
// how many loops, pattern lines and seed points follow.
HatchData Load(const Content& c, const Entity& e) {
    HatchData h;
    for (int k = 0; k < 3; ++k) h.normal[k] = c.point(e, 0)[k];
    // An entity with no text keeps the default name SOLID.
    if (e.texts.count > 0) h.name = c.text(e, 0);
    Cursor in{c, e};
    h.solid = in.Int();
    h.style = in.Int();
    h.type = in.Int();
    h.twice = in.Int();
    const int loops = in.Int(), lines = in.Int(), seeds = in.Int();
    h.elevation = in.Real();
    h.angle = in.Real();
    h.scale = in.Real();
    // A negative or zero count reads as no loops. A count larger than the runs can hold just reads
    // zeros for the rest.
    for (int l = 0; l < loops; ++l) {
        AcDbHatch::Loop loop;
        loop.type = in.Int();
        const int n = in.Int();
        for (int k = 0; k < n; ++k) {
            // A polyline loop holds x, y and a bulge per vertex; any other loop holds typed edges.
            if (loop.type & AcDbHatch::kPolyline) {
                loop.vertices.push_back(in.Point());
                loop.bulges.append(in.Real());
                continue;
            }
            AcDbHatchEdge edge;
            edge.type = in.Int();
            // Each edge starts with its type and its clockwise flag, as Store wrote them.
            edge.clockwise = in.Int() != 0;
            if (edge.type == AcDbHatch::kLine) {
                edge.start = in.Point();
                edge.end = in.Point();
            } else if (edge.type == AcDbHatch::kCirArc) {
                edge.center = in.Point();
                edge.radius = in.Real();
                edge.startAngle = in.Real();
                edge.endAngle = in.Real();
            } else if (edge.type == AcDbHatch::kEllArc) {
                edge.center = in.Point();
                edge.majorX = in.Real();
                edge.majorY = in.Real();
                edge.ratio = in.Real();
                edge.startAngle = in.Real();
                edge.endAngle = in.Real();
            } else {
                // Any edge type other than line, circular arc or elliptical arc is read as a
                // spline: five integers, then knots, control points and, only when rational, one
                // weight per control point.
                edge.degree = in.Int();
                edge.rational = in.Int() != 0;
                edge.periodic = in.Int() != 0;
                const int knots = in.Int(), cvs = in.Int();
                for (int k2 = 0; k2 < knots; ++k2) edge.knots.append(in.Real());
                for (int k2 = 0; k2 < cvs; ++k2) edge.controlPoints.push_back(in.Point());
                if (edge.rational)
                    for (int k2 = 0; k2 < cvs; ++k2) edge.weights.append(in.Real());
            }
            loop.edges.push_back(edge);
        }
        h.loops.push_back(std::move(loop));
    }
    for (int l = 0; l < lines; ++l) {
        AcDbHatch::PatternLine line;
        const int dashes = in.Int();
        line.angle = in.Real();
        line.baseX = in.Real();
        line.baseY = in.Real();
        line.offsetX = in.Real();
        line.offsetY = in.Real();
        for (int k = 0; k < dashes; ++k) line.dashes.append(in.Real());
        h.lines.push_back(std::move(line));
    }
    // Seed points come last, after every pattern line's dashes.
    for (int s = 0; s < seeds; ++s) h.seeds.push_back(in.Point());
    return h;
}

// The order of runs here is the layout in the header comment, and Load depends on it, so adding a
// field means changing both in step.
void Store(Content* c, Entity* e, const HatchData& h) {
    c->AddPoint(e, h.normal);
    c->AddText(e, h.name);
    auto point = [&](const AcGePoint2d& p) {
        c->AddReal(e, p.x);
        c->AddReal(e, p.y);
    };
    // The loop, line and seed counts go out before the per-item data so that Load knows how much
    // to read.
    for (int v : {h.solid, h.style, h.type, h.twice, static_cast<int>(h.loops.size()),
                  static_cast<int>(h.lines.size()), static_cast<int>(h.seeds.size())})
        c->AddInteger(e, v);
    for (double v : {h.elevation, h.angle, h.scale}) c->AddReal(e, v);
    for (const AcDbHatch::Loop& loop : h.loops) {
        const bool poly = loop.type & AcDbHatch::kPolyline;
        c->AddInteger(e, loop.type);
        // One count serves both loop kinds: vertices for a polyline loop, edges for any other.
        c->AddInteger(e, static_cast<int>(poly ? loop.vertices.size() : loop.edges.size()));
        for (size_t k = 0; poly && k < loop.vertices.size(); ++k) {
            point(loop.vertices[k]);
            // A vertex without a bulge stores 0.0, keeping three reals per vertex as Load expects.
            c->AddReal(e, static_cast<int>(k) < loop.bulges.length() ? loop.bulges[k] : 0.0);
        }
        // A polyline loop walks an empty vector here, so its edges are not stored.
        for (const AcDbHatchEdge& edge : poly ? std::vector<AcDbHatchEdge>() : loop.edges) {
            c->AddInteger(e, edge.type);
            c->AddInteger(e, edge.clockwise ? 1 : 0);
            if (edge.type == AcDbHatch::kLine) {
                point(edge.start);
                point(edge.end);
            } else if (edge.type == AcDbHatch::kCirArc) {
                point(edge.center);
                for (double v : {edge.radius, edge.startAngle, edge.endAngle}) c->AddReal(e, v);
            } else if (edge.type == AcDbHatch::kEllArc) {
                point(edge.center);
                for (double v :
                     {edge.majorX, edge.majorY, edge.ratio, edge.startAngle, edge.endAngle})
                    c->AddReal(e, v);
            } else {
                for (int v : {edge.degree, edge.rational ? 1 : 0, edge.periodic ? 1 : 0,
                              edge.knots.length(), static_cast<int>(edge.controlPoints.size())})
                    c->AddInteger(e, v);
                for (int k = 0; k < edge.knots.length(); ++k) c->AddReal(e, edge.knots[k]);
                for (const AcGePoint2d& p : edge.controlPoints) point(p);
                // Weights are stored only for a rational spline, one per control point, with 1.0
                // for any missing one.
                for (size_t k = 0; edge.rational && k < edge.controlPoints.size(); ++k)
                    c->AddReal(e,
                               static_cast<int>(k) < edge.weights.length() ? edge.weights[k] : 1.0);
            }
        }
    }
    // Each pattern line stores its dash count as an integer, and its angle, base, offset and
    // dashes as reals.
    for (const AcDbHatch::PatternLine& line : h.lines) {
        c->AddInteger(e, line.dashes.length());
        for (double v : {line.angle, line.baseX, line.baseY, line.offsetX, line.offsetY})
            c->AddReal(e, v);
        for (int k = 0; k < line.dashes.length(); ++k) c->AddReal(e, line.dashes[k]);
    }
    for (const AcGePoint2d& p : h.seeds) point(p);
}

// An elliptical arc's parameter as the angle of its point, in the same turn.
double ParamToAngle(double param, double ratio) {
    // atan2 gives the angle in (-π, π], and the rounded turn count moves it into param's turn.
    // Example with ratio 0.5: param π/4 gives atan2(0.354, 0.707) ≈ 0.464, and param 2π + π/4
    // gives 0.464 + 2π.
    double a = std::atan2(ratio * std::sin(param), std::cos(param));
    return a + 2 * kPi * std::round((param - a) / (2 * kPi));
}
double AngleToParam(double angle, double ratio) {
    // This is the inverse of ParamToAngle: dividing the sine by ratio undoes the scaling. With
    // ratio 0.5, angle 0.464 gives atan2(0.894, 0.894) = π/4. ratio must not be zero.
    double p = std::atan2(std::sin(angle) / ratio, std::cos(angle));
    return p + 2 * kPi * std::round((angle - p) / (2 * kPi));
}

// Rebuilds HatchData from Content and emits the file's groups. It converts radians to degrees,
// elliptical parameters to point angles and clockwise arcs to the file's mirrored form.
void WriteHatch(EntityWriter& w, const Content& c, const Entity& e) {
    const HatchData h = Load(c, e);
    w.Head("HATCH", e);
    w.w.Str(100, "AcDbHatch");
    // The elevation travels as the z of group 10, with x and y written as 0.
    w.w.Point(10, 0, 0, h.elevation);
    w.w.Point(210, h.normal);
    w.w.Str(2, w.Text(h.name));
    w.w.Int(70, h.solid);
    // Group 71 is written as 0 and is dropped when read.
    w.w.Int(71, 0);
    w.w.Int(91, static_cast<long long>(h.loops.size()));
    auto point = [&](int code, const AcGePoint2d& p) {
        w.w.Real(code, p.x);
        w.w.Real(code + 10, p.y);
    };
    for (const AcDbHatch::Loop& loop : h.loops) {
        w.w.Int(92, loop.type);
        if (loop.type & AcDbHatch::kPolyline) {
            bool bulged = false;
            // Bulges are written only when some vertex has a non-zero one, and group 72 says so.
            // ReadHatch takes 42 groups only when 72 is set.
            for (int k = 0; k < loop.bulges.length(); ++k) bulged = bulged || loop.bulges[k] != 0.0;
            w.w.Int(72, bulged ? 1 : 0);
            w.w.Int(73, 1);
            w.w.Int(93, static_cast<long long>(loop.vertices.size()));
            for (size_t k = 0; k < loop.vertices.size(); ++k) {
                point(10, loop.vertices[k]);
                if (bulged) w.w.Real(42, loop.bulges[static_cast<int>(k)]);
            }
        } else {
            w.w.Int(93, static_cast<long long>(loop.edges.size()));
            for (const AcDbHatchEdge& edge : loop.edges) {
                w.w.Int(72, edge.type);
                double a0 = edge.startAngle, a1 = edge.endAngle;
                if (edge.type == AcDbHatch::kEllArc) {
                    a0 = ParamToAngle(a0, edge.ratio);
                    a1 = ParamToAngle(a1, edge.ratio);
                }
                // Mirrors and swaps a clockwise arc's angles; the assignments inside swap yield
                // the variables themselves. Example: 30° to 90° becomes 330° and 270°, swapped to
                // 270° then 330°, which ReadEdge turns back into 30° to 90°.
                if (edge.clockwise) std::swap(a0 = 2 * kPi - a0, a1 = 2 * kPi - a1);
                if (edge.type == AcDbHatch::kLine) {
                    point(10, edge.start);
                    point(11, edge.end);
                } else if (edge.type == AcDbHatch::kCirArc || edge.type == AcDbHatch::kEllArc) {
                    point(10, edge.center);
                    if (edge.type == AcDbHatch::kCirArc) {
                        w.w.Real(40, edge.radius);
                    } else {
                        point(11, AcGePoint2d(edge.majorX, edge.majorY));
                        w.w.Real(40, edge.ratio);
                    }
                    w.w.Real(50, Deg(a0));
                    w.w.Real(51, Deg(a1));
                    // 73 is 1 for counterclockwise, the reverse of edge.clockwise; ReadEdge tests
                    // it against 0.
                    w.w.Int(73, edge.clockwise ? 0 : 1);
                } else {
                    w.w.Int(94, edge.degree);
                    w.w.Int(73, edge.rational ? 1 : 0);
                    w.w.Int(74, edge.periodic ? 1 : 0);
                    w.w.Int(95, edge.knots.length());
                    w.w.Int(96, static_cast<long long>(edge.controlPoints.size()));
                    for (int k = 0; k < edge.knots.length(); ++k) w.w.Real(40, edge.knots[k]);
                    for (size_t k = 0; k < edge.controlPoints.size(); ++k) {
                        point(10, edge.controlPoints[k]);
                        if (edge.rational) w.w.Real(42, edge.weights[static_cast<int>(k)]);
                    }
                }
            }
        }
        w.w.Int(97, 0);  // no source boundary objects
    }
    w.w.Int(75, h.style);
    w.w.Int(76, h.type);
    // A solid fill writes no pattern angle, scale, double flag or lines, so reading it back keeps
    // HatchData's defaults for them.
    if (!h.solid) {
        w.w.Real(52, Deg(h.angle));
        w.w.Real(41, h.scale);
        w.w.Int(77, h.twice);
        w.w.Int(78, static_cast<long long>(h.lines.size()));
        for (const AcDbHatch::PatternLine& line : h.lines) {
            w.w.Real(53, Deg(line.angle));
            w.w.Real(43, line.baseX);
            w.w.Real(44, line.baseY);
            w.w.Real(45, line.offsetX);
            w.w.Real(46, line.offsetY);
            w.w.Int(79, line.dashes.length());
            for (int k = 0; k < line.dashes.length(); ++k) w.w.Real(49, line.dashes[k]);
        }
    }
    // Seed points follow group 98, which ReadHatch scans forward to.
    w.w.Int(98, static_cast<long long>(h.seeds.size()));
    for (const AcGePoint2d& p : h.seeds) point(10, p);
}

// The entity's groups after the common ones, walked in their order.
struct Groups {
    // Each group's code and trimmed text, in file order. i is the next unread group, and ok turns
    // false when any number fails to parse.
    std::vector<std::pair<int, std::string>> g;
    size_t i = 0;
    bool ok = true;
    // The readers below advance only when the next group has the code asked for. A missing group
    // yields 0 and leaves i where it is.
    bool at(int code) const { return i < g.size() && g[i].first == code; }
    double Real(int code) {
        double v = 0;
        // The && keeps an earlier failure: once ok is false, no later success resets it.
        if (at(code)) ok = ParseReal(g[i++].second, &v) && ok;
        return v;
    }
    long long Int(int code) {
        long long v = 0;
        if (at(code)) ok = ParseInt(g[i++].second, &v) && ok;
        return v;
    }
    // x is read into a local first so that it is taken before code + 10, the y group.
    AcGePoint2d Point(int code) {
        double x = Real(code);
        return AcGePoint2d(x, Real(code + 10));
    }
    // Counts from the file bound the loops that read them.
    bool Count(long long n) { return n >= 0 && static_cast<size_t>(n) <= g.size(); }
};

// Reads one boundary edge at g.i. It returns false for an unknown type, an elliptical arc whose
// ratio is not positive, a bad fit-point count or any number that failed to parse.
bool ReadEdge(Groups& g, AcDbHatchEdge* edge) {
    edge->type = static_cast<int>(g.Int(72));
    if (edge->type == AcDbHatch::kLine) {
        edge->start = g.Point(10);
        edge->end = g.Point(11);
    } else if (edge->type == AcDbHatch::kCirArc || edge->type == AcDbHatch::kEllArc) {
        edge->center = g.Point(10);
        if (edge->type == AcDbHatch::kCirArc) {
            edge->radius = g.Real(40);
        } else {
            AcGePoint2d major = g.Point(11);
            edge->majorX = major.x;
            edge->majorY = major.y;
            edge->ratio = g.Real(40);
        }
        double a0 = Rad(g.Real(50)), a1 = Rad(g.Real(51));
        // A 73 of 0 marks a clockwise arc, whose angles are un-mirrored and swapped back just as
        // the writer mirrored them.
        edge->clockwise = g.Int(73) == 0;
        if (edge->clockwise) std::swap(a0 = 2 * kPi - a0, a1 = 2 * kPi - a1);
        while (a1 <= a0) a1 += 2 * kPi;
        // Before this point, an end at or below the start gains a turn, so 350° to 10° becomes
        // 350° to 370°. An elliptical arc's point angles are then turned into parameters and
        // unwound the same way.
        if (edge->type == AcDbHatch::kEllArc) {
            // A zero, negative or NaN ratio rejects the edge, since AngleToParam divides by it.
            if (!(edge->ratio > 0.0)) return false;
            a0 = AngleToParam(a0, edge->ratio);
            a1 = AngleToParam(a1, edge->ratio);
            while (a1 <= a0) a1 += 2 * kPi;
        }
        edge->startAngle = a0;
        edge->endAngle = a1;
    } else if (edge->type == AcDbHatch::kSpline) {
        edge->degree = static_cast<int>(g.Int(94));
        edge->rational = g.Int(73) != 0;
        edge->periodic = g.Int(74) != 0;
        // The file's knot and control point counts are dropped; the loops below take as many 40
        // and 10 groups as follow.
        g.Int(95);
        g.Int(96);
        while (g.at(40)) edge->knots.append(g.Real(40));
        while (g.at(10)) {
            edge->controlPoints.push_back(g.Point(10));
            // A weight is taken only when a 42 directly follows its control point.
            if (g.at(42)) edge->weights.append(g.Real(42));
        }
        if (g.at(97)) {  // fit data (AutoCAD 2010 and later): passed over
            long long fits = g.Int(97);
            if (!g.Count(fits)) return false;
            for (long long k = 0; k < fits; ++k) g.Point(11);
            if (g.at(12)) g.Point(12);
            if (g.at(13)) g.Point(13);
        }
        // A non-rational spline keeps no weights, even if the file gave 42 groups.
        if (!edge->rational) edge->weights.setLogicalLength(0);
    } else {
        return false;
    }
    return g.ok;
}

// The structure after the head; false when it is not a hatch's.
bool ReadHatch(Groups& g, HatchData* h) {
    // Only the z of the elevation point is kept.
    if (g.at(10)) {
        g.Real(10);
        g.Real(20);
        h->elevation = g.Real(30);
    }
    for (int k = 0; k < 3; ++k)
        if (g.at(210 + 10 * k)) h->normal[k] = g.Real(210 + 10 * k);
    if (g.at(2)) g.i++;  // the name, taken by the caller
    h->solid = g.Int(70) != 0;
    g.Int(71);
    long long loops = g.Int(91);
    // A count larger than the number of groups cannot be met. For example, a 91 of 1000000 in a
    // 60-group hatch is rejected before any loop is read.
    if (!g.Count(loops)) return false;
    // The loop stops early once a number has failed, and the final g.ok reports it.
    for (long long l = 0; l < loops && g.ok; ++l) {
        AcDbHatch::Loop loop;
        loop.type = static_cast<Adesk::Int32>(g.Int(92));
        if (loop.type & AcDbHatch::kPolyline) {
            // Bulges are read only when group 72 is set, and then only where a 42 is present;
            // every other bulge is 0.
            bool bulged = g.Int(72) != 0;
            g.Int(73);
            long long n = g.Int(93);
            if (!g.Count(n)) return false;
            for (long long k = 0; k < n; ++k) {
                loop.vertices.push_back(g.Point(10));
                loop.bulges.append(bulged && g.at(42) ? g.Real(42) : 0.0);
            }
        } else {
            long long n = g.Int(93);
            if (!g.Count(n)) return false;
            for (long long k = 0; k < n; ++k) {
                loop.edges.emplace_back();
                if (!ReadEdge(g, &loop.edges.back())) return false;
            }
        }
        long long sources = g.Int(97);
        if (!g.Count(sources)) return false;
        // Each source-object handle (330) is passed over; a missing one advances nothing.
        for (long long k = 0; k < sources; ++k) g.i += g.at(330) ? 1 : 0;
        h->loops.push_back(std::move(loop));
    }
    h->style = static_cast<int>(g.Int(75));
    h->type = static_cast<int>(g.Int(76));
    if (g.at(52)) h->angle = Rad(g.Real(52));
    if (g.at(41)) h->scale = g.Real(41);
    // Group 73 here is read and dropped.
    g.Int(73);
    h->twice = g.Int(77) != 0;
    long long lines = g.Int(78);
    if (!g.Count(lines)) return false;
    for (long long l = 0; l < lines; ++l) {
        AcDbHatch::PatternLine line;
        line.angle = Rad(g.Real(53));
        line.baseX = g.Real(43);
        line.baseY = g.Real(44);
        line.offsetX = g.Real(45);
        line.offsetY = g.Real(46);
        long long dashes = g.Int(79);
        if (!g.Count(dashes)) return false;
        for (long long k = 0; k < dashes; ++k) line.dashes.append(g.Real(49));
        h->lines.push_back(std::move(line));
    }
    while (g.i < g.g.size() && !g.at(98)) g.i++;  // pixel size, gradient data
    // The loop above passes over everything between the pattern lines and group 98. Without a 98,
    // the seed count is 0.
    long long seeds = g.Int(98);
    if (!g.Count(seeds)) return false;
    // Seed reading also stops at the first group that is not a 10.
    for (long long k = 0; k < seeds && g.at(10); ++k) h->seeds.push_back(g.Point(10));
    return g.ok;
}

// Splits the entity's groups. Those before the AcDbHatch marker, extended data and gradient groups
// are declined and go to the common handling. The rest are saved in g for ReadHatch, which runs
// once the whole entity has been read.
bool ParseHatch(EntityParser& p, Entity* e) {
    GroupReader& r = p.r;
    Groups g;
    std::wstring name;
    bool subclass = false;  // groups before "100 AcDbHatch" are the head's
    const bool parsed = p.ParseGroups(e, [&](int code) {
        if (code == 100) {
            // Once seen, the marker keeps subclass true for every later group.
            subclass = subclass || r.trimmed() == "AcDbHatch";
            return true;
        }
        // The head's groups go to Common; extended data and the gradient
        // (450-470, with its colours 421 and 63) are kept as read.
        if (!subclass || code >= 1000 || (code >= 450 && code <= 470) || code == 421 || code == 63)
            return false;
        // The name is decoded here with the file's encoding because Groups keeps only raw text and
        // ReadHatch skips the name.
        if (code == 2) name = DecodeText(r.trimmed(), p.encoding());
        g.g.emplace_back(code, std::string(r.trimmed()));
        return true;
    });
    if (!parsed) return false;
    HatchData h;
    if (!ReadHatch(g, &h)) return true;  // not a hatch this reader can use: dropped
    // A hatch without a name gets SOLID.
    h.name = name.empty() ? L"SOLID" : name;
    Store(&p.c, e, h);
    e->kind = &kHatch;
    return true;
}

// Reads an AcDbHatch from the drawing into HatchData and stores it through Store, so Content has
// the same layout as after parsing.
Acad::ErrorStatus CollectHatch(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* hatch = AcDbHatch::cast(entity);
    HatchData h;
    AcGeVector3d n = hatch->normal();
    h.normal[0] = n.x;
    h.normal[1] = n.y;
    h.normal[2] = n.z;
    h.elevation = hatch->elevation();
    h.angle = hatch->patternAngle();
    h.scale = hatch->patternScale();
    h.name = hatch->patternName();
    h.solid = hatch->isSolidFill() ? 1 : 0;
    h.style = hatch->hatchStyle();
    h.type = hatch->patternType();
    h.twice = hatch->patternDouble() ? 1 : 0;
    for (int l = 0; l < hatch->numLoops(); ++l) {
        AcDbHatch::Loop loop;
        // A loop whose polyline form cannot be read is read again as edges.
        if (hatch->getLoopAt(l, loop.type, loop.vertices, loop.bulges) != Acad::eOk)
            hatch->getLoopAt(l, loop.type, loop.edges);
        h.loops.push_back(std::move(loop));
    }
    for (int k = 0; k < hatch->numPatternDefinitions(); ++k) {
        AcDbHatch::PatternLine line;
        hatch->getPatternDefinitionAt(k, line.angle, line.baseX, line.baseY, line.offsetX,
                                      line.offsetY, line.dashes);
        h.lines.push_back(std::move(line));
    }
    for (int k = 0; k < hatch->numSeedPoints(); ++k) h.seeds.push_back(hatch->getSeedPointAt(k));
    Store(c, e, h);
    return Acad::eOk;
}

// Makes an AcDbHatch from Content. The unique_ptr frees the partly built hatch on each failing
// return, and ownership passes to *out only on success.
Acad::ErrorStatus BuildHatch(const Content& c, const Entity& e, AcDbEntity** out,
                             std::wstring* why) {
    const HatchData h = Load(c, e);
    auto hatch = std::make_unique<AcDbHatch>();
    if (hatch->setNormal(AcGeVector3d(h.normal[0], h.normal[1], h.normal[2])) != Acad::eOk) {
        *why = L"the normal is zero";
        return Acad::eInvalidInput;
    }
    hatch->setElevation(h.elevation);
    // Style and elevation are set before the loops; the pattern, fill and definitions are set
    // after them.
    hatch->setHatchStyle(static_cast<AcDbHatch::HatchStyle>(h.style));
    for (const AcDbHatch::Loop& loop : h.loops) {
        Acad::ErrorStatus es = (loop.type & AcDbHatch::kPolyline)
                                   ? hatch->appendLoop(loop.type, loop.vertices, loop.bulges)
                                   : hatch->appendLoop(loop.type, loop.edges);
        if (es != Acad::eOk) {
            *why = L"a boundary path is empty or not finite";
            return es;
        }
    }
    hatch->setPattern(static_cast<AcDbHatch::HatchPatternType>(h.type), h.name.c_str());
    hatch->setSolidFill(h.solid != 0);
    hatch->setPatternAngle(h.angle);
    // A scale that is zero, negative or NaN is not applied, leaving whatever scale the new hatch
    // has.
    if (h.scale > 0.0) hatch->setPatternScale(h.scale);
    hatch->setPatternDouble(h.twice != 0);
    // Pattern lines are set only for a non-solid hatch, matching WriteHatch, which writes them
    // only then.
    if (!h.solid && hatch->setPatternDefinitions(h.lines) != Acad::eOk) {
        *why = L"a pattern line is not finite";
        return Acad::eInvalidInput;
    }
    for (const AcGePoint2d& p : h.seeds) hatch->appendSeedPoint(p);
    *out = hatch.release();
    return Acad::eOk;
}

}  // namespace

// Its extents come from BuiltExtents, which builds the hatch through BuildHatch and measures it.
const EntityKind kHatch = {
    "HATCH",       // dxf_name
    L"AcDbHatch",  // class_name
    OneHandle,     // handle_count
    WriteHatch,    // write
    CollectHatch,  // collect
    BuildHatch,    // build
    BuiltExtents,  // extents
    ParseHatch,    // parse
};

}  // namespace dxf
