/*
 * Decodes B-spline curves in space and two-dimensional edge curves, and answers queries on both by
 * record index. Templates over the dimension hold the shared work, and the simple getters just
 * look up the form and pass it on. A decoder reads knots, poles, weights and trailer, then
 * prepares expanded knots and padded poles for evaluation. Two knot lists are in use: the distinct
 * knots for spans and curve ends, the expanded ones for the evaluators. The UV box joins span
 * search, span polynomials and their ranges.
 */
#include "reader/cgm/cgm_bspline_curve_records.h"

#include <algorithm>

#include "reader/cgm/cgm_breakpoint_spans.h"
#include "reader/cgm/cgm_form_output.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/numerics/nurbs_curve.h"
#include "reader/numerics/polynomial_range.h"
#include "reader/numerics/span_power_basis.h"
#include "reader/util/null_id.h"

namespace {

template <int Dim>
using CurveForm = CC5CgmBSplineCurveFormOf<Dim>;

// Reads the poles and, for a rational curve, the weights; a pole count beyond the
// payload fails before anything is allocated.
template <int Dim>
void readPoles(CC5CgmPayload& payload, CurveForm<Dim>& curve)
{
    // The pole count comes from the knot sequence, so the knots must have been read before this is
    // called.
    const int32_t m = curve.knots.poleCount();
    payload.requireEntries(m, int64_t(Dim) * 8);
    // The poles form one run, Dim doubles per pole, and the weights follow as a second run rather
    // than beside their poles.
    curve.poles = payload.float64s(int64_t(m) * Dim);
    if (curve.rational())
        curve.weights = payload.float64s(m);
}

template <int Dim>
void readTrailer(CC5CgmPayload& payload, CurveForm<Dim>& curve)
{
    for (int16_t& w : curve.words)
        w = payload.int16();
    payload.float64s(4, curve.trailing.data());
}

// Expanded knots and the evaluators' poles: the coordinates, padded to three with
// zeros, and the weight when the curve is rational.
template <int Dim>
void buildEvaluationData(CurveForm<Dim>& curve)
{
    expandKnotSequence(curve.knots);
    const int32_t m = curve.knots.poleCount();
    const int32_t stride = curve.poleStride();
    // The zero fill supplies the third coordinate an edge curve lacks: a rational pole (u, v) with
    // weight w is laid out as u, v, 0, w.
    curve.homogeneousPoles.assign(static_cast<size_t>(m) * static_cast<size_t>(stride), 0.0);
    for (int32_t j = 0; j < m; ++j) {
        double* pole = &curve.homogeneousPoles[static_cast<size_t>(j * stride)];
        for (int c = 0; c < Dim; ++c)
            pole[c] = curve.poles[static_cast<size_t>(j * Dim + c)];
        // The weight goes to slot 3 in both dimensions. The coordinates beside it stay as stored
        // and are not multiplied by it.
        if (curve.rational())
            pole[3] = curve.weights[static_cast<size_t>(j)];
    }
}

template <int Dim>
int32_t evaluate(const CurveForm<Dim>& curve, double t, double* P, double* D1, double* D2)
{
    const CC5CgmKnotSequence& k = curve.knots;
    // Evaluation takes the padded poles and the expanded knots, so it works only on a form that
    // buildEvaluationData has completed. Any nonzero status of the evaluators is turned into the
    // null id.
    const int32_t status = curve.rational() ? rationalCurveDerivs(curve.homogeneousPoles.data(), k.flatCount,
                                                                  k.flatKnots.data(), k.order(), t, P, D1, D2)
                                            : curveDerivs(curve.homogeneousPoles.data(), k.flatCount,
                                                          k.flatKnots.data(), k.order(), t, P, D1, D2);
    return status == 0 ? 0 : kNullId;
}

template <int Dim>
int32_t spanCountOf(const CurveForm<Dim>* curve)
{
    // Counted on the distinct knots, so repeated knots add no empty spans: 0, 1, 3 make two spans.
    return curve ? curve->knots.distinctCount - 1 : kNullId;
}

template <int Dim>
int32_t startOf(const CurveForm<Dim>* curve, double* out)
{
    return curve ? writeFormValue(curve->knots.knots.front(), out) : kNullId;
}

template <int Dim>
int32_t endOf(const CurveForm<Dim>* curve, double* out)
{
    return curve ? writeFormValue(curve->knots.knots.back(), out) : kNullId;
}

template <int Dim>
int32_t degreeOf(const CurveForm<Dim>* curve)
{
    return curve ? curve->knots.degree : kNullId;
}

template <int Dim>
int32_t knotCountOf(const CurveForm<Dim>* curve)
{
    return curve ? curve->knots.flatCount : kNullId;
}

template <int Dim>
int32_t knotBufferOf(const CurveForm<Dim>* curve, const double** out)
{
    // Points into the form's own vector and copies nothing, so the pointer must not be used once
    // the form is gone or its knots change.
    if (out)
        *out = curve ? curve->knots.flatKnots.data() : nullptr;
    return curve ? curve->knots.flatCount : kNullId;
}

template <int Dim>
int32_t copyKnots(const CurveForm<Dim>* curve, std::vector<double>& out)
{
    // Gives the expanded knots, not the distinct ones that the span functions count on. The output
    // is emptied when there is no curve, so old contents do not survive.
    out = curve ? curve->knots.flatKnots : std::vector<double>();
    return curve ? curve->knots.flatCount : kNullId;
}

template <int Dim>
int32_t copyPoles(const CurveForm<Dim>* curve, std::vector<double>& out)
{
    out = curve ? curve->poles : std::vector<double>();
    // Counts poles, not doubles: an edge curve with 5 poles fills out with 10 values and returns
    // 5.
    return curve ? curve->knots.poleCount() : kNullId;
}

template <int Dim>
int32_t rationalFlagOf(const CurveForm<Dim>* curve)
{
    // The stored flag is passed on unchanged, not reduced to 0 or 1.
    return curve ? curve->rationalFlag : kNullId;
}

template <int Dim>
int32_t copyWeights(const CurveForm<Dim>* curve, std::vector<double>& out)
{
    out = curve ? curve->weights : std::vector<double>();
    if (!curve)
        return kNullId;
    // Returning 0 with an empty vector means a curve without weights, while the null id means no
    // curve at all.
    return curve->rational() ? curve->knots.poleCount() : 0;
}

template <int Dim>
int32_t findSpan(const CurveForm<Dim>* curve, double t, double* offset)
{
    return curve ? findBreakpointSpan(curve->knots.knots, t, offset) : kNullId;
}

template <int Dim>
double spanToParam(const CurveForm<Dim>* curve, double offset, int32_t span)
{
    return curve ? breakpointSpanToParam(curve->knots.knots, offset, span) : kNullIdValue;
}

template <int Dim>
int32_t mapSpanIndex(const CurveForm<Dim>* curve, int32_t span)
{
    // Shifts the number by the offset kept with the knot sequence: an offset of 4 turns span 2
    // into 6. The span is not checked against the span count.
    return curve ? curve->knots.spanNumberOffset + span : kNullId;
}

const CC5CgmBSplineCurveForm* curveAt(int32_t i)
{
    return getCgmDecodedForm<CC5CgmBSplineCurveForm>(i);
}

const CC5CgmBSplineCurveEdgeForm* edgeCurveAt(int32_t i)
{
    return getCgmDecodedForm<CC5CgmBSplineCurveEdgeForm>(i);
}

// Range over [t0, t1] of one coordinate's span polynomial, or of its quotient by
// the weight polynomial when there is one.
void coefficientRange(const std::vector<double>& coeffs, const std::vector<double>& weight, double t0, double t1,
                      double& low, double& high)
{
    // One degree serves both polynomials, so the weight must have as many coefficients as the
    // coordinate; four coefficients mean degree 3.
    const auto degree = static_cast<int32_t>(coeffs.size()) - 1;
    if (weight.empty())
        polyRange(coeffs.data(), degree, t0, t1, low, high);
    else
        rationalRange(coeffs.data(), weight.data(), degree, t0, t1, low, high);
}

}  // namespace

