/*
 * Finds where an edge begins and ends on its curve, which way it runs, and what parameter range,
 * box, colour and layer follow from that. The end parameters come from the end points themselves,
 * from an entry stored in the edge, or from a search on the curve, in locateEndParam. Orientation
 * comes from the parent loop if there is one, otherwise from comparing those parameters, so the
 * two questions can call each other; the locating_ counter breaks that circle. Edges on closed
 * curves may then need a shift by one period, which adjustSeamRange makes.
 */
#include "reader/entities/c5_geom_bounded_curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "reader/entities/c5_geom_point_on_curve.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/cgr/cgr_current_document.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/entities/c5_loop_entity.h"
#include "reader/entities/c5_pending_services.h"
#include "reader/storage/reader_state.h"

namespace {

// Positions of the two end points among the edge record's references.
constexpr int kStartPointRef = 3;
constexpr int kEndPointRef = 4;

double distanceBetween(const double a[3], const double b[3])
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The distance from the curve's point at t to S; -1 when the curve does not evaluate there.
double distanceAt(CC5GeomCurve& curve, double t, const double S[3])
{
    // The -1 cannot be mistaken for a distance, and within() rejects it, so a failed evaluation
    // never counts as close.
    double P[3];
    if (curve.evalPoint(t, P, nullptr, nullptr) != 1)
        return -1;
    return distanceBetween(P, S);
}

bool within(double distance, double limit)
{
    return distance >= 0 && distance <= limit;
}

void setDefaultLineColor(int rgb[3])
{
    rgb[0] = 243;
    rgb[1] = 254;
    rgb[2] = 177;
}

// Marks an edge as locating one of its own ends for as long as it lives.
class LocatingScope {
public:
    // Counts instead of setting a flag, so nested locations on one edge unwind correctly, early
    // returns included. Copying is disabled because a copy would decrement twice.
    explicit LocatingScope(int& depth) : depth_(depth) { ++depth_; }
    ~LocatingScope() { --depth_; }
    LocatingScope(const LocatingScope&) = delete;
    LocatingScope& operator=(const LocatingScope&) = delete;

private:
    int& depth_;
};

}  // namespace

int usesStoredCurveRecord(int32_t edgeRecord, int32_t curveRecord)
{
    if (curveRecord == kNullId)
        return 0;
    // The edge's own chain: its first reference and, through one parameter
    // map, that map's first reference.
    const int32_t first = getCgmRecordFirstRef(edgeRecord);
    // No references gives 0 and several give 1. With exactly one the answer lies a level deeper: 0
    // only if that reference is a nested map which itself has fewer than two.
    const int32_t refs = getCgmRecordRefCount(first);
    if (refs < 1)
        return 0;
    if (refs > 1)
        return 1;
    const int32_t inner = getCgmRecordFirstRef(first);
    if (isNestedParamMap(inner) != 1)
        return 1;
    return getCgmRecordRefCount(inner) >= 2 ? 1 : 0;
}

int32_t getBoundedCurveBasisRecord(int32_t edgeRecord, int32_t curveRecord)
{
    return usesStoredCurveRecord(edgeRecord, curveRecord) == 1 ? curveRecord : getBasisCurveRecord(edgeRecord);
}

CC5GeomBoundedCurve::CC5GeomBoundedCurve(int32_t edgeRecord, int32_t curveRecord, CC5Entity* parent)
    : CC5Entity(edgeRecord, parent), curveRecord_(curveRecord)
{
}

int CC5GeomBoundedCurve::usesStoredCurve() const
{
    return usesStoredCurveRecord(getId(), curveRecord_);
}

// Gives the same edge on the curve of its own chain. Null when the edge does not use the stored
// curve, or when its own curve is missing or is that same one.
std::unique_ptr<CC5GeomBoundedCurve> CC5GeomBoundedCurve::createOwnCurveUse()
{
    if (usesStoredCurve() != 1)
        return nullptr;
    const int32_t own = getBasisCurveRecord(getId());
    if (own == kNullId || own == curveRecord_)
        return nullptr;
    std::unique_ptr<CC5GeomBoundedCurve> use =
        CC5GeomFactory().createBoundedCurve(getCgmRecordType(own), getId(), own, getParent());
    // The loop looks up orientation by edge and index, so the new object needs the same index to
    // get the same sense.
    if (use)
        use->setLoopIndex(loopIndex_);
    return use;
}

