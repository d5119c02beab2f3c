/*
 * Decodes piecewise Hermite curves with three or two coordinates and evaluates them as power-basis
 * polynomials. Templates on the number of coordinates do the shared work, and the public functions
 * choose the curve type and the coordinate. To evaluate, the breakpoint search turns a parameter
 * into a span and an offset, and spanCoeffs builds the polynomial into which that offset is put.
 * Coefficients are computed anew on each call. The decoders refuse records whose degree or counts
 * do not fit, and the evaluation relies on this when it indexes the arrays.
 */
#include "reader/cgm/cgm_polynomial_curve_records.h"

#include <algorithm>

#include "reader/cgm/cgm_breakpoint_spans.h"
#include "reader/cgm/cgm_form_output.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/numerics/hermite_power_basis.h"
#include "reader/numerics/polynomial_range.h"
#include "reader/numerics/quintic_eval.h"
#include "reader/util/null_id.h"

namespace {

// A breakpoint is a double and an int32.
constexpr int64_t kBreakpointSize = 12;

// The stream holds whole coordinates one after the other, not point by point: n values of the
// first coordinate, then n of the next.
template <int Dim>
void readCoordinates(CC5CgmPayload& payload, int32_t n, std::array<std::vector<double>, Dim>& coordinates)
{
    for (std::vector<double>& c : coordinates)
        c = payload.float64s(n);
}

// Reads the breakpoints; false when the record holds no curve these spans can carry.
template <int Dim>
bool readBreakpoints(CC5CgmPayload& payload, CC5CgmHermiteCurveForm<Dim>& curve)
{
    curve.degree = payload.int32();
    for (int32_t& w : curve.words)
        w = payload.int32();
    curve.breakpointCount = payload.int32();
    curve.spanNumberOffset = payload.int32();
    // Tested before the arrays are read, so a breakpoint count of 0, 1 or less gives false instead
    // of an exception, and an accepted curve has at least one span.
    if ((curve.degree != 3 && curve.degree != 5) || curve.breakpointCount < 2)
        return false;
    // Covers both arrays together, so the doubles are not allocated when the int32s cannot follow
    // them: 4 breakpoints need 48 bytes.
    payload.requireEntries(curve.breakpointCount, kBreakpointSize);
    curve.breakpoints = payload.float64s(curve.breakpointCount);
    curve.breakpointWords = payload.int32s(curve.breakpointCount);
    return true;
}

// Reads the values and derivatives from the first derivatives on.
template <int Dim>
void readDerivatives(CC5CgmPayload& payload, CC5CgmHermiteCurveForm<Dim>& curve)
{
    // The callers have already matched valueCount to breakpointCount, so entry k of each array
    // belongs to breakpoint k.
    readCoordinates<Dim>(payload, curve.valueCount, curve.values);
    readCoordinates<Dim>(payload, curve.valueCount, curve.firstDerivatives);
    // The flag tells whether second derivatives are in the stream at all; when it is 0 or
    // negative, the start and end parameters follow directly.
    curve.secondDerivativeFlag = payload.int16();
    if (curve.secondDerivativeFlag > 0)
        readCoordinates<Dim>(payload, curve.valueCount, curve.secondDerivatives);
    curve.start = payload.float64();
    curve.end = payload.float64();
}

// Coefficients of coordinate c on span k in powers of t - breakpoint[k - 1].
template <int Dim>
int32_t spanCoeffs(const CC5CgmHermiteCurveForm<Dim>* curve, int c, int32_t k, double out[6])
{
    // Four breakpoints give spans 1 to 3, and span 1 lies between entries 0 and 1. For another
    // span, out is left untouched.
    if (!curve || k < 1 || k >= curve->breakpointCount)
        return kNullId;
    const auto a = static_cast<size_t>(k - 1);
    const auto b = static_cast<size_t>(k);
    const double ta = curve->breakpoints[a];
    const double tb = curve->breakpoints[b];
    const double h = tb - ta;
    const std::vector<double>& value = curve->values[static_cast<size_t>(c)];
    const std::vector<double>& first = curve->firstDerivatives[static_cast<size_t>(c)];
    double coeffs[kCgmPolynomialSpanCoeffs] = {};
    // These coefficients are in powers of s = (t - ta) / h, which runs from 0 to 1 over the span;
    // the code below depends on that scaling.
    cubicHermiteToPowerBasis(ta, tb, value[a], value[b], first[a], first[b], coeffs);
    if (curve->degree == 5) {
        // Without stored second derivatives, a quintic takes those of the cubic just computed: 2
        // c2 at s = 0 and 6 c3 + 2 c2 at s = 1, divided by h * h to make them derivatives in t.
        // With c2 = 3, c3 = -2 and h = 2 they are 1.5 and -1.5. They must be taken before the
        // quintic conversion overwrites coeffs.
        double sa = 2 * coeffs[2] / (h * h);
        double sb = (6 * coeffs[3] + 2 * coeffs[2]) / (h * h);
        if (curve->secondDerivativeFlag > 0) {
            sa = curve->secondDerivatives[static_cast<size_t>(c)][a];
            sb = curve->secondDerivatives[static_cast<size_t>(c)][b];
        }
        quinticHermiteToPowerBasis(ta, tb, value[a], value[b], first[a], first[b], sa, sb, coeffs);
    }
    // Changes from powers of s to powers of t - ta by dividing coefficient j by h to the power j:
    // with h = 2, a cubic coefficient of 8 becomes 1. The constant term needs no change.
    double power = 1;
    for (int j = 1; j <= curve->degree; ++j) {
        power *= h;
        coeffs[j] /= power;
    }
    if (out)
        std::copy(coeffs, coeffs + kCgmPolynomialSpanCoeffs, out);
    return 0;
}

template <int Dim>
int32_t degreeOf(const CC5CgmHermiteCurveForm<Dim>* curve)
{
    return curve ? curve->degree : kNullId;
}

template <int Dim>
int32_t spanCountOf(const CC5CgmHermiteCurveForm<Dim>* curve)
{
    return curve ? curve->breakpointCount - 1 : kNullId;
}

template <int Dim>
double spanToParam(const CC5CgmHermiteCurveForm<Dim>* curve, double offset, int32_t span)
{
    return curve ? breakpointSpanToParam(curve->breakpoints, offset, span) : kNullIdValue;
}

template <int Dim>
int32_t mapSpanIndex(const CC5CgmHermiteCurveForm<Dim>* curve, int32_t span)
{
    // Only shifts the number: with a stored offset of 10, span 1 becomes 11. The span is not
    // checked against the curve's span count.
    return curve ? curve->spanNumberOffset + span : kNullId;
}

const CC5CgmPolynomialCurveForm* curveAt(int32_t i)
{
    return getCgmDecodedForm<CC5CgmPolynomialCurveForm>(i);
}

const CC5CgmPolynomialCurveEdgeForm* edgeCurveAt(int32_t i)
{
    return getCgmDecodedForm<CC5CgmPolynomialCurveEdgeForm>(i);
}

// Widens [low, high] by the range of coefficients c over [t0, t1]; the first
// interval sets it.
void widenRange(const double* c, int32_t degree, double t0, double t1, bool first, double& low, double& high)
{
    double spanLow = 0;
    double spanHigh = 0;
    polyRange(c, degree, t0, t1, spanLow, spanHigh);
    // The first interval must replace the bounds. Merging it with their initial 0 would stretch a
    // coordinate that runs from 5 to 7 into the range 0 to 7.
    low = first ? spanLow : std::min(low, spanLow);
    high = first ? spanHigh : std::max(high, spanHigh);
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodePolynomialCurveRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto curve = std::make_unique<CC5CgmPolynomialCurveForm>();
    if (!readBreakpoints<3>(payload, *curve))
        return nullptr;
    curve->valueCount = payload.int16();
    // spanCoeffs indexes the values and derivatives by breakpoint, so a record with differing
    // counts is refused before those arrays are read.
    if (curve->valueCount != curve->breakpointCount)
        return nullptr;
    readDerivatives<3>(payload, *curve);
    return curve;
}

std::unique_ptr<CC5CgmDecodedForm> decodePolynomialCurveEdgeRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto curve = std::make_unique<CC5CgmPolynomialCurveEdgeForm>();
    if (!readBreakpoints<2>(payload, *curve))
        return nullptr;
    curve->valueCount = payload.int16();
    // The space curve has no such word; leaving out this read would shift the value arrays by two
    // bytes.
    curve->valueWord = payload.int16();
    if (curve->valueCount != curve->breakpointCount)
        return nullptr;
    readDerivatives<2>(payload, *curve);
    return curve;
}