// Here the knots come before the rational flag, the reverse of the edge record, and one more byte
// follows the trailer. No form is made when the knot sequence cannot be read.
std::unique_ptr<CC5CgmDecodedForm> decodeBSplineCurveRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto curve = std::make_unique<CC5CgmBSplineCurveForm>();
    if (!readKnotSequence(payload, curve->knots))
        return nullptr;
    curve->rationalFlag = payload.int16();
    readPoles<3>(payload, *curve);
    readTrailer<3>(payload, *curve);
    curve->lastByte = payload.byte();
    // Comes last because it needs the knots, poles and weights already in the form.
    buildEvaluationData<3>(*curve);
    return curve;
}

// The flag leads this record and there is no byte after the trailer, so the two decoders cannot
// share one read order. Poles have two coordinates here.
std::unique_ptr<CC5CgmDecodedForm> decodeBSplineCurveEdgeRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto curve = std::make_unique<CC5CgmBSplineCurveEdgeForm>();
    curve->rationalFlag = payload.int16();
    if (!readKnotSequence(payload, curve->knots))
        return nullptr;
    readPoles<2>(payload, *curve);
    readTrailer<2>(payload, *curve);
    buildEvaluationData<2>(*curve);
    return curve;
}

int32_t getBSplineCurveSpanCount(int32_t i)
{
    return spanCountOf(curveAt(i));
}

int32_t getBSplineCurveStartParam(int32_t i, double* out)
{
    return startOf(curveAt(i), out);
}

