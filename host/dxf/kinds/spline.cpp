// SPLINE: AcDbSpline with its NURBS data and its fit points. Geometry:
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

struct SplineData {
    int flags = 0, degree = 0;
    double knot_tol = 0, cv_tol = 0, fit_tol = 0;
    std::vector<double> knots, weights;
    std::vector<const double*> cvs, fits;
    bool tangents = false;
    const double* start = nullptr;
    const double* end = nullptr;
};

// e's geometry in the order Content holds it.
SplineData Read(const Content& c, const Entity& e) {
    SplineData s;
    s.flags = c.integer(e, kFlags);
    s.degree = c.integer(e, kDegree);
    const uint32_t knots = static_cast<uint32_t>(c.integer(e, kKnots));
    const uint32_t cvs = static_cast<uint32_t>(c.integer(e, kPoints));
    const uint32_t fits = static_cast<uint32_t>(c.integer(e, kFits));
    s.tangents = c.integer(e, kTangents) != 0;
    s.knot_tol = c.real(e, 0);
    s.cv_tol = c.real(e, 1);
    s.fit_tol = c.real(e, 2);
    uint32_t r = 3;
    for (uint32_t i = 0; i < knots; ++i) s.knots.push_back(c.real(e, r++));
    for (; r < e.reals.count; ++r) s.weights.push_back(c.real(e, r));
    uint32_t p = 0;
    for (uint32_t i = 0; i < cvs; ++i) s.cvs.push_back(c.point(e, p++));
    for (uint32_t i = 0; i < fits; ++i) s.fits.push_back(c.point(e, p++));
    if (s.tangents) {
        s.start = c.point(e, p++);
        s.end = c.point(e, p++);
    }
    return s;
}

// Adds the geometry of s to e, in Content's order.
void Store(Content* c, Entity* e, const SplineData& s) {
    for (int v :
         {s.flags, s.degree, static_cast<int>(s.knots.size()), static_cast<int>(s.cvs.size()),
          static_cast<int>(s.fits.size()), s.tangents ? 1 : 0})
        c->AddInteger(e, v);
    for (double v : {s.knot_tol, s.cv_tol, s.fit_tol}) c->AddReal(e, v);
    for (double k : s.knots) c->AddReal(e, k);
    for (double w : s.weights) c->AddReal(e, w);
    for (const double* p : s.cvs) c->AddPoint(e, p);
    for (const double* p : s.fits) c->AddPoint(e, p);
    if (s.tangents) {
        c->AddPoint(e, s.start);
        c->AddPoint(e, s.end);
    }
}

void WriteSpline(EntityWriter& w, const Content& c, const Entity& e) {
    const SplineData s = Read(c, e);
    w.Head("SPLINE", e);
    w.w.Str(100, "AcDbSpline");
    w.w.Int(70, s.flags);
    w.w.Int(71, s.degree);
    w.w.Int(72, static_cast<long long>(s.knots.size()));
    w.w.Int(73, static_cast<long long>(s.cvs.size()));
    w.w.Int(74, static_cast<long long>(s.fits.size()));
    w.w.Real(42, s.knot_tol);
    w.w.Real(43, s.cv_tol);
    w.w.Real(44, s.fit_tol);
    if (s.tangents) {
        w.w.Point(12, s.start);
        w.w.Point(13, s.end);
    }
    for (double k : s.knots) w.w.Real(40, k);
    for (double wt : s.weights) w.w.Real(41, wt);
    for (const double* p : s.cvs) w.w.Point(10, p);
    for (const double* p : s.fits) w.w.Point(11, p);
}