CC5LoopEntity* CC5GeomBoundedCurve::parentLoop() const
{
    CC5Entity* parent = getParent();
    // The type is checked before the static_cast; an edge with another kind of parent, or none,
    // gets null.
    return parent && parent->getType() == kEntityLoop ? static_cast<CC5LoopEntity*>(parent) : nullptr;
}

std::unique_ptr<CC5GeomPointOnCurve> CC5GeomBoundedCurve::endPoint(bool atEnd)
{
    // A new wrapper on each call, with this edge as its parent, so it should not outlive the edge.
    return std::make_unique<CC5GeomPointOnCurve>(getCgmRecordRef(getId(), atEnd ? kEndPointRef : kStartPointRef),
                                                 this);
}

int CC5GeomBoundedCurve::getStartPoint(double xyz[3])
{
    return endPoint(false)->getCoordinates(xyz);
}

int CC5GeomBoundedCurve::getEndPoint(double xyz[3])
{
    return endPoint(true)->getCoordinates(xyz);
}

int32_t CC5GeomBoundedCurve::getStartVertexId() const
{
    // The lookup's status is not examined, so the preset null id is what a lookup that writes
    // nothing returns.
    int32_t vertex = kNullId;
    getEdgeStartVertex(getId(), &vertex);
    return vertex;
}

int32_t CC5GeomBoundedCurve::getEndVertexId() const
{
    int32_t vertex = kNullId;
    getEdgeEndVertex(getId(), &vertex);
    return vertex;
}

double CC5GeomBoundedCurve::getStartParam()
{
    return locateEndParam(false, nullptr);
}

double CC5GeomBoundedCurve::getEndParam()
{
    return locateEndParam(true, nullptr);
}

// Returns the parameter in the curve's unscaled form, or kGeomMissingValue. The optional step
// tells which rule settled it, and so how far the value can be relied on.
double CC5GeomBoundedCurve::locateEndParam(bool atEnd, CC5EdgeParamStep* step)
{
    CC5EdgeParamStep settled = kEdgeParamNotFound;
    double result = kGeomMissingValue;
    {
        // Must cover the whole search: without a loop, isReversed would otherwise ask for both end
        // parameters again and recurse without end.
        LocatingScope scope(locating_);
        if (usesStoredCurve() == 0) {
            result = endPoint(atEnd)->getParameter();
            settled = isGeomMissingValue(result) ? kEdgeParamNotFound : kEdgeParamOfPoint;
        } else {
            double local = 0;
            const int32_t spanNumber = atEnd ? getEdgeEndParam(getId(), curveRecord_, &local)
                                             : getEdgeStartParam(getId(), curveRecord_, &local);
            // The entry holds a span number and a parameter local to that span, so it is turned
            // into a curve parameter first and unscaled after that. If the curve cannot be built,
            // the result stays missing.
            if (spanNumber != kNullId) {
                std::unique_ptr<CC5GeomCurve> curve = getCurve();
                if (curve) {
                    const int span = curve->mapSpanIndex(spanNumber);
                    result = curve->unmapParameter(curve->spanToCurveParam(local, span), 0);
                    settled = kEdgeParamStoredEntry;
                }
            } else {
                result = locateOnBasis(atEnd, &settled);
            }
        }
    }
    if (step)
        *step = settled;
    return result;
}