int32_t getBSplineCurveEndParam(int32_t i, double* out)
{
    return endOf(curveAt(i), out);
}

int32_t getBSplineCurveDegree(int32_t i)
{
    return degreeOf(curveAt(i));
}

int32_t getBSplineCurveKnotCount(int32_t i)
{
    return knotCountOf(curveAt(i));
}

int32_t getBSplineCurveKnotBuffer(int32_t i, const double** out)
{
    return knotBufferOf(curveAt(i), out);
}

int32_t getBSplineCurveKnots(int32_t i, std::vector<double>& out)
{
    return copyKnots(curveAt(i), out);
}

int32_t getBSplineCurveControlPoints(int32_t i, std::vector<double>& out)
{
    return copyPoles(curveAt(i), out);
}

int32_t isBSplineCurveRational(int32_t i)
{
    return rationalFlagOf(curveAt(i));
}

int32_t getBSplineCurveWeights(int32_t i, std::vector<double>& out)
{
    return copyWeights(curveAt(i), out);
}

int32_t findBSplineCurveSpan(int32_t i, double t, double* offset)
{
    // The span found is 1-based and, together with the offset, is what spanToBSplineCurveParam
    // takes to get the parameter back.
    return findSpan(curveAt(i), t, offset);
}

double spanToBSplineCurveParam(int32_t i, double offset, int32_t span)
{
    return spanToParam(curveAt(i), offset, span);
}

int32_t mapBSplineCurveSpanIndex(int32_t i, int32_t span)
{
    return mapSpanIndex(curveAt(i), span);
}

int32_t evalBSplineCurve(int32_t i, double t, double P[3], double D1[3], double D2[3])
{
    const auto* curve = curveAt(i);
    // The parameter goes to the evaluator as given, whereas the edge version below clamps it
    // first.
    return curve ? evaluate(*curve, t, P, D1, D2) : kNullId;
}

int32_t getBSplineCurveEdgeSpanCount(int32_t i)
{
    return spanCountOf(edgeCurveAt(i));
}

int32_t getBSplineCurveEdgeStartParam(int32_t i, double* out)
{
    return startOf(edgeCurveAt(i), out);
}

int32_t getBSplineCurveEdgeEndParam(int32_t i, double* out)
{
    return endOf(edgeCurveAt(i), out);
}

int32_t getBSplineCurveEdgeDegree(int32_t i)
{
    return degreeOf(edgeCurveAt(i));
}

int32_t getBSplineCurveEdgeKnotCount(int32_t i)
{
    return knotCountOf(edgeCurveAt(i));
}

int32_t getBSplineCurveEdgeKnotBuffer(int32_t i, const double** out)
{
    return knotBufferOf(edgeCurveAt(i), out);
}

int32_t getBSplineCurveEdgeKnots(int32_t i, std::vector<double>& out)
{
    return copyKnots(edgeCurveAt(i), out);
}

int32_t getBSplineCurveEdgeControlPoints(int32_t i, std::vector<double>& out)
{
    return copyPoles(edgeCurveAt(i), out);
}

int32_t isBSplineCurveEdgeRational(int32_t i)
{
    return rationalFlagOf(edgeCurveAt(i));
}

int32_t getBSplineCurveEdgeWeights(int32_t i, std::vector<double>& out)
{
    return copyWeights(edgeCurveAt(i), out);
}

int32_t findBSplineCurveEdgeSpan(int32_t i, double t, double* offset)
{
    return findSpan(edgeCurveAt(i), t, offset);
}

double spanToBSplineCurveEdgeParam(int32_t i, double offset, int32_t span)
{
    return spanToParam(edgeCurveAt(i), offset, span);
}

int32_t mapBSplineCurveEdgeSpanIndex(int32_t i, int32_t span)
{
    return mapSpanIndex(edgeCurveAt(i), span);
}

int32_t evalBSplineCurveEdgeUV(int32_t i, double t, double P[2], double D1[2], double D2[2])
{
    const auto* curve = edgeCurveAt(i);
    if (!curve)
        return kNullId;
    const std::vector<double>& knots = curve->knots.flatKnots;
    // Parameters outside the knot range are moved to the nearer end: with knots from 0 to 1, t =
    // 1.2 is evaluated at 1.
    const double clamped = std::min(std::max(t, knots.front()), knots.back());
    // Three slots although the curve is flat, because the evaluation poles are padded to three
    // coordinates; the first two are handed out.
    double p[3], d1[3], d2[3];
    if (evaluate(*curve, clamped, p, D1 ? d1 : nullptr, D2 ? d2 : nullptr) != 0)
        return kNullId;
    writeFormValues(p, 2, P);
    writeFormValues(d1, 2, D1);
    return writeFormValues(d2, 2, D2);
}

