#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "reader/entities/c5_entity.h"

// Base of the curve geometry classes: a stateless view of one curve record of
// the geometric record table, in the class's own (wrapper) parameter. Stored
// parameters of other records (points on curve, edge ends) pass through
// unmapParameter before use; mapParameter turns a wrapper parameter back into a
// stored one. order is 0 for a parameter value and 1 or 2 for a derivative or a
// difference, for which an affine map drops its offset.
//
// The base adds what works on any curve through its evaluation alone: projection
// of a point, chord-deviation discretisation and the refinement step behind it,
// and the closure tests. A missing range end is -1e38 (kGeomMissingValue).
class CC5GeomCurve : public CC5Entity {
public:
    using CC5Entity::CC5Entity;

    // Point, first and second derivative at wrapper parameter t; null outputs
    // are skipped. 1 on success, else 0 or kNullId.
    virtual int evalPoint(double t, double P[3], double D1[3], double D2[3]) = 0;
    virtual double mapParameter(double t, int order);
    virtual double unmapParameter(double t, int order);
    // Projects Q onto the curve over [t0, t1]: 1 with t set when found, 0 when
    // not found (t is then meaningless), or the failure status of an evaluation.
    virtual int projectPointInRange(const double Q[3], double t0, double t1, double* t, double tol);
    virtual int projectPoint(const double Q[3], double* t, double tol);
    virtual int getSpanCount();
    virtual double getStartParam() = 0;
    virtual double getEndParam() = 0;
    // The polyline of the curve over [t0, t1]: one parameter and three
    // coordinates a point. 0 on success; kNullId when the range has a missing
    // or non-finite end or runs over more than a billion units, an evaluation
    // fails, or the polyline grows past kGeomMaxPolylinePoints or takes more
    // than kGeomMaxPolylineEvaluations, and then both outputs are left empty.
    virtual int discretize(double t0, double t1, std::vector<double>& points, std::vector<double>& params,
                           double maxLength, double maxDeviation);
    virtual int findSpan(double t, double* localT);
    virtual double spanToCurveParam(double localT, int span);
    virtual int isClosed();
    virtual int isPeriodic();
    virtual int mapSpanIndex(int spanNumber);
    virtual int isOnSurface();
    // One step of the discretisation: 1 when [t0, t1] is acceptable whole, 0
    // when t1 and P1 were pulled back to an acceptable end, kNullId when an
    // evaluation failed.
    virtual int refineByChordDeviation(double t0, const double P0[3], double* t1, double P1[3], double maxLength,
                                       double maxDeviation);
};

// A polyline longer than this is refused: a huge range at a small chord
// tolerance would otherwise exhaust memory.
constexpr size_t kGeomMaxPolylinePoints = 100000;
// Nor may the refinement evaluate the curve more often than this: the polylines
// of real models take a thousand evaluations at most, while a damaged record's
// wild curve has each of its chords halved tens of times.
constexpr int64_t kGeomMaxPolylineEvaluations = 200000;
