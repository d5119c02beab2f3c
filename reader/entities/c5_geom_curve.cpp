#include "reader/entities/c5_geom_curve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "reader/entities/c5_geom_values.h"
#include "reader/numerics/vector_helpers.h"

namespace {

// The projection starts at this chord tolerance and divides it by ten a pass.
constexpr double kFirstChordTolerance = 0.1;
// A point this close to the best polyline point or Newton result counts as
// found whatever the caller's tolerance.
constexpr double kAcceptedBestDistance = 0.1;
constexpr double kProjectionChordLength = 1e6;
// Unbounded lines run from -1e7 to 1e7; a range far longer than that comes
// from a damaged record, and the refinement would halve each of its chords
// down to a tenth of a unit from there.
constexpr double kLongestWalkedRange = 1e9;
// A two-cycle whose distance keeps changing would otherwise never end.
constexpr int kNewtonMaxIterations = 100;
constexpr int kNewtonMaxClamps = 10;
constexpr int kNewtonMaxStalls = 50;

double dot3(const double a[3], const double b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void copy3(const double from[3], double to[3])
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

struct CurveSample {
    double t = kGeomMissingValue;
    double distance = 1e40;
};

// Newton's iteration on the squared distance from Q, started at s and kept in
// [lo, hi]. Returns 1 when a point within tol was reached, 0 when not, or the
// evaluation's failure status; best receives the nearest sample unless the
// first evaluation failed.
int refineByNewton(CC5GeomCurve& curve, const double Q[3], double tol, double s, double lo, double hi,
                   CurveSample& best, bool& wroteBest)
{
    double C[3], D[3];
    int status = curve.evalPoint(s, C, D, nullptr);
    wroteBest = false;
    if (status != 1)
        return status;
    double d = pointDistance(3, C, Q);
    best = {s, d};
    wroteBest = true;
    if (d <= tol)
        return 1;
    int clamps = 0;
    int stalls = 0;
    for (int iteration = 0; iteration < kNewtonMaxIterations; ++iteration) {
        if (clamps >= kNewtonMaxClamps)
            return 0;
        // A stall above tol is no success: the caller's fallbacks decide.
        if (stalls >= kNewtonMaxStalls)
            return status == 1 ? 0 : status;
        const double diff[3] = {C[0] - Q[0], C[1] - Q[1], C[2] - Q[2]};
        double next = s - dot3(diff, D) / (dot3(D, D) + 1e-30);
        if (next < lo) {
            next = lo;
            ++clamps;
        } else if (next > hi) {
            next = hi;
            ++clamps;
        }
        if (std::fabs(next - s) < 1e-8)
            return 0;
        status = curve.evalPoint(next, C, D, nullptr);
        const double dNext = pointDistance(3, C, Q);
        if (std::fabs(dNext - d) < 10 * tol)
            ++stalls;
        s = next;
        d = dNext;
        if (d < best.distance)
            best = {s, d};
        if (d <= tol)
            return clamps >= kNewtonMaxClamps ? 0 : status;
    }
    return 0;
}

// The foot of Q on the chord line through A (at s0) and B (at s1), unclamped.
void projectOnChord(const double Q[3], const double A[3], const double B[3], double s0, double s1, double& foot,
                    double& distance)
{
    const double ds = s1 - s0;
    double k[3] = {0, 0, 0};
    if (std::fabs(ds) >= 1e-12)
        for (int c = 0; c < 3; ++c)
            k[c] = (B[c] - A[c]) / ds;
    const double kk = dot3(k, k);
    if (std::fabs(ds) < 1e-12 || std::fabs(kk) < 1e-30) {
        foot = s0;
        distance = pointDistance(3, A, Q);
        return;
    }
    const double qa[3] = {Q[0] - A[0], Q[1] - A[1], Q[2] - A[2]};
    foot = s0 + dot3(qa, k) / kk;
    const double L[3] = {A[0] + (foot - s0) * k[0], A[1] + (foot - s0) * k[1], A[2] + (foot - s0) * k[2]};
    distance = pointDistance(3, L, Q);
}

// Distance of M from the line through A and B; from A when they coincide.
double chordDeviation(const double M[3], const double A[3], const double B[3])
{
    if (pointDistance(3, A, B) < 1e-12)
        return pointDistance(3, M, A);
    return pointLineDistance(M, A, B);
}

// One step of the discretisation (see refineByChordDeviation), counting the
// evaluations it makes.
int refineChord(CC5GeomCurve& curve, double t0, const double P0[3], double* t1, double P1[3], double maxLength,
                double maxDeviation, int64_t& evaluations)
{
    if (pointDistance(3, P1, P0) < 1e-5)
        return 1;
    const auto evaluate = [&](double t, double P[3]) {
        ++evaluations;
        return curve.evalPoint(t, P, nullptr, nullptr);
    };
    double e = *t1;
    double h = e - t0;
    bool whole = true;
    for (;;) {
        double M[3];
        if (evaluate((t0 + e) * 0.5, M) != 1)
            return kNullId;
        const double dev = chordDeviation(M, P0, P1);
        const double len = pointDistance(3, P1, P0);
        int status = 1;
        if (dev > maxDeviation || len > maxLength) {
            h = h * 0.5;
            e = e - h;
            whole = false;
            status = evaluate(e, P1);
        } else if (whole) {
            return 1;
        } else if (dev >= 0.8 * maxDeviation) {
            *t1 = e;
            return 0;
        } else {
            h = h * 0.5;
            e = e + h;
            status = evaluate(e, P1);
        }
        if (status != 1)
            return kNullId;
        if (std::fabs(h) <= 0.1) {
            *t1 = e;
            return 0;
        }
    }
}

}  // namespace

double CC5GeomCurve::mapParameter(double t, int)
{
    return t;
}

double CC5GeomCurve::unmapParameter(double t, int)
{
    return t;
}

int CC5GeomCurve::projectPointInRange(const double Q[3], double t0, double t1, double* t, double tol)
{
    double c = kFirstChordTolerance;
    CurveSample best;
    int lastStatus = 0;
    std::vector<double> points, params;
    size_t count = 0;
    do {
        if (discretize(t0, t1, points, params, kProjectionChordLength, c) != 0)
            return lastStatus;
        count = params.size();
        for (size_t i = 0; i + 1 < count; ++i) {
            const double* A = &points[3 * i];
            const double* B = &points[3 * i + 3];
            const double s0 = params[i];
            const double s1 = params[i + 1];
            double foot = 0, d = 0;
            projectOnChord(Q, A, B, s0, s1, foot, d);
            if (d > 10 * c)
                continue;
            const bool inside = s0 <= foot && foot <= s1;
            if (!inside) {
                const double dA = pointDistance(3, A, Q);
                if (dA <= tol) {
                    *t = s0;
                    return 1;
                }
                if (dA < best.distance)
                    best = {s0, dA};
                if (i + 2 == count) {
                    const double dB = pointDistance(3, B, Q);
                    if (dB <= tol) {
                        *t = s1;
                        return 1;
                    }
                    if (dB < best.distance)
                        best = {s1, dB};
                }
            }
            // A span that turns from one side of its chord to the other passes
            // the midpoint test: the foot of a point on it can fall past the
            // chord's end, and Newton from the foot can stop in a local
            // minimum. Newton then starts again from each end of the span.
            const double starts[3] = {inside ? foot : (foot < s0 ? s0 : s1), s0, s1};
            for (double start : starts) {
                CurveSample found;
                bool wroteBest = false;
                lastStatus =
                    refineByNewton(*this, Q, tol, start, std::min(s0, s1), std::max(s0, s1), found, wroteBest);
                if (lastStatus == 1) {
                    *t = found.t;
                    return 1;
                }
                if (wroteBest && found.distance < best.distance)
                    best = found;
                if (lastStatus != 0)
                    break;
            }
        }
        c = c * 0.1;
    } while (c > 1e-5 && count < 50);
    if (lastStatus != 0 && lastStatus != 1)
        return lastStatus;
    if (best.distance < kAcceptedBestDistance) {
        *t = best.t;
        return 1;
    }
    if (count == 2) {
        double foot = 0, d = 0;
        projectOnChord(Q, &points[0], &points[3], params[0], params[1], foot, d);
        if (d <= tol) {
            *t = foot;
            return 1;
        }
    }
    return 0;
}

int CC5GeomCurve::projectPoint(const double Q[3], double* t, double tol)
{
    return projectPointInRange(Q, getStartParam(), getEndParam(), t, tol);
}

int CC5GeomCurve::getSpanCount()
{
    return 1;
}

int CC5GeomCurve::discretize(double t0, double t1, std::vector<double>& points, std::vector<double>& params,
                             double maxLength, double maxDeviation)
{
    points.clear();
    params.clear();
    if (!isUsableGeomRange(t0, t1) || !(std::fabs(t1 - t0) <= kLongestWalkedRange))
        return kNullId;
    const double h = (t1 - t0) / 2;
    const double seeds[3] = {t0, t0 + h, t0 + h + h};
    double seedPoints[3][3];
    for (int k = 0; k < 3; ++k)
        if (evalPoint(seeds[k], seedPoints[k], nullptr, nullptr) != 1)
            return kNullId;
    params.reserve(2000);
    points.reserve(6000);
    auto append = [&](double t, const double P[3]) {
        params.push_back(t);
        points.insert(points.end(), P, P + 3);
    };
    append(t0, seedPoints[0]);
    int64_t evaluations = 0;
    double startT = t0;
    double startP[3];
    copy3(seedPoints[0], startP);
    int k = 1;
    while (k < 3) {
        double endT = seeds[k];
        double endP[3];
        copy3(seedPoints[k], endP);
        const int result = refineChord(*this, startT, startP, &endT, endP, maxLength, maxDeviation, evaluations);
        if (result == kNullId || params.size() >= kGeomMaxPolylinePoints ||
            evaluations > kGeomMaxPolylineEvaluations) {
            points.clear();
            params.clear();
            return kNullId;
        }
        if (result != 0) {
            ++k;
            continue;
        }
        append(endT, endP);
        startT = endT;
        copy3(endP, startP);
    }
    append(seeds[2], seedPoints[2]);
    points.shrink_to_fit();
    params.shrink_to_fit();
    return 0;
}

int CC5GeomCurve::refineByChordDeviation(double t0, const double P0[3], double* t1, double P1[3], double maxLength,
                                         double maxDeviation)
{
    int64_t evaluations = 0;
    return refineChord(*this, t0, P0, t1, P1, maxLength, maxDeviation, evaluations);
}

int CC5GeomCurve::findSpan(double t, double* localT)
{
    *localT = t;
    return 1;
}

double CC5GeomCurve::spanToCurveParam(double localT, int)
{
    return localT;
}

int CC5GeomCurve::isClosed()
{
    const double t0 = getStartParam();
    const double t1 = getEndParam();
    if (!isUsableGeomRange(t0, t1))
        return 0;
    double A[3], B[3];
    if (evalPoint(t0, A, nullptr, nullptr) != 1 || evalPoint(t1, B, nullptr, nullptr) != 1)
        return 0;
    return pointDistance(3, A, B) < 1e-4 ? 1 : 0;
}

int CC5GeomCurve::isPeriodic()
{
    const double t0 = getStartParam();
    const double t1 = getEndParam();
    if (!isUsableGeomRange(t0, t1))
        return 0;
    double A[3], B[3], DA[3], DB[3];
    if (evalPoint(t0, A, DA, nullptr) != 1 || evalPoint(t1, B, DB, nullptr) != 1)
        return 0;
    return pointDistance(3, A, B) < 1e-4 && pointDistance(3, DA, DB) < 1e-4 ? 1 : 0;
}

int CC5GeomCurve::mapSpanIndex(int spanNumber)
{
    return spanNumber;
}

int CC5GeomCurve::isOnSurface()
{
    return 0;
}
