/*
 * Turns curve and surface fixtures into record payloads by appending their fields in stored order.
 * Each public function writes the reference list first and then uses the shared helpers for knots
 * or breakpoints, values and tail. Nothing marks the fields, so their order and width are the
 * format. The override fields change a stored count while the arrays keep their real length, which
 * lets a test store a count that disagrees with the data.
 */
#include "tests/support/cgm_geometry_payloads.h"

namespace cv5test {

namespace {

void writeKnots(CgmPayloadWriter& payload, const KnotFixture& knots)
{
    // The third word is the index of the last distinct knot and follows the real size even when
    // countOverride changes the next word: knots {0, 1, 2} with an override of 9 give 2, then 9.
    payload.int32(knots.degree).int32(1).int32(static_cast<int32_t>(knots.knots.size()) - 1);
    payload.int32(knots.countOverride.value_or(static_cast<int32_t>(knots.knots.size())));
    payload.int32(knots.spanNumberOffset).float64s(knots.knots);
    for (int32_t m : knots.multiplicities)
        payload.int32(m);
}

void writeCurveTail(CgmPayloadWriter& payload)
{
    payload.int16(1).int16(1).float64s({0, 0, 0, 0});
}

void writeHermiteValues(CgmPayloadWriter& payload, const PolynomialCurveFixture& curve)
{
    for (const std::vector<double>& c : curve.values)
        payload.float64s(c);
    for (const std::vector<double>& c : curve.firstDerivatives)
        payload.float64s(c);
    // This flag must agree with whether the loop below writes anything; start and end follow in
    // both cases.
    payload.int16(curve.secondDerivatives.empty() ? 0 : 1);
    for (const std::vector<double>& c : curve.secondDerivatives)
        payload.float64s(c);
    payload.float64(curve.start).float64(curve.end);
}

void writeBreakpoints(CgmPayloadWriter& payload, const PolynomialCurveFixture& curve)
{
    const auto n = static_cast<int32_t>(curve.breakpoints.size());
    payload.int32(curve.degree).int32(0).int32(0).int32(n).int32(curve.spanNumberOffset);
    payload.float64s(curve.breakpoints);
    for (int32_t k = 0; k < n; ++k)
        payload.int32(0);
    // The count is stored a second time here, and valueCountOverride changes this one alone. Three
    // breakpoints make 58 bytes in this function: 20 of leading words, 24 of doubles, 12 of zero
    // words and 2 for this count.
    payload.int16(curve.valueCountOverride.value_or(static_cast<int16_t>(n)));
}

}  // namespace

CgmPayloadWriter bsplineCurvePayload(const BSplineCurveFixture& curve, bool bigEndian)
{
    CgmPayloadWriter payload(bigEndian);
    payload.refs(curve.refs);
    writeKnots(payload, curve.knots);
    payload.int16(curve.weights.empty() ? 0 : 1).float64s(curve.poles).float64s(curve.weights);
    writeCurveTail(payload);
    payload.byte(0);
    return payload;
}

CgmPayloadWriter bsplineCurveEdgePayload(const BSplineCurveFixture& curve, bool bigEndian)
{
    CgmPayloadWriter payload(bigEndian);
    // Here the rational flag comes before the knots, whereas bsplineCurvePayload writes it after
    // them and ends with an extra zero byte.
    payload.refs(curve.refs).int16(curve.weights.empty() ? 0 : 1);
    writeKnots(payload, curve.knots);
    payload.float64s(curve.poles).float64s(curve.weights);
    writeCurveTail(payload);
    return payload;
}

CgmPayloadWriter bsplineSurfacePayload(const BSplineSurfaceFixture& surface, bool bigEndian)
{
    CgmPayloadWriter payload(bigEndian);
    payload.refs({});
    writeKnots(payload, surface.u);
    writeKnots(payload, surface.v);
    payload.int16(surface.weights.empty() ? 0 : 1).float64s(surface.poles).float64s(surface.weights);
    payload.int16(1).int16(1).int16(1).int16(1).float64s(std::vector<double>(8, 0.0));
    payload.int16(surface.tailKind);
    // Kinds 0 and 1 share a block of 68 bytes and kind 1 adds six more; with another kind the
    // payload ends at the tail word.
    if (surface.tailKind == 0 || surface.tailKind == 1)
        payload.int32(0).float64s(std::vector<double>(8, 0.0));
    if (surface.tailKind == 1)
        payload.int16(0).byte(0).int16(0).byte(0);
    return payload;
}

CgmPayloadWriter polynomialCurvePayload(const PolynomialCurveFixture& curve, bool bigEndian)
{
    CgmPayloadWriter payload(bigEndian);
    payload.refs({});
    writeBreakpoints(payload, curve);
    writeHermiteValues(payload, curve);
    return payload;
}

CgmPayloadWriter polynomialCurveEdgePayload(const PolynomialCurveFixture& curve, bool bigEndian)
{
    CgmPayloadWriter payload(bigEndian);
    payload.refs(curve.refs);
    writeBreakpoints(payload, curve);
    // This word belongs to the edge form only.
    payload.int16(0);
    writeHermiteValues(payload, curve);
    return payload;
}

}  // namespace cv5test