int32_t getPolynomialCurveDegree(int32_t i)
{
    return degreeOf(curveAt(i));
}

int32_t getPolynomialCurveSpanCount(int32_t i)
{
    return spanCountOf(curveAt(i));
}

int32_t getPolynomialCurveStartParam(int32_t i, double* out)
{
    const auto* curve = curveAt(i);
    return curve ? writeFormValue(curve->start, out) : kNullId;
}

int32_t getPolynomialCurveEndParam(int32_t i, double* out)
{
    const auto* curve = curveAt(i);
    return curve ? writeFormValue(curve->end, out) : kNullId;
}

int32_t findPolynomialCurveSpan(int32_t i, double t, double* offset)
{
    const auto* curve = curveAt(i);
    return curve ? findBreakpointSpan(curve->breakpoints, t, offset) : kNullId;
}

double spanToPolynomialCurveParam(int32_t i, double offset, int32_t span)
{
    return spanToParam(curveAt(i), offset, span);
}

int32_t mapPolynomialCurveSpanIndex(int32_t i, int32_t span)
{
    return mapSpanIndex(curveAt(i), span);
}

int32_t getPolynomialCurveXSpanCoeffs(int32_t i, int32_t span, double out[6])
{
    return spanCoeffs(curveAt(i), 0, span, out);
}

int32_t getPolynomialCurveYSpanCoeffs(int32_t i, int32_t span, double out[6])
{
    return spanCoeffs(curveAt(i), 1, span, out);
}