// The end point located on the basis curve, from the cheapest guess to the
// projections, the first that lies close enough.
double CC5GeomBoundedCurve::locateOnBasis(bool atEnd, CC5EdgeParamStep* step)
{
    double S[3];
    // Every later candidate is measured against this stored point, so without it there is nothing
    // to search for.
    if ((atEnd ? getEndPoint(S) : getStartPoint(S)) != 1)
        return kGeomMissingValue;
    std::unique_ptr<CC5GeomCurve> curve = getCurve();
    if (!curve)
        return kGeomMissingValue;
    std::unique_ptr<CC5GeomPointOnCurve> point = endPoint(atEnd);
    const double a = curve->getStartParam();
    const double b = curve->getEndParam();
    // Keeps the point's tolerance between 0.001 and 0.01: a stored 0 becomes 0.001, and 0.05
    // becomes 0.01.
    const double tol = std::min(std::max(point->getTolerance(), 0.001), 0.01);
    const bool reversed = isReversed(1) == 1;

    // An edge that uses its whole curve starts at a and ends at b, or the other way round if
    // reversed.
    const double guess = atEnd ? (reversed ? a : b) : (reversed ? b : a);
    double Pa[3], Pb[3];
    // On a closed curve a and b give the same point, so a match in distance cannot tell start from
    // end and the guess is not taken.
    const bool closed = curve->evalPoint(a, Pa, nullptr, nullptr) == 1 &&
                        curve->evalPoint(b, Pb, nullptr, nullptr) == 1 && distanceBetween(Pa, Pb) <= 1e-6;
    if (within(distanceAt(*curve, guess, S), tol) && !closed) {
        *step = kEdgeParamGuess;
        return guess;
    }

    // The second candidate is the point's mapped parameter, unscaled. If it falls outside the
    // curve on an edge whose two senses differ, a projection replaces it; a failed projection
    // leaves it as it was.
    double p = curve->unmapParameter(point->getMappedParameter(), 0);
    if ((p < a - 1e-6 || p > b + 1e-6) && isReversed(0) == 1) {
        double projected = 0;
        if (curve->projectPoint(S, &projected, tol) == 1)
            p = projected;
    }
    if (within(distanceAt(*curve, p, S), tol + 1e-6)) {
        *step = kEdgeParamMapped;
        return p;
    }

    // The point's own parameter may belong to another range, so it has to lie on this curve's
    // interval as well as close to the point.
    const double own = point->getParameter();
    if (own >= a - 1e-11 && own <= b + 1e-11 && within(distanceAt(*curve, own, S), tol + 1e-6)) {
        *step = kEdgeParamPointParameter;
        return own;
    }
    p = own;

    // The projections write into p: one that fails keeps the last candidate
    // or, as the closed-form projections of lines do, leaves its foot there.
    double lo = 0, hi = 0;
    // Searching the point's own interval comes before the whole curve, so that where a curve
    // passes the same place twice the nearby branch wins. The bounds are record parameters and
    // need unscaling.
    if (point->getParameterInterval(&lo, &hi) == 1 &&
        curve->projectPointInRange(S, curve->unmapParameter(lo, 0), curve->unmapParameter(hi, 0), &p, tol) == 1 &&
        within(distanceAt(*curve, p, S), tol + 1e-6)) {
        *step = kEdgeParamProjection;
        return p;
    }
    if (curve->projectPoint(S, &p, tol) == 1) {
        *step = kEdgeParamProjection;
        return p;
    }

    // Much looser than tol: a last candidate less than 0.5 away is still preferred to no answer.
    // Callers can recognise it by the step.
    const double near = distanceAt(*curve, p, S);
    if (near >= 0 && near < 0.5) {
        *step = kEdgeParamNear;
        return p;
    }
    double projected = 0;
    // Searches up to one period beyond b: for a = 1 and b = 4 the range is 1 to 7.
    if (curve->projectPointInRange(S, a, 2 * b - a, &projected, tol) == 1 &&
        within(distanceAt(*curve, projected, S), tol)) {
        *step = kEdgeParamNextPeriod;
        return projected;
    }
    // The last attempt assumes a parameter stored with the opposite sign, again with the loose
    // limit of 0.5.
    p = -curve->unmapParameter(point->getMappedParameter(), 0);
    const double negated = distanceAt(*curve, p, S);
    if (negated >= 0 && negated < 0.5) {
        *step = kEdgeParamNegatedMapped;
        return p;
    }
    return kGeomMissingValue;
}

