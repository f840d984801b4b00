// SPLINE: AcDbSpline with its NURBS data and its fit points. Geometry:
// A periodic spline is written in its wrapped standard form (degree + 1 +
// control-point count knots, its first degree control points repeated at
// the end), as other programs write and read it; read, it is periodic again
// when its data wrap (and the host's own periodic form is read too).
//   integers: flags (70: 1 closed, 2 periodic, 4 rational), degree, knot
//             count, control-point count, fit-point count, 1 when the end
//             tangents are given;
//   reals:    knot tolerance, control-point tolerance, fit tolerance, the
//             knots, then one weight per control point of a rational spline;
//   points:   the control points, the fit points, then the start and end
//             tangent when given.
// A spline of fit points alone (as some programs write them) is built
// through them; one with both keeps its control points and its fit points.
#include <vector>

#include "dbspline.h"
#include "kinds/common.h"
#include "standin/spline.h"

namespace dxf {

extern const EntityKind kSpline;

namespace {

enum { kFlags, kDegree, kKnots, kPoints, kFits, kTangents };
enum { kClosed = 1, kPeriodic = 2, kRational = 4 };

// Where e's geometry lies in Content's runs: counts and first indices.
struct Layout {
    int flags, degree;
    uint32_t knots, weights, cvs, fits;
    bool tangents;
    uint32_t first_knot() const { return 3; }
    uint32_t first_weight() const { return 3 + knots; }
    uint32_t first_fit() const { return cvs; }
    uint32_t tangent_points() const { return cvs + fits; }
};

Layout LayoutOf(const Content& c, const Entity& e) {
    Layout l;
    l.flags = c.integer(e, kFlags);
    l.degree = c.integer(e, kDegree);
    l.knots = static_cast<uint32_t>(c.integer(e, kKnots));
    l.cvs = static_cast<uint32_t>(c.integer(e, kPoints));
    l.fits = static_cast<uint32_t>(c.integer(e, kFits));
    l.tangents = c.integer(e, kTangents) != 0;
    l.weights = e.reals.count - 3 - l.knots;
    return l;
}

void WriteSpline(EntityWriter& w, const Content& c, const Entity& e) {
    const Layout l = LayoutOf(c, e);
    w.Head("SPLINE", e);
    w.w.Str(100, "AcDbSpline");
    w.w.Int(70, l.flags);
    w.w.Int(71, l.degree);
    w.w.Int(72, l.knots);
    w.w.Int(73, l.cvs);
    w.w.Int(74, l.fits);
    w.w.Real(42, c.real(e, 0));
    w.w.Real(43, c.real(e, 1));
    w.w.Real(44, c.real(e, 2));
    if (l.tangents) {
        w.w.Point(12, c.point(e, l.tangent_points()));
        w.w.Point(13, c.point(e, l.tangent_points() + 1));
    }
    for (uint32_t i = 0; i < l.knots; ++i) w.w.Real(40, c.real(e, l.first_knot() + i));
    for (uint32_t i = 0; i < l.weights; ++i) w.w.Real(41, c.real(e, l.first_weight() + i));
    for (uint32_t i = 0; i < l.cvs; ++i) w.w.Point(10, c.point(e, i));
    for (uint32_t i = 0; i < l.fits; ++i) w.w.Point(11, c.point(e, l.first_fit() + i));
}

bool ParseSpline(EntityParser& p, Entity* e) {
    GroupReader& r = p.r;
    int ints[2] = {0, 0};              // 70 flags, 71 degree
    double tolerances[3] = {0, 0, 0};  // 42 knots, 43 control points, 44 fit
    // The lists of the spline, kept from one spline to the next so that a
    // file of many splines reuses their memory. Points come as runs of x
    // (10, 11), y and z groups; each x starts one.
    static thread_local std::vector<double> knots, weights, cvs, fits;
    knots.clear();
    weights.clear();
    cvs.clear();
    fits.clear();
    double tangents[2][3] = {};  // 12, 13
    bool has_tangent = false;
    long long v = 0;
    double d = 0;
    const bool parsed = p.ParseGroups(e, [&](int code) {
        if (code >= 70 && code <= 74) {
            r.Int(&v);  // 72-74 are counts: the lists themselves count
            if (code <= 71) ints[code - 70] = static_cast<int>(v);
        } else if (code >= 40 && code <= 44) {
            r.Real(&d);
            if (code == 40) knots.push_back(d);
            if (code == 41) weights.push_back(d);
            if (code >= 42) tolerances[code - 42] = d;
        } else if (code >= 10 && code < 40 && code % 10 <= 3) {
            r.Real(&d);
            const int axis = code / 10 - 1, which = code % 10;
            if (which >= 2) {
                tangents[which - 2][axis] = d;
                has_tangent = true;
            } else {
                std::vector<double>& list = which == 0 ? cvs : fits;
                if (axis == 0) list.insert(list.end(), {d, 0.0, 0.0});
                if (axis > 0 && !list.empty()) list[list.size() - 3 + axis] = d;
            }
        } else {
            return false;
        }
        return true;
    });
    if (!parsed) return false;
    if (!(ints[0] & kRational)) weights.clear();
    Content& c = p.c;
    for (int n :
         {ints[0], ints[1], static_cast<int>(knots.size()), static_cast<int>(cvs.size() / 3),
          static_cast<int>(fits.size() / 3), has_tangent ? 1 : 0})
        c.AddInteger(e, n);
    for (double t : tolerances) c.AddReal(e, t);
    for (double k : knots) c.AddReal(e, k);
    for (double w : weights) c.AddReal(e, w);
    for (size_t i = 0; i < cvs.size(); i += 3) c.AddPoint(e, &cvs[i]);
    for (size_t i = 0; i < fits.size(); i += 3) c.AddPoint(e, &fits[i]);
    if (has_tangent) {
        c.AddPoint(e, tangents[0]);
        c.AddPoint(e, tangents[1]);
    }
    e->kind = &kSpline;
    return true;
}

// n points of e from index first on.
AcGePoint3dArray Points(const Content& c, const Entity& e, uint32_t first, uint32_t n) {
    AcGePoint3dArray a(static_cast<int>(n));
    for (uint32_t i = 0; i < n; ++i) a.append(ToPoint(c.point(e, first + i)));
    return a;
}

AcGeVector3d Vector(const double* p) { return AcGeVector3d(p[0], p[1], p[2]); }

Acad::ErrorStatus CollectSpline(const AcDbEntity* entity, Content* c, Entity* e) {
    const AcDbSpline& spline = *AcDbSpline::cast(entity);
    // The file holds the standard form, a periodic spline wrapped (as other
    // programs read and write it).
    standin::SplineNurbsData data;
    Acad::ErrorStatus es = standin::GetWrappedNurbsData(&spline, data);
    if (es != Acad::eOk) return es;
    const int degree = data.degree;
    const bool rational = data.rational, closed = data.closed, periodic = data.periodic;
    const AcGePoint3dArray& cvs = data.controlPoints;
    const AcGeDoubleArray &knots = data.knots, &weights = data.weights;
    const double knot_tol = data.knotTol, cv_tol = data.controlPtTol;
    Adesk::Boolean tangents = false;
    AcGePoint3dArray fits;
    double fit_tol = 0;
    int fit_degree = 0;
    AcGeVector3d start, end;
    if (spline.getFitData(fits, fit_degree, fit_tol, tangents, start, end) != Acad::eOk)
        tangents = false;
    const int flags =
        (closed ? kClosed : 0) | (periodic ? kPeriodic : 0) | (rational ? kRational : 0);
    for (int v : {flags, degree, knots.length(), cvs.length(), fits.length(), tangents ? 1 : 0})
        c->AddInteger(e, v);
    for (double v : {knot_tol, cv_tol, fit_tol}) c->AddReal(e, v);
    for (int i = 0; i < knots.length(); ++i) c->AddReal(e, knots[i]);
    for (int i = 0; rational && i < weights.length(); ++i) c->AddReal(e, weights[i]);
    for (int i = 0; i < cvs.length(); ++i) AddPoint(c, e, cvs[i]);
    for (int i = 0; i < fits.length(); ++i) AddPoint(c, e, fits[i]);
    if (tangents) {
        c->AddPoint(e, start.x, start.y, start.z);
        c->AddPoint(e, end.x, end.y, end.z);
    }
    return Acad::eOk;
}

Acad::ErrorStatus BuildSpline(const Content& c, const Entity& e, AcDbEntity** out,
                              std::wstring* why) {
    const Layout l = LayoutOf(c, e);
    auto* spline = new AcDbSpline();
    AcGeVector3d start, end;
    if (l.tangents) {
        start = Vector(c.point(e, l.tangent_points()));
        end = Vector(c.point(e, l.tangent_points() + 1));
    }
    const double fit_tol = c.real(e, 2);
    Acad::ErrorStatus es = Acad::eOk;
    if (l.cvs == 0) {
        es = spline->setFitData(Points(c, e, l.first_fit(), l.fits), 3, fit_tol, start, end);
        if (es != Acad::eOk) *why = L"its fit points make no curve";
    } else {
        // Periodic in the file's standard form (wrapped), or in the host's
        // own (one knot more than control points, or as many when the last
        // point repeats the first).
        const bool periodic = (l.flags & kPeriodic) != 0;
        standin::SplineNurbsData data;
        data.degree = l.degree;
        data.rational = (l.flags & kRational) != 0;
        data.closed = (l.flags & kClosed) != 0;
        data.periodic = periodic;
        data.controlPoints = Points(c, e, 0, l.cvs);
        data.controlPtTol = c.real(e, 1);
        data.knotTol = c.real(e, 0);
        data.knots.setPhysicalLength(static_cast<int>(l.knots));
        data.weights.setPhysicalLength(static_cast<int>(l.weights));
        for (uint32_t i = 0; i < l.knots; ++i) data.knots.append(c.real(e, l.first_knot() + i));
        for (uint32_t i = 0; i < l.weights; ++i)
            data.weights.append(c.real(e, l.first_weight() + i));
        if (periodic && l.knots != l.cvs + static_cast<uint32_t>(l.degree) + 1)
            es =
                spline->setNurbsData(l.degree, data.rational, data.closed, true, data.controlPoints,
                                     data.knots, data.weights, data.controlPtTol, data.knotTol);
        else
            es = standin::SetWrappedNurbsData(spline, data);
        if (es != Acad::eOk) {
            *why = L"its degree, knots, control points and weights do not fit together";
        } else if (l.fits > 0) {
            standin::SplineFitData fit;
            fit.fitPoints = Points(c, e, l.first_fit(), l.fits);
            fit.fitTolerance = fit_tol;
            fit.startTangent = start;
            fit.endTangent = end;
            es = standin::KeepSplineFitData(spline, fit);
        }
    }
    if (es != Acad::eOk) {
        delete spline;
        return es;
    }
    *out = spline;
    return Acad::eOk;
}

// The box of the control points, which holds the curve (or of the fit
// points of a spline without control points).
void SplineExtents(const Content& c, const Entity& e, Extents* box) {
    const Layout l = LayoutOf(c, e);
    const uint32_t first = l.cvs > 0 ? 0 : l.first_fit(), n = l.cvs > 0 ? l.cvs : l.fits;
    for (uint32_t i = 0; i < n; ++i) box->Add(c.point(e, first + i));
}

}  // namespace

const EntityKind kSpline = {
    "SPLINE",       // dxf_name
    L"AcDbSpline",  // class_name
    OneHandle,      // handle_count
    WriteSpline,    // write
    CollectSpline,  // collect
    BuildSpline,    // build
    SplineExtents,  // extents
    ParseSpline,    // parse
};

}  // namespace dxf