int32_t getPolynomialCurveZSpanCoeffs(int32_t i, int32_t span, double out[6])
{
    return spanCoeffs(curveAt(i), 2, span, out);
}

int32_t evalPolynomialCurve(int32_t i, double t, double P[3], double D1[3], double D2[3])
{
    const auto* curve = curveAt(i);
    if (!curve)
        return kNullId;
    double offset = 0;
    const int32_t span = findBreakpointSpan(curve->breakpoints, t, &offset);
    // The coordinates share one span and one offset, so a single search serves all three
    // polynomials.
    double cx[kCgmPolynomialSpanCoeffs], cy[kCgmPolynomialSpanCoeffs], cz[kCgmPolynomialSpanCoeffs];
    spanCoeffs(curve, 0, span, cx);
    spanCoeffs(curve, 1, span, cy);
    spanCoeffs(curve, 2, span, cz);
    return evalQuintic3d(cx, cy, cz, offset, P, D1, D2);
}

int32_t getPolynomialCurveEdgeDegree(int32_t i)
{
    return degreeOf(edgeCurveAt(i));
}

int32_t getPolynomialCurveEdgeSpanCount(int32_t i)
{
    return spanCountOf(edgeCurveAt(i));
}

int32_t getPolynomialCurveEdgeStartParam(int32_t i, double* out)
{
    const auto* curve = edgeCurveAt(i);
    return curve ? writeFormValue(curve->start, out) : kNullId;
}

int32_t getPolynomialCurveEdgeEndParam(int32_t i, double* out)
{
    const auto* curve = edgeCurveAt(i);
    return curve ? writeFormValue(curve->end, out) : kNullId;
}

int32_t findPolynomialCurveEdgeSpan(int32_t i, double t, double* offset)
{
    const auto* curve = edgeCurveAt(i);
    if (!curve)
        return kNullId;
    const std::vector<double>& b = curve->breakpoints;
    const int32_t span = findBreakpointSpan(b, t, offset);
    // Pins the offset to the length of the last span: with breakpoints 0, 1, 3 and t = 5 it is 2,
    // where extrapolation would give 4. The negated comparison also sends a not-a-number t here.
    if (offset && !(t < b.back()))
        *offset = b[b.size() - 1] - b[b.size() - 2];
    return span;
}

double spanToPolynomialCurveEdgeParam(int32_t i, double offset, int32_t span)
{
    return spanToParam(edgeCurveAt(i), offset, span);
}

int32_t mapPolynomialCurveEdgeSpanIndex(int32_t i, int32_t span)
{
    return mapSpanIndex(edgeCurveAt(i), span);
}

int32_t getPolynomialCurveEdgeUSpanCoeffs(int32_t i, int32_t span, double out[6])
{
    return spanCoeffs(edgeCurveAt(i), 0, span, out);
}

int32_t getPolynomialCurveEdgeVSpanCoeffs(int32_t i, int32_t span, double out[6])
{
    return spanCoeffs(edgeCurveAt(i), 1, span, out);
}

int32_t evalPolynomialCurveEdgeUVBox(int32_t i, double t0, double t1, double* uMin, double* uMax, double* vMin,
                                     double* vMax)
{
    const auto* curve = edgeCurveAt(i);
    if (!curve)
        return kNullId;
    const std::vector<double>& b = curve->breakpoints;
    double o0 = 0;
    double o1 = 0;
    // Uses the edge search rather than findBreakpointSpan, so a limit beyond the last breakpoint
    // adds nothing past the curve's end to the box.
    const int32_t k0 = findPolynomialCurveEdgeSpan(i, t0, &o0);
    const int32_t k1 = findPolynomialCurveEdgeSpan(i, t1, &o1);
    auto spanLength = [&b](int32_t k) { return b[static_cast<size_t>(k)] - b[static_cast<size_t>(k - 1)]; };
    double uLow = 0, uHigh = 0, vLow = 0, vHigh = 0;
    auto widen = [&](int32_t k, double from, double to, bool first) {
        double cu[kCgmPolynomialSpanCoeffs], cv[kCgmPolynomialSpanCoeffs];
        spanCoeffs(curve, 0, k, cu);
        spanCoeffs(curve, 1, k, cv);
        widenRange(cu, curve->degree, from, to, first, uLow, uHigh);
        widenRange(cv, curve->degree, from, to, first, vLow, vHigh);
    };
    // Within one span the offsets bound the interval directly. The split into spans expects t0 not
    // to exceed t1.
    if (k0 == k1) {
        widen(k0, o0, o1, true);
    } else {
        // With breakpoints 0, 1, 3, 4 and the range 0.5 to 3.5, span 1 is covered from offset 0.5
        // to 1, span 2 over its full length of 2, and span 3 from 0 to 0.5.
        widen(k0, o0, spanLength(k0), true);
        for (int32_t k = k0 + 1; k < k1; ++k)
            widen(k, 0, spanLength(k), false);
        widen(k1, 0, o1, false);
    }
    writeFormValue(uLow, uMin);
    writeFormValue(uHigh, uMax);
    writeFormValue(vLow, vMin);
    return writeFormValue(vHigh, vMax);
}
