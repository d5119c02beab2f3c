/*
 * Walks the records of every corpus part and holds the geometry classes to properties that need no
 * expected values: derivatives agree with finite differences, maps invert each other, projection
 * finds its way back, and stored points that should coincide do. The test opens one part at a
 * time, sends each record by type to a check function, and closes the part before the next; the
 * checks read the open part's record table through plain indices. They add to one CorpusReport,
 * which keeps texts rather than indices and so outlives the parts. Only after the walk is the
 * report printed and compared with the tolerances, so one bad record does not hide the others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "reader/cgm/cgm_planar_surface_records.h"
#include "reader/cgm/cgm_point_records.h"
#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_reference_chains.h"
#include "reader/cgm/cgm_topology_access.h"
#include "reader/cgm/cgm_topology_records.h"
#include "reader/entities/c5_geom_edge_curve.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_swept_surfaces.h"
#include "reader/entities/c5_geom_procedural_surfaces.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/entities/c5_point_entities.h"
#include "reader/numerics/finite_difference.h"
#include "reader/numerics/vector_helpers.h"
#include "tests/support/corpus_documents.h"
#include "tests/support/corpus_parts.h"

// Every curve and surface record of the release 14 parts through its geometry
// class: the factory's classes, the points on curves and the vertices that
// they must reproduce, the wrapper ranges that the edges of faces must keep,
// and the class protocol (derivatives, maps, projection, discretisation and
// parameter-space boxes) on every record.
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// The protocol checks of every record take minutes under the sanitizers:
// there they run on every twentieth record of each type.
constexpr int kProtocolStride = 20;
#else
// With stride 1 the test "index % stride != 0" never skips a record.
constexpr int kProtocolStride = 1;
#endif

// The distances are absolute, in model units; the derivative, map and box tolerances below apply
// to errors that are scaled first.
constexpr double kPointOnCurveTolerance = 0.0101;
constexpr double kVertexTolerance = 0.02;
constexpr double kDerivativeTolerance = 1e-4;
constexpr double kMapTolerance = 1e-9;
constexpr double kProjectionTolerance = 1e-6;
constexpr double kBoxSideTolerance = 1e-3;
constexpr int kBoxSamples = 256;
constexpr double kPlaneExtent = 1e6;

bool isParameterSpaceCurve(int32_t type)
{
    // The check functions downcast to CC5GeomEdgeCurve on the strength of this range, so a curve
    // class outside that hierarchy must not get a code between 150 and 170.
    return type >= 150 && type <= 170;
}

bool isClassCurveType(int32_t type)
{
    // Being listed here only sends a record to checkCurveRecord. A type that the factory refuses,
    // such as 105, still gets a row in the report, with a made count of 0.
    static const int32_t types[] = {100, 101, 102, 105, 110, 120, 130, 150, 151, 152, 153, 154, 155, 160, 170};
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

bool isClassSurfaceType(int32_t type)
{
    static const int32_t types[] = {200, 201, 202, 203, 204, 210, 211, 212, 214, 215, 216,
                                    231, 241, 242, 243, 244, 246, 251};
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

// The largest value seen and where.
struct Worst {
    double value = 0;
    std::string where;

    // Keeps the largest value with its place: 0.1, 0.3, 0.2 leaves 0.3. NaN compares false with
    // everything and would slip through, so it is turned into infinity, which fails any later
    // limit. A plain 0 is not taken, so an empty place means that no error above zero was seen.
    void take(double v, const std::string& at)
    {
        if (std::isnan(v) || v > value) {
            value = std::isnan(v) ? INFINITY : v;
            where = at;
        }
    }
};

// The tallies of one record type over all parts. Each miss counter goes with a text that describes
// only the first miss, which is enough to find a record to debug.
struct ClassReport {
    int made = 0;
    int wrongType = 0;
    int checked = 0;
    int unsupported = 0;  // p-curves whose support has no class yet
    Worst firstDerivative;
    Worst secondDerivative;
    Worst mapRoundTrip;
    int projectionMisses = 0;
    std::string firstProjectionMiss;
    int discretizeFailures = 0;
    std::string firstDiscretizeFailure;
    int boxMisses = 0;
    Worst boxSide;
    int forwarded = 0;
    int forwardMisses = 0;
    std::string firstForwardMiss;
    // Records on a constant-radius fillet, whose record evaluator holds the
    // section plane's normal fixed in its derivatives.
    Worst fixedNormalFirst;
    // These two are printed but not compared with a tolerance, unlike firstDerivative and
    // secondDerivative.
    Worst fixedNormalSecond;
};

struct CorpusReport {
    std::map<int32_t, ClassReport> classes;
    int pointRecords = 0;
    int pointPairs = 0;
    // Any entry here fails the test at the end, since it names a support type that could not be
    // evaluated.
    std::map<int32_t, int> pointEntriesSkipped;  // by support type
    Worst pointDistance;
    int vertices = 0;
    Worst vertexSpread;
    int verticesWithSurfacePoint = 0;
    Worst surfacePointSpread;
    int loopUses = 0;
    // Counts the loop uses whose edge stores a parameter at both ends; only these can be sampled
    // against the face's range.
    int storedEndUses = 0;
    std::map<int32_t, int> facesByType;
    int unboundedPlanes = 0;
    std::map<int32_t, int> facesOutside;
    std::vector<std::string> outsideList;
};

double norm3(const double v[3])
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

double relativeError(const double fd[3], const double exact[3])
{
    const double diff[3] = {fd[0] - exact[0], fd[1] - exact[1], fd[2] - exact[2]};
    // The floor of 1 makes the error absolute for short vectors, so a derivative that is nearly
    // zero does not blow up the ratio: a difference of 1e-5 on a length of 0.01 counts as 1e-5,
    // not 1e-3.
    return norm3(diff) / std::max(norm3(exact), 1.0);
}

// Whether the record is, or stands through its supports on, a constant-radius fillet.
bool standsOnFilletCR(int32_t record)
{
    // Follows first references from record to support. The depth limit looks at nine records at
    // most and also ends the walk if references form a loop.
    for (int depth = 0; depth <= 8 && record != kNullId; ++depth) {
        if (getCgmRecordType(record) == 216)
            return true;
        record = getCgmRecordFirstRef(record);
    }
    return false;
}

// The tallies of a record's derivatives.
Worst& firstDerivativeTally(ClassReport& report, int32_t record)
{
    // The choice depends on the record's supports and not on its own type, so one record type can
    // fill both tallies.
    return standsOnFilletCR(record) ? report.fixedNormalFirst : report.firstDerivative;
}

Worst& secondDerivativeTally(ClassReport& report, int32_t record)
{
    return standsOnFilletCR(record) ? report.fixedNormalSecond : report.secondDerivative;
}

std::string at(const std::string& part, int32_t record)
{
    return part + " record " + std::to_string(record);
}

// --- Curves ------------------------------------------------------------------

// The stretch of the curve's span that holds t (the whole range for one span).
void spanAround(CC5GeomCurve& curve, double t, double t0, double t1, double& s0, double& s1)
{
    // The whole range is the answer for a curve of one span and the starting value for the others.
    // Otherwise local position 0 of the span and of its successor give the two ends.
    s0 = t0;
    s1 = t1;
    if (curve.getSpanCount() <= 1)
        return;
    double local = 0;
    const int span = curve.findSpan(t, &local);
    s0 = curve.spanToCurveParam(0, span);
    s1 = curve.spanToCurveParam(0, span + 1);
}

// The support's span pair at t of a parameter-space curve (1, 1 elsewhere).
std::pair<int, int> supportSpans(CC5GeomCurve& curve, CC5GeomSurface* support, double t)
{
    // A support is passed only for parameter-space curves, which is what makes the cast below
    // valid.
    if (!support)
        return {1, 1};
    double uv[2], local = 0;
    static_cast<CC5GeomEdgeCurve&>(curve).evalUVOn(*support, t, uv, nullptr, nullptr);
    // evalUVOn yields wrapper parameters while the span search works on stored ones, hence the
    // maps in between.
    return {support->findSpanU(support->mapU(uv[0], 0), &local), support->findSpanV(support->mapV(uv[1], 0), &local)};
}

// Compares the exact derivatives with five-point differences: the first derivative against points,
// the second against first derivatives. Differences are only meaningful within one smooth piece,
// so most of the work goes into choosing t and h so that all samples stay in one span.
void checkCurveDerivatives(CC5GeomCurve& curve, CC5GeomSurface* support, double t0, double t1, ClassReport& report,
                           const std::string& where)
{
    for (double f : {0.25, 0.5, 0.75}) {
        double s0 = 0, s1 = 0;
        spanAround(curve, t0 + f * (t1 - t0), t0, t1, s0, s1);
        // The fraction f only picks the span; t then sits at 0.37 of it, clear of the knots and of
        // the symmetric middle. On a single span [0, 10] that is t = 3.7.
        const double t = s0 + 0.37 * (s1 - s0);
        // The outer samples lie 2h away, at most 2 % of the span, so they stay between 0.35 and
        // 0.39 of it. With a range of 10 and a span of 1, h = min(0.001, 0.01) = 0.001.
        double h = std::min(1e-4 * (t1 - t0), 0.01 * (s1 - s0));
        // Stay inside one patch of a B-spline support.
        for (int k = 0; k < 4 && supportSpans(curve, support, t - 2 * h) != supportSpans(curve, support, t + 2 * h);
             ++k)
            h /= 10;
        double P[5][3], D[5][3], D2[3];
        bool ok = curve.evalPoint(t, P[2], D[2], D2) == 1;
        const double offsets[5] = {-2, -1, 0, 1, 2};
        for (int k = 0; k < 5; ++k)
            if (k != 2)
                ok = ok && curve.evalPoint(t + offsets[k] * h, P[k], D[k], nullptr) == 1;
        if (!ok) {
            // A failed evaluation goes to the asserted tally even for a record on a fillet, so it
            // cannot hide among the values that are only printed.
            report.firstDerivative.take(INFINITY, where);
            continue;
        }
        double fd1[3], fd2[3];
        // The middle sample is not passed, because it has weight zero in the central five-point
        // formula.
        fivePointDerivative(h, P[0], P[1], P[3], P[4], fd1);
        fivePointDerivative(h, D[0], D[1], D[3], D[4], fd2);
        firstDerivativeTally(report, curve.getId()).take(relativeError(fd1, D[2]), where);
        secondDerivativeTally(report, curve.getId()).take(relativeError(fd2, D2), where);
    }
}

void checkCurveMaps(CC5GeomCurve& curve, double t0, double t1, ClassReport& report, const std::string& where)
{
    // Wrapper to stored parameter and back must return the start value. The error is relative
    // above 1 and absolute below, which also covers a parameter of 0.
    for (double x : {t0, (t0 + t1) / 2, t1}) {
        const double back = curve.unmapParameter(curve.mapParameter(x, 0), 0);
        report.mapRoundTrip.take(std::fabs(back - x) / std::max(1.0, std::fabs(x)), where);
    }
}

void checkCurveProjection(CC5GeomCurve& curve, double t0, double t1, ClassReport& report, const std::string& where)
{
    // Projects points that are known to lie on the curve. Success is judged by the distance of the
    // point found and not by its parameter, since a closed or self-crossing curve can reach the
    // same point at another parameter.
    for (double f : {0.1, 0.3, 0.5, 0.7, 0.9}) {
        double P[3], C[3] = {0, 0, 0}, t = 0;
        int status = curve.evalPoint(t0 + f * (t1 - t0), P, nullptr, nullptr);
        if (status == 1)
            status = curve.projectPoint(P, &t, kProjectionTolerance);
        const bool found = status == 1 && curve.evalPoint(t, C, nullptr, nullptr) == 1 &&
                           pointDistance(3, C, P) <= kProjectionTolerance;
        // The counter is raised only for a miss, because && stops before it otherwise; the
        // comparison with the old value 0 keeps the text of the first miss.
        if (!found && report.projectionMisses++ == 0)
            report.firstProjectionMiss = where + " at " + std::to_string(t0 + f * (t1 - t0)) + " in [" +
                                         std::to_string(t0) + ", " + std::to_string(t1) + "]: status " +
                                         std::to_string(status) + ", t " + std::to_string(t) + ", distance " +
                                         std::to_string(pointDistance(3, C, P));
    }
}

void checkCurveDiscretisation(CC5GeomCurve& curve, double t0, double t1, ClassReport& report,
                              const std::string& where)
{
    std::vector<double> points, params;
    // Unlike evalPoint, discretize reports success with 0. There must be three coordinates for
    // each parameter, and the list must start exactly at t0, while the last value may differ by
    // rounding.
    bool ok = curve.discretize(t0, t1, points, params, 1e6, 0.001) == 0 && params.size() >= 2 &&
              points.size() == 3 * params.size() && params.front() == t0 &&
              std::fabs(params.back() - t1) <= 1e-12 * std::max(1.0, std::fabs(t1));
    // Strictly rising parameters rule out repeated points and steps backwards.
    for (size_t k = 1; ok && k < params.size(); ++k)
        ok = params[k] > params[k - 1];
    if (!ok && report.discretizeFailures++ == 0)
        report.firstDiscretizeFailure = where;
}

// Tests the box from both sides. No sample may leave it by more than rounding, and each side must
// also lie close to the samples' extreme, so a box that is merely large enough fails too.
void checkUVBox(CC5GeomEdgeCurve& curve, CC5GeomSurface& support, double t0, double t1, ClassReport& report,
                const std::string& where)
{
    double box[4];
    if (curve.getUVBox(t0, t1, &box[0], &box[1], &box[2], &box[3]) != 1) {
        ++report.boxMisses;
        return;
    }
    double sampled[4] = {INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (int k = 0; k < kBoxSamples; ++k) {
        double uv[2];
        // Dividing by 255 puts the first and last of the 256 samples on the curve's ends. An
        // extreme between two samples is missed only slightly: for u = 4s(1 - s) on [0, 1] the top
        // at s = 0.5 is missed by 4 * (1/510)^2, about 1.5e-5, far below the side tolerance of
        // 1e-3.
        curve.evalUVOn(support, t0 + (t1 - t0) * k / (kBoxSamples - 1), uv, nullptr, nullptr);
        sampled[0] = std::min(sampled[0], uv[0]);
        sampled[1] = std::max(sampled[1], uv[0]);
        sampled[2] = std::min(sampled[2], uv[1]);
        sampled[3] = std::max(sampled[3], uv[1]);
    }
    // The larger side measures the error, so a curve along an isoparametric line, whose box has no
    // width, does not divide by zero; 1e-9 covers a box that is a point.
    const double size = std::max({box[1] - box[0], box[3] - box[2], 1e-9});
    const double slack = 1e-9 * std::max({1.0, std::fabs(box[0]), std::fabs(box[1]), std::fabs(box[2]),
                                          std::fabs(box[3])});
    if (sampled[0] < box[0] - slack || sampled[1] > box[1] + slack || sampled[2] < box[2] - slack ||
        sampled[3] > box[3] + slack)
        ++report.boxMisses;
    for (int k = 0; k < 4; ++k)
        report.boxSide.take(std::fabs(sampled[k] - box[k]) / size, where);
}

void checkCurveRecord(int32_t i, int32_t type, int protocolIndex, CorpusReport& report, const std::string& part)
{
    CC5GeomFactory factory;
    auto curve = factory.createCurve(type, i, nullptr);
    // The tally is looked up before the null test, so a type whose curves cannot be made still
    // appears in the table.
    ClassReport& cls = report.classes[type];
    if (!curve)
        return;
    ++cls.made;
    if (curve->getType() != type)
        ++cls.wrongType;
    // The class and its type code are checked on every record; the stride thins out only the
    // costly checks below.
    if (protocolIndex % kProtocolStride != 0)
        return;
    std::unique_ptr<CC5GeomSurface> support;
    if (isParameterSpaceCurve(type)) {
        support = static_cast<CC5GeomEdgeCurve&>(*curve).createSupportSurface();
        if (!support) {
            // Such a curve is left out of the checked count, and the final test accepts none of
            // them.
            ++cls.unsupported;
            return;
        }
    }
    const double t0 = curve->getStartParam();
    const double t1 = curve->getEndParam();
    const std::string where = at(part, i);
    ++cls.checked;
    checkCurveDerivatives(*curve, support.get(), t0, t1, cls, where);
    checkCurveMaps(*curve, t0, t1, cls, where);
    checkCurveProjection(*curve, t0, t1, cls, where);
    checkCurveDiscretisation(*curve, t0, t1, cls, where);
    if (support)
        checkUVBox(static_cast<CC5GeomEdgeCurve&>(*curve), *support, t0, t1, cls, where);
}

// --- Surfaces ----------------------------------------------------------------

// The span stretch around a parameter: of the B-spline's knots, of a swept
// surface's profile in u, else the whole range.
bool isForwardingType(int32_t type)
{
    // The callers downcast these types to CC5GeomProceduralSurface and expect the surface to
    // evaluate exactly as its support, with the same u and v.
    return type == 212 || type == 214 || type == 241 || type == 242 || type == 244 || type == 251;
}

void surfaceSpanAround(CC5GeomSurface& surface, bool inU, double x, double lo, double hi, double& s0, double& s1)
{
    s0 = lo;
    s1 = hi;
    if (isForwardingType(surface.getType())) {
        // The support shares the parameters, so x and the limits pass on unchanged, and a chain of
        // forwarding surfaces is followed down to the one with spans. Without a support the whole
        // range set above stays.
        if (auto support = static_cast<CC5GeomProceduralSurface&>(surface).createSupportSurface())
            surfaceSpanAround(*support, inU, x, lo, hi, s0, s1);
        return;
    }
    if (surface.getType() == 231) {
        double local = 0;
        const int span = inU ? surface.findSpanU(x, &local) : surface.findSpanV(x, &local);
        s0 = inU ? surface.spanToSurfaceParamU(0, span) : surface.spanToSurfaceParamV(0, span);
        s1 = inU ? surface.spanToSurfaceParamU(0, span + 1) : surface.spanToSurfaceParamV(0, span + 1);
        return;
    }
    std::unique_ptr<CC5GeomCurve> profile;
    // A swept surface's u is a position on its profile, so x goes to the profile's span search
    // unmapped. In v a sweep has no spans and keeps the whole range.
    if (inU && surface.getType() == 210)
        profile = static_cast<CC5GeomExtrudeSurface&>(surface).createProfileCurve();
    if (inU && surface.getType() == 211)
        profile = static_cast<CC5GeomRevolveSurface&>(surface).createProfileCurve();
    if (profile)
        spanAround(*profile, x, lo, hi, s0, s1);
}

// The surface counterpart of checkCurveDerivatives: five exact derivatives against differences
// taken along u and along v, with the sample point moved inside one span in each direction.
void checkSurfaceDerivatives(CC5GeomSurface& surface, double u0, double u1, double v0, double v1,
                             ClassReport& report, const std::string& where)
{
    const double fractions[3][2] = {{0.25, 0.3}, {0.5, 0.55}, {0.75, 0.7}};
    for (const auto& f : fractions) {
        double a0, a1, b0, b1;
        surfaceSpanAround(surface, true, u0 + f[0] * (u1 - u0), u0, u1, a0, a1);
        surfaceSpanAround(surface, false, v0 + f[1] * (v1 - v0), v0, v1, b0, b1);
        const double u = a0 + 0.37 * (a1 - a0);
        const double v = b0 + 0.41 * (b1 - b0);
        // At 5 % of the span the outer samples lie 10 % away, so around 0.37 they stay between
        // 0.27 and 0.47 of the span.
        const double hu = std::min(1e-3 * (u1 - u0), 0.05 * (a1 - a0));
        const double hv = std::min(1e-3 * (v1 - v0), 0.05 * (b1 - b0));
        double P[3], Du[3], Dv[3], Duu[3], Duv[3], Dvv[3];
        bool ok = surface.evalPoint(u, v, P, Du, Dv, Duu, Duv, Dvv) == 1;
        // Samples along u and along v: points and both first derivatives.
        double pu[4][3], duu[4][3], dvu[4][3], pv[4][3], duv[4][3], dvv[4][3];
        const double offsets[4] = {-2, -1, 1, 2};
        for (int k = 0; k < 4; ++k) {
            // In the array names the first letter is the derivative and the second the direction
            // of the samples: dvu holds Dv sampled along u, duv holds Du sampled along v.
            ok = ok && surface.evalPoint(u + offsets[k] * hu, v, pu[k], duu[k], dvu[k], nullptr, nullptr, nullptr) == 1;
            ok = ok && surface.evalPoint(u, v + offsets[k] * hv, pv[k], duv[k], dvv[k], nullptr, nullptr, nullptr) == 1;
        }
        if (!ok) {
            report.firstDerivative.take(INFINITY, where);
            continue;
        }
        Worst& first = firstDerivativeTally(report, surface.getId());
        Worst& second = secondDerivativeTally(report, surface.getId());
        double fd[3];
        fivePointDerivative(hu, pu[0], pu[1], pu[2], pu[3], fd);
        first.take(relativeError(fd, Du), where);
        fivePointDerivative(hv, pv[0], pv[1], pv[2], pv[3], fd);
        first.take(relativeError(fd, Dv), where);
        fivePointDerivative(hu, duu[0], duu[1], duu[2], duu[3], fd);
        second.take(relativeError(fd, Duu), where);
        // The mixed derivative is tested as the change of Du along v.
        fivePointDerivative(hv, duv[0], duv[1], duv[2], duv[3], fd);
        second.take(relativeError(fd, Duv), where);
        fivePointDerivative(hv, dvv[0], dvv[1], dvv[2], dvv[3], fd);
        second.take(relativeError(fd, Dvv), where);
    }
}

void checkSurfaceMaps(CC5GeomSurface& surface, double u0, double u1, double v0, double v1, ClassReport& report,
                      const std::string& where)
{
    // Both ends and the middle are enough to notice a wrong scale or a wrong offset in a linear
    // map.
    for (double u : {u0, (u0 + u1) / 2, u1}) {
        const double back = surface.unmapU(surface.mapU(u, 0), 0);
        report.mapRoundTrip.take(std::fabs(back - u) / std::max(1.0, std::fabs(u)), where);
    }
    for (double v : {v0, (v0 + v1) / 2, v1}) {
        const double back = surface.unmapV(surface.mapV(v, 0), 0);
        report.mapRoundTrip.take(std::fabs(back - v) / std::max(1.0, std::fabs(v)), where);
    }
}

// A forwarding class evaluates bit for bit as its support class.
void checkForwarding(CC5GeomProceduralSurface& surface, double u0, double u1, double v0, double v1,
                     ClassReport& report, const std::string& where)
{
    // A missing support counts as a miss. The points run across the range, (0.2, 0.8), (0.5, 0.5),
    // (0.8, 0.2), so swapped parameters would show. Equality is exact because both sides should
    // run the same arithmetic, and a NaN fails since it never equals itself.
    const auto support = surface.createSupportSurface();
    ++report.forwarded;
    bool same = support != nullptr;
    for (double f : {0.2, 0.5, 0.8}) {
        if (!same)
            break;
        double a[6][3], b[6][3];
        const double u = u0 + f * (u1 - u0), v = v0 + (1 - f) * (v1 - v0);
        same = surface.evalPoint(u, v, a[0], a[1], a[2], a[3], a[4], a[5]) == 1 &&
               support->evalPoint(u, v, b[0], b[1], b[2], b[3], b[4], b[5]) == 1;
        for (int k = 0; same && k < 6; ++k)
            same = a[k][0] == b[k][0] && a[k][1] == b[k][1] && a[k][2] == b[k][2];
    }
    if (!same && report.forwardMisses++ == 0)
        report.firstForwardMiss = where;
}

void checkSurfaceRecord(int32_t i, int32_t type, int protocolIndex, CorpusReport& report, const std::string& part)
{
    CC5GeomFactory factory;
    auto surface = factory.createSurface(type, i, nullptr);
    ClassReport& cls = report.classes[type];
    if (!surface)
        return;
    ++cls.made;
    if (surface->getType() != type)
        ++cls.wrongType;
    if (protocolIndex % kProtocolStride != 0)
        return;
    // The wrapper range is used for all checks below, as evaluation takes wrapper parameters.
    const double u0 = surface->getUMin(), u1 = surface->getUMax();
    const double v0 = surface->getVMin(), v1 = surface->getVMax();
    const std::string where = at(part, i);
    ++cls.checked;
    if (isForwardingType(type))
        checkForwarding(static_cast<CC5GeomProceduralSurface&>(*surface), u0, u1, v0, v1, cls, where);
    checkSurfaceDerivatives(*surface, u0, u1, v0, v1, cls, where);
    checkSurfaceMaps(*surface, u0, u1, v0, v1, cls, where);
}

// --- Points on curves and vertices -------------------------------------------

// The point of entry j of a point-on-curve record through its curve's class;
// false when the curve (or a p-curve's support) has no class; the support's
// type is then written.
bool pointOnCurveEntry(int32_t point, int32_t j, double xyz[3], int32_t& missingSupport)
{
    // The index j must be below the form's count, since it selects a reference, a parameter and a
    // span alike. A false result with missingSupport at 0 means that the curve has no class or
    // that evaluation failed.
    const auto* form = getCgmDecodedForm<CC5CgmPointOnCurveForm>(point);
    // The reference may lead to parameter maps first; the factory needs the curve behind them.
    const int32_t curveRecord = skipParamMaps(getCgmRecordRef(point, j));
    missingSupport = 0;
    CC5GeomFactory factory;
    auto curve = factory.createCurve(getCgmRecordType(curveRecord), curveRecord, nullptr);
    if (!form || !curve)
        return false;
    if (curve->isOnSurface() && !static_cast<CC5GeomEdgeCurve&>(*curve).createSupportSurface()) {
        missingSupport = getCgmRecordType(getCgmRecordFirstRef(curveRecord));
        return false;
    }
    const size_t k = static_cast<size_t>(j);
    // The entry stores a position within a span. It first becomes a stored parameter of the whole
    // curve and then, through unmapParameter, the wrapper parameter that evalPoint takes.
    const double stored = curve->spanToCurveParam(form->parameters[k], curve->mapSpanIndex(form->spans[k]));
    return curve->evalPoint(curve->unmapParameter(stored, 0), xyz, nullptr, nullptr) == 1;
}

// A record with several entries describes one point on several curves, so the entries must agree.
// All are measured against entry 0; a record with a single entry adds no pair.
void checkPointOnCurve(int32_t i, CorpusReport& report, const std::string& part)
{
    const auto* form = getCgmDecodedForm<CC5CgmPointOnCurveForm>(i);
    if (!form)
        return;
    ++report.pointRecords;
    double first[3];
    int32_t missing = 0;
    const bool firstOk = pointOnCurveEntry(i, 0, first, missing);
    if (missing)
        ++report.pointEntriesSkipped[missing];
    for (int32_t j = 1; j < form->count; ++j) {
        double xyz[3];
        if (!pointOnCurveEntry(i, j, xyz, missing)) {
            if (missing)
                ++report.pointEntriesSkipped[missing];
            continue;
        }
        // Tested this late so that missing supports of the other entries are still counted when
        // entry 0 has failed.
        if (!firstOk)
            continue;
        ++report.pointPairs;
        report.pointDistance.take(pointDistance(3, xyz, first), at(part, i));
    }
}

// The coordinates of a point record of type 10, 12 or 14 (entry 0).
bool pointCoordinates(int32_t point, double xyz[3])
{
    int32_t missing = 0;
    // The status conventions differ: getPointCoordinates succeeds with 0, the entity with 1, and
    // both become a bool here.
    switch (getCgmRecordType(point)) {
    case kCgmTypePoint:
        return getPointCoordinates(point, xyz) == 0;
    case kCgmTypePointOnSurface:
        return CC5PointOnSurfaceEntity(point, nullptr).getCoordinates(xyz) == 1;
    case kCgmTypePointOnCurve:
        return pointOnCurveEntry(point, 0, xyz, missing);
    default:
        return false;
    }
}

// Collects every point two references below the vertex and compares them. Points on surfaces are
// kept apart because they are held to a tighter limit, 1e-9, than the spread among the other
// points.
void checkVertex(int32_t vertex, CorpusReport& report, const std::string& part)
{
    std::vector<std::array<double, 3>> points;
    std::vector<std::array<double, 3>> onSurface;
    for (int32_t r = 0; r < getCgmRecordRefCount(vertex); ++r) {
        const int32_t holder = getCgmRecordRef(vertex, r);
        for (int32_t k = 0; k < getCgmRecordRefCount(holder); ++k) {
            const int32_t point = getCgmRecordRef(holder, k);
            std::array<double, 3> xyz;
            if (!pointCoordinates(point, xyz.data()))
                continue;
            (getCgmRecordType(point) == kCgmTypePointOnSurface ? onSurface : points).push_back(xyz);
        }
    }
    ++report.vertices;
    // The distances are taken from the first point only, so two others on opposite sides of it may
    // lie up to twice the reported spread apart.
    for (size_t a = 1; a < points.size(); ++a)
        report.vertexSpread.take(pointDistance(3, points[0].data(), points[a].data()), at(part, vertex));
    if (onSurface.empty() || points.empty())
        return;
    ++report.verticesWithSurfacePoint;
    for (const auto& s : onSurface)
        for (const auto& p : points)
            report.surfacePointSpread.take(pointDistance(3, s.data(), p.data()), at(part, vertex));
}

// --- Faces: the wrapper ranges that their edges keep -------------------------

void checkFace(int32_t face, CorpusReport& report, const std::string& part)
{
    // Evaluates the face's parameter-space edges on the face's own surface and records how far
    // they leave the range that the wrapper reports. A range that is too small would cut off part
    // of the face.
    CC5GeomFactory factory;
    const int32_t surfaceType = getFirstRefSurfaceType(face);
    auto surface = factory.createSurface(surfaceType, getCgmRecordFirstRef(face), nullptr);
    if (!surface)
        return;
    ++report.facesByType[surfaceType];
    const double u0 = surface->getUMin(), u1 = surface->getUMax();
    const double v0 = surface->getVMin(), v1 = surface->getVMax();
    // The slack grows with the largest bound: 1e-6 for a range within [-1, 1], but 1 for a plane
    // with limits of 1e6.
    const double slack = 1e-6 * std::max({1.0, std::fabs(u0), std::fabs(u1), std::fabs(v0), std::fabs(v1)});
    double worst = 0;
    std::vector<int32_t> loops;
    getCgmRecordRefsOfType(kCgmTypeLoop, face, loops);
    for (int32_t loop : loops) {
        for (int32_t k = 0; k < getLoopEdgeCount(loop); ++k) {
            const int32_t curveRecord = getLoopCurveRecord(loop, k);
            const int32_t edge = getLoopEdgeRecord(loop, k);
            const int32_t type = getCgmRecordType(curveRecord);
            if (!isParameterSpaceCurve(type))
                continue;
            ++report.loopUses;
            double a = 0, b = 0;
            const int32_t spanA = getEdgeStartParam(edge, curveRecord, &a);
            const int32_t spanB = getEdgeEndParam(edge, curveRecord, &b);
            // An edge without a stored parameter at either end gives no stretch to sample.
            if (spanA == kNullId || spanB == kNullId)
                continue;
            ++report.storedEndUses;
            auto curve = factory.createCurve(type, curveRecord, nullptr);
            if (!curve)
                continue;
            // The same steps as for a point on a curve: local position, stored curve parameter,
            // wrapper parameter.
            const double ta = curve->unmapParameter(curve->spanToCurveParam(a, curve->mapSpanIndex(spanA)), 0);
            const double tb = curve->unmapParameter(curve->spanToCurveParam(b, curve->mapSpanIndex(spanB)), 0);
            auto& pcurve = static_cast<CC5GeomEdgeCurve&>(*curve);
            // Seventeen samples from end to end. The interpolation also works when tb is below ta,
            // so the direction of the edge does not matter.
            for (int s = 0; s <= 16; ++s) {
                double uv[2];
                if (pcurve.evalUVOn(*surface, ta + (tb - ta) * s / 16, uv, nullptr, nullptr) != 1)
                    continue;
                // Each term is the overshoot past one bound and is negative inside, so worst stays
                // 0 for a face within its range. With u1 = 2 and uv[0] = 2.3 the overshoot is 0.3.
                worst = std::max({worst, u0 - uv[0], uv[0] - u1, v0 - uv[1], uv[1] - v1});
            }
        }
    }
    // The bounds of a reference plane lie at 1e7, past the plane's range of
    // 1e6: the face of an unbounded plane.
    if (surfaceType == kCgmTypePlane && worst >= kPlaneExtent) {
        // Such a face stays in facesByType but is not counted as outside; at a bound of 1e7 the
        // overshoot is 9e6.
        ++report.unboundedPlanes;
        return;
    }
    if (worst > slack) {
        ++report.facesOutside[surfaceType];
        report.outsideList.push_back(at(part, face) + " (type " + std::to_string(surfaceType) + ") by " +
                                     std::to_string(worst));
    }
}

void printClassTable(const CorpusReport& report)
{
    std::printf("type     made  checked  d1 worst    d2 worst    map worst   box side  proj miss  disc fail  "
                "box miss  no support  forwarded\n");
    for (const auto& [type, c] : report.classes)
        std::printf("%4d %8d %8d  %10.3g  %10.3g  %10.3g  %9.3g  %9d  %9d  %8d  %10d  %9d\n", type, c.made,
                    c.checked, c.firstDerivative.value, c.secondDerivative.value, c.mapRoundTrip.value,
                    c.boxSide.value, c.projectionMisses, c.discretizeFailures, c.boxMisses, c.unsupported,
                    c.forwarded);
    // An empty place means that no error was recorded for the type, and its line is left out.
    for (const auto& [type, c] : report.classes)
        if (!c.fixedNormalFirst.where.empty())
            std::printf("%4d on a constant-radius fillet (section normal held fixed): d1 worst %.3g, d2 worst %.3g\n",
                        type, c.fixedNormalFirst.value, c.fixedNormalSecond.value);
}

TEST(GeometryClassesCorpus, EveryCurveAndSurfaceOfRelease14PartsThroughItsClass)
{
    // Without the documents the test is skipped and not failed, so the suite also runs on machines
    // that lack them.
    if (!cv5test::hasCorpusFolder("r14"))
        GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot();
    const auto started = std::chrono::steady_clock::now();
    CorpusReport report;
    // The index runs on across parts and separately for each type, so a stride above 1 still takes
    // the first record of every type, however rare.
    std::map<int32_t, int> protocolIndex;
    for (const fs::path& path : cv5test::corpusDocuments("r14", {".catpart"})) {
        // Every accessor below refers to the part opened here, so a part that fails to open ends
        // the test at once.
        ASSERT_EQ(cv5test::openCorpusPart(path), 0) << path;
        const std::string part = fs::relative(path, cv5test::corpusRoot() / "r14").string();
        for (int32_t i = 0; i < getCgmRecordCount(); ++i) {
            const int32_t type = getCgmRecordType(i);
            // Records without a decoded form are passed over, with types 510 and 13 as exceptions;
            // checkVertex needs only a vertex's references.
            if (!getCgmRecord(i)->decoded && type != 510 && type != 13)
                continue;
            if (isClassCurveType(type))
                checkCurveRecord(i, type, protocolIndex[type]++, report, part);
            else if (isClassSurfaceType(type))
                checkSurfaceRecord(i, type, protocolIndex[type]++, report, part);
            else if (type == kCgmTypePointOnCurve)
                checkPointOnCurve(i, report, part);
            else if (type == 510)
                checkVertex(i, report, part);
            else if (type == kCgmTypeFace)
                checkFace(i, report, part);
        }
        // Record indices lose their meaning here; the report has already turned those it needs
        // into text.
        cv5test::closeCorpusPart();
    }
    cv5test::forgetCorpusParts();

    // Printed before the assertions, so the full figures are at hand whether or not a limit is
    // broken.
    printClassTable(report);
    std::printf("points on curves: %d records, %d pairs, worst %.4g (%s)\n", report.pointRecords, report.pointPairs,
                report.pointDistance.value, report.pointDistance.where.c_str());
    for (const auto& [type, n] : report.pointEntriesSkipped)
        std::printf("  entries skipped on p-curves over type %d: %d\n", type, n);
    std::printf("vertices: %d, worst spread %.4g (%s); %d with a point on surface, worst %.3g (%s)\n",
                report.vertices, report.vertexSpread.value, report.vertexSpread.where.c_str(),
                report.verticesWithSurfacePoint, report.surfacePointSpread.value,
                report.surfacePointSpread.where.c_str());
    std::printf("loop edge uses on p-curves: %d, with both ends stored: %d\n", report.loopUses, report.storedEndUses);
    for (const auto& [type, n] : report.facesByType)
        std::printf("  faces on type %d: %d, outside the range: %d\n", type, n,
                    report.facesOutside.count(type) ? report.facesOutside.at(type) : 0);
    std::printf("  faces of unbounded planes (edges past the plane's range): %d\n", report.unboundedPlanes);
    for (const std::string& face : report.outsideList)
        std::printf("    %s\n", face.c_str());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("corpus walk: %.1f s\n", seconds);

    // Guards against a walk that met no curve or surface, for which the loop below would pass
    // without testing anything.
    ASSERT_FALSE(report.classes.empty());
    for (const auto& [type, c] : report.classes) {
        SCOPED_TRACE("type " + std::to_string(type));
        EXPECT_EQ(c.wrongType, 0);
        // An infinite value, taken for a failed evaluation or a NaN, breaks this limit as well,
        // and the message names its record.
        EXPECT_LE(c.firstDerivative.value, kDerivativeTolerance) << c.firstDerivative.where;
        EXPECT_LE(c.secondDerivative.value, kDerivativeTolerance) << c.secondDerivative.where;
        EXPECT_LE(c.mapRoundTrip.value, kMapTolerance) << c.mapRoundTrip.where;
        EXPECT_EQ(c.projectionMisses, 0) << c.firstProjectionMiss;
        EXPECT_EQ(c.discretizeFailures, 0) << c.firstDiscretizeFailure;
        EXPECT_EQ(c.boxMisses, 0);
        EXPECT_LE(c.boxSide.value, kBoxSideTolerance) << c.boxSide.where;
        EXPECT_EQ(c.forwardMisses, 0) << c.firstForwardMiss;
        EXPECT_EQ(c.unsupported, 0);
    }
    // Together with the unsupported count this demands a class for every support that the curves
    // and points stand on.
    EXPECT_TRUE(report.pointEntriesSkipped.empty());
    EXPECT_LE(report.pointDistance.value, kPointOnCurveTolerance) << report.pointDistance.where;
    EXPECT_LE(report.vertexSpread.value, kVertexTolerance) << report.vertexSpread.where;
    EXPECT_LE(report.surfacePointSpread.value, 1e-9) << report.surfacePointSpread.where;
    int outside = 0;
    for (const auto& [type, n] : report.facesOutside)
        outside += n;
    // A ceiling on the faces whose edges overshoot, summed over the surface types; the list
    // printed above names each face and its distance.
    EXPECT_LE(outside, 70);
}

}  // namespace