// Mode 1 looks at the orientation alone, mode 2 at the second sense alone, and any other mode at
// whether they differ. With o = 1 and s = -1 the answers are 0, 1 and 1. Without a loop the mode
// has no effect.
int CC5GeomBoundedCurve::isReversed(int mode)
{
    CC5LoopEntity* loop = parentLoop();
    if (!loop) {
        // While one of its own ends is located the edge counts as running
        // forwards: the location itself asks for the orientation.
        if (locating_ > 0)
            return 0;
        return getEndParam() < getStartParam() ? 1 : 0;
    }
    const int o = loop->getEdgeOrientation(getId(), loopIndex_);
    const int s = loop->getEdgeSecondSense(getId(), loopIndex_);
    if (mode == 1)
        return o == -1 ? 1 : 0;
    if (mode == 2)
        return s == -1 ? 1 : 0;
    return o != s ? 1 : 0;
}

int CC5GeomBoundedCurve::getOrientationInLoop()
{
    CC5LoopEntity* loop = parentLoop();
    return loop ? loop->getEdgeOrientation(getId(), loopIndex_) : 0;
}

int CC5GeomBoundedCurve::adjustParamRange(double* t0, double* t1)
{
    return adjustSeamRange(t0, t1);
}

// Changes the range in place and returns 1 whether or not it moved anything. It applies only to an
// edge on a surface, inside a loop, whose curve is not the one from its own chain.
int CC5GeomBoundedCurve::adjustSeamRange(double* t0, double* t1)
{
    if (isOnSurface() != 1 || !parentLoop() || curveRecord_ == getBasisCurveRecord(getId()))
        return 1;
    std::unique_ptr<CC5GeomCurve> curve = getCurve();
    if (!curve)
        return 1;
    const double a = curve->getStartParam();
    const double b = curve->getEndParam();
    const double L = b - a;
    double Pa[3], Pb[3], S[3], E[3];
    const bool ends = curve->evalPoint(a, Pa, nullptr, nullptr) == 1 && curve->evalPoint(b, Pb, nullptr, nullptr) == 1;
    const bool haveS = getStartPoint(S) == 1;
    const bool haveE = getEndPoint(E) == 1;
    // A parameter outside the curve is pulled to the nearer limit only if the edge's end point
    // really lies there, within 0.001. Otherwise it is left for the steps below.
    if (ends && haveS) {
        if (*t0 < a && distanceBetween(Pa, S) <= 0.001)
            *t0 = a;
        else if (*t0 > b && distanceBetween(Pb, S) <= 0.001)
            *t0 = b;
    }
    if (ends && haveE) {
        if (*t1 < a && distanceBetween(Pa, E) <= 0.001)
            *t1 = a;
        else if (*t1 > b && distanceBetween(Pb, E) <= 0.001)
            *t1 = b;
    }
    // Nothing more to do when the order of t0 and t1 already agrees with the edge's sense.
    const bool reversed = isReversed(0) == 1;
    if (reversed == (*t0 > *t1) || !haveE)
        return 1;
    // The edge crosses the seam, so its end is sought one period on. On a closed curve from 0 to
    // 10, a forward edge from 8 to 2 finds its end again at 12 and becomes 8 to 12.
    double q = 0;
    const int found = *t1 < b ? curve->projectPointInRange(E, b, 2 * b - a, &q, 0.001)
                              : curve->projectPointInRange(E, a, b, &q, 0.001);
    if (found != 1)
        return 1;
    if (reversed == (*t0 > q)) {
        *t1 = q;
        return 1;
    }
    // If moving the end did not help, the start is sought within one period below t1.
    if (haveS && curve->projectPointInRange(S, *t1 - L, *t1, &q, 0.001) == 1 && reversed == (q > *t1)) {
        *t0 = q;
        return 1;
    }
    // Mainly for reversed edges: on the same curve, 2 to 8 running backwards becomes 2 to -2.
    if (curve->projectPointInRange(E, *t0 - L, *t0, &q, 0.001) == 1 && reversed == (*t0 > q))
        *t1 = q;
    return 1;
}