int32_t getBSplineCurveEdgeSpanCoeffs(int32_t i, int32_t span, std::vector<double>& u, std::vector<double>& v,
                                      std::vector<double>& w)
{
    // Cleared before the checks, so a failed call leaves three empty vectors and no coefficients
    // of an earlier span.
    u.clear();
    v.clear();
    w.clear();
    const auto* curve = edgeCurveAt(i);
    // Spans are 1-based and end one below the distinct count: three distinct knots allow spans 1
    // and 2.
    if (!curve || span < 1 || span >= curve->knots.distinctCount)
        return kNullId;
    const CC5CgmKnotSequence& k = curve->knots;
    // The midpoint lies inside the span, which avoids the ambiguity of a parameter on a knot
    // shared by two spans. For knots 0, 2, 5 span 2 is picked with 3.5.
    const double middle = (k.knots[static_cast<size_t>(span - 1)] + k.knots[static_cast<size_t>(span)]) / 2;
    SpanCoeffs coeffs;
    const int32_t status = curve->rational() ? rationalCurveSpanPowerBasis(curve->homogeneousPoles.data(), k.flatCount,
                                                                           k.flatKnots.data(), k.order(), middle, coeffs)
                                             : curveSpanPowerBasis(curve->homogeneousPoles.data(), k.flatCount,
                                                                   k.flatKnots.data(), k.order(), middle, coeffs);
    if (status != 0)
        return kNullId;
    const auto stride = static_cast<size_t>(curve->poleStride());
    for (size_t j = 0; j < static_cast<size_t>(k.order()); ++j) {
        // For a rational curve u and v are numerators still to be divided by w. For a plain curve
        // w stays empty, which is how coefficientRange tells the two apart.
        u.push_back(coeffs[j * stride]);
        v.push_back(coeffs[j * stride + 1]);
        if (curve->rational())
            w.push_back(coeffs[j * stride + 3]);
    }
    return k.order();
}

// Finds the UV extent of the curve between t0 and t1 by merging the ranges of the spans in
// between. The walk runs upward from the span of t0 to that of t1, so t0 must not exceed t1. With
// knots 0, 1, 2, 3 and the interval 0.5 to 2.25 it covers span 1 from offset 0.5 to 1, span 2 from
// 0 to 1 and span 3 from 0 to 0.25.
int32_t evalBSplineCurveEdgeUVBox(int32_t i, double t0, double t1, double* uMin, double* uMax, double* vMin,
                                  double* vMax)
{
    const auto* curve = edgeCurveAt(i);
    if (!curve)
        return kNullId;
    const std::vector<double>& knots = curve->knots.knots;
    double o0 = 0;
    double o1 = 0;
    const int32_t k0 = findBreakpointSpan(knots, t0, &o0);
    const int32_t k1 = findBreakpointSpan(knots, t1, &o1);
    auto spanLength = [&knots](int32_t k) {
        return knots[static_cast<size_t>(k)] - knots[static_cast<size_t>(k - 1)];
    };
    double uLow = 0, uHigh = 0, vLow = 0, vHigh = 0;
    bool failed = false;
    // The bounds from and to are offsets from the start of span k, the variable in which the span
    // polynomials are used here. The first span sets the box instead of widening it; otherwise the
    // initial zeros would pull the origin into it.
    auto widen = [&](int32_t k, double from, double to, bool first) {
        std::vector<double> cu, cv, cw;
        if (getBSplineCurveEdgeSpanCoeffs(i, k, cu, cv, cw) == kNullId) {
            // The return leaves just the lambda, so the failure is kept in a flag and tested after
            // the walk.
            failed = true;
            return;
        }
        double low = 0, high = 0;
        coefficientRange(cu, cw, from, to, low, high);
        uLow = first ? low : std::min(uLow, low);
        uHigh = first ? high : std::max(uHigh, high);
        coefficientRange(cv, cw, from, to, low, high);
        vLow = first ? low : std::min(vLow, low);
        vHigh = first ? high : std::max(vHigh, high);
    };
    // When both ends share a span, it must be cut at both offsets; the general branch would run on
    // to the end of the span.
    if (k0 == k1) {
        widen(k0, o0, o1, true);
    } else {
        widen(k0, o0, spanLength(k0), true);
        // Spans strictly between the two ends count in full; when k1 is k0 + 1 there are none and
        // the loop does not run.
        for (int32_t k = k0 + 1; k < k1; ++k)
            widen(k, 0, spanLength(k), false);
        widen(k1, 0, o1, false);
    }
    if (failed)
        return kNullId;
    // Written after the failure test, so a failed call leaves the four outputs untouched.
    writeFormValue(uLow, uMin);
    writeFormValue(uHigh, uMax);
    writeFormValue(vLow, vMin);
    return writeFormValue(vHigh, vMax);
}