bool ParseSpline(EntityParser& p, Entity* e) {
    GroupReader& r = p.r;
    SplineData s;
    // Points come as runs of x (10, 11), y and z groups; each x starts one.
    std::vector<double> cvs, fits;
    double start[3] = {0, 0, 0}, end[3] = {0, 0, 0};
    bool has_start = false, has_end = false;
    long long v = 0;
    double d = 0;
    while (p.NextInEntity()) {
        const int code = r.code();
        bool ok = true;
        if (code == 70 || code == 71) {
            ok = r.Int(&v);
            (code == 70 ? s.flags : s.degree) = static_cast<int>(v);
        } else if (code >= 72 && code <= 74) {
            ok = r.Int(&v);  // counts: the lists themselves count
        } else if (code == 40 || code == 41 || (code >= 42 && code <= 44)) {
            ok = r.Real(&d);
            if (code == 40) s.knots.push_back(d);
            if (code == 41) s.weights.push_back(d);
            if (code == 42) s.knot_tol = d;
            if (code == 43) s.cv_tol = d;
            if (code == 44) s.fit_tol = d;
        } else if (code % 10 <= 3 && code >= 10 && code < 40) {
            ok = r.Real(&d);
            const int axis = code / 10 - 1, which = code % 10;
            std::vector<double>* list = which == 0 ? &cvs : which == 1 ? &fits : nullptr;
            if (list) {
                if (axis == 0) list->insert(list->end(), {d, 0.0, 0.0});
                if (axis > 0 && !list->empty()) (*list)[list->size() - 3 + axis] = d;
            } else {
                (which == 2 ? start : end)[axis] = d;
                (which == 2 ? has_start : has_end) = true;
            }
        } else {
            p.Common(e);
            ok = r.ok();
        }
        if (!ok) return false;
    }
    if (!r.ok()) return false;
    p.Finish(e);
    if (!(s.flags & kRational)) s.weights.clear();
    for (size_t i = 0; i < cvs.size(); i += 3) s.cvs.push_back(&cvs[i]);
    for (size_t i = 0; i < fits.size(); i += 3) s.fits.push_back(&fits[i]);
    s.tangents = has_start || has_end;
    s.start = start;
    s.end = end;
    Store(&p.c, e, s);
    e->kind = &kSpline;
    return true;
}

AcGePoint3dArray Points(const std::vector<const double*>& pts) {
    AcGePoint3dArray a(static_cast<int>(pts.size()));
    for (const double* p : pts) a.append(ToPoint(p));
    return a;
}

AcGeVector3d Vector(const double* p) { return AcGeVector3d(p[0], p[1], p[2]); }

Acad::ErrorStatus CollectSpline(const AcDbEntity* entity, Content* c, Entity* e) {
    const AcDbSpline& spline = *AcDbSpline::cast(entity);
    SplineData s;
    Adesk::Boolean rational = false, closed = false, periodic = false;
    AcGePoint3dArray cvs, fits;
    AcGeDoubleArray knots, weights;
    Acad::ErrorStatus es = spline.getNurbsData(s.degree, rational, closed, periodic, cvs, knots,
                                               weights, s.cv_tol, s.knot_tol);
    if (es != Acad::eOk) return es;
    s.flags = (closed ? kClosed : 0) | (periodic ? kPeriodic : 0) | (rational ? kRational : 0);
    s.knots.assign(knots.asArrayPtr(), knots.asArrayPtr() + knots.length());
    if (rational) s.weights.assign(weights.asArrayPtr(), weights.asArrayPtr() + weights.length());
    for (int i = 0; i < cvs.length(); ++i) s.cvs.push_back(&cvs[i].x);
    int degree = 0;
    Adesk::Boolean tangents = false;
    AcGeVector3d start, end;
    if (spline.getFitData(fits, degree, s.fit_tol, tangents, start, end) == Acad::eOk) {
        for (int i = 0; i < fits.length(); ++i) s.fits.push_back(&fits[i].x);
        s.tangents = tangents;
    }
    s.start = &start.x;
    s.end = &end.x;
    Store(c, e, s);
    return Acad::eOk;
}

Acad::ErrorStatus BuildSpline(const Content& c, const Entity& e, AcDbEntity** out,
                              std::wstring* why) {
    const SplineData s = Read(c, e);
    auto* spline = new AcDbSpline();
    AcGeVector3d start, end;
    if (s.tangents) {
        start = Vector(s.start);
        end = Vector(s.end);
    }
    Acad::ErrorStatus es = Acad::eOk;
    if (s.cvs.empty()) {
        es = spline->setFitData(Points(s.fits), 3, s.fit_tol, start, end);
        if (es != Acad::eOk) *why = L"its fit points make no curve";
    } else {
        AcGeDoubleArray knots, weights;
        for (double k : s.knots) knots.append(k);
        for (double w : s.weights) weights.append(w);
        es = spline->setNurbsData(s.degree, (s.flags & kRational) != 0, (s.flags & kClosed) != 0,
                                  (s.flags & kPeriodic) != 0, Points(s.cvs), knots, weights,
                                  s.cv_tol, s.knot_tol);
        if (es != Acad::eOk) {
            *why = L"its degree, knots, control points and weights do not fit together";
        } else if (!s.fits.empty()) {
            standin::SplineFitData fit;
            fit.fitPoints = Points(s.fits);
            fit.fitTolerance = s.fit_tol;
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
    const SplineData s = Read(c, e);
    for (const double* p : s.cvs.empty() ? s.fits : s.cvs) box->Add(p);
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