int CC5GeomBoundedBSplineCurveEdge::adjustParamRange(double* t0, double* t1)
{
    // Clamping must come before the seam step, which may deliberately go past the curve's limits;
    // the other way round would cut its result off again.
    std::unique_ptr<CC5GeomCurve> curve = getCurve();
    if (curve) {
        const double a = curve->getStartParam();
        const double b = curve->getEndParam();
        *t0 = *t0 < a ? a : (*t0 > b ? b : *t0);
        *t1 = *t1 < a ? a : (*t1 > b ? b : *t1);
    }
    return adjustSeamRange(t0, t1);
}

int CC5GeomBoundedCurve::getUVBox(double* umin, double* umax, double* vmin, double* vmax)
{
    if (isOnSurface() != 1)
        return 0;
    double t0 = getStartParam();
    double t1 = getEndParam();
    // Checked before the adjustment, which would treat a missing value as an ordinary number.
    if (isGeomMissingValue(t0) || isGeomMissingValue(t1))
        return 0;
    adjustParamRange(&t0, &t1);
    // A reversed edge has t0 above t1, but the box only needs the stretch between them, in
    // ascending order.
    if (t0 > t1)
        std::swap(t0, t1);
    std::unique_ptr<CC5GeomCurve> curve = getCurve();
    // Only a curve on a surface has u and v; a null curve also ends up here as a null cast.
    auto* onSurface = dynamic_cast<CC5GeomEdgeCurve*>(curve.get());
    if (!onSurface)
        return 0;
    return onSurface->getUVBox(t0, t1, umin, umax, vmin, vmax);
}

// The middle in parameter, not in arc length: ends at 2 and 6 give the point at 4. It uses the end
// points' own parameters, without locateEndParam or the seam shift.
int CC5GeomBoundedCurve::getMidPoint(double xyz[3])
{
    std::unique_ptr<CC5GeomPointOnCurve> start = endPoint(false);
    std::unique_ptr<CC5GeomPointOnCurve> end = endPoint(true);
    std::unique_ptr<CC5GeomCurve> first = start->createBasisCurve();
    std::unique_ptr<CC5GeomCurve> second = end->createBasisCurve();
    // The two parameters can be averaged only if both belong to the same curve, so the tags must
    // agree.
    if (!first || !second || first->getTag() != second->getTag())
        return 0;
    const double t0 = start->getParameter();
    const double t1 = end->getParameter();
    if (isGeomMissingValue(t0) || isGeomMissingValue(t1))
        return 0;
    return first->evalPoint(0.5 * (t0 + t1), xyz, nullptr, nullptr);
}

int CC5GeomBoundedCurve::getColor(int rgb[3])
{
    // Written first, so rgb holds a usable colour even when the result is 0.
    setDefaultLineColor(rgb);
    if (parentLoop())
        return 0;
    const int32_t parentTag = getParent() ? getParent()->getTag() : kNullId;
    // This source overrides the others and uses the parent's tag; 1 is returned without looking at
    // the outcome of the call.
    if (useCellVisuColors()) {
        getCellVisuColor(parentTag, rgb, 1);
        return 1;
    }
    // Looked up by the edge's own tag, and therefore ahead of the colour of the object that the
    // parent belongs to.
    if (findCgrElementColor(getTag(), rgb, kCgrColorEdgesAndOthers))
        return 1;
    const int32_t object = getObjectIdOfCgmTag(parentTag);
    if (object < 1)
        return 0;
    return getObjectVisuColor(object, rgb) != -1 ? 1 : 0;
}

int CC5GeomBoundedCurve::getLayer()
{
    // Like the colour, the layer belongs to the parent's object; an edge in a loop, or one without
    // such an object, answers -1.
    if (parentLoop())
        return -1;
    const int32_t object = getObjectIdOfCgmTag(getParent() ? getParent()->getTag() : kNullId);
    if (object < 1)
        return -1;
    return getObjectLayer(object);
}
