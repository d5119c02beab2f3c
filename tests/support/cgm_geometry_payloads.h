#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "tests/support/cgm_stream_writer.h"

// Payloads of the polynomial and B-spline curve and surface records for
// fixtures, each after an empty reference list unless refs are given, in
// either byte order. The analytic records are plain runs of doubles and need
// no writer of their own.
namespace cv5test {

struct KnotFixture {
    KnotFixture() = default;
    KnotFixture(int32_t d, std::vector<double> k, std::vector<int32_t> m, int32_t offset = 0,
                std::optional<int32_t> count = std::nullopt)
        : degree(d), knots(std::move(k)), multiplicities(std::move(m)), spanNumberOffset(offset), countOverride(count)
    {
    }

    int32_t degree = 3;
    std::vector<double> knots;  // distinct
    std::vector<int32_t> multiplicities;
    int32_t spanNumberOffset = 0;
    std::optional<int32_t> countOverride;  // the stored number of distinct knots
};

// Type 130 (Dim 3) or 170 (Dim 2): poles of Dim values each; weights make it rational.
struct BSplineCurveFixture {
    KnotFixture knots;
    std::vector<double> poles;
    std::vector<double> weights;
    std::vector<int32_t> refs;
};

// Type 231: poles (x, y, z) u-major; weights make it rational.
struct BSplineSurfaceFixture {
    KnotFixture u;
    KnotFixture v;
    std::vector<double> poles;
    std::vector<double> weights;
    int16_t tailKind = 0;
};

// Type 120 (three coordinates) or 160 (two): values and first derivatives per
// coordinate at each breakpoint; second derivatives when given.
struct PolynomialCurveFixture {
    int32_t degree = 3;
    std::vector<double> breakpoints;
    std::vector<std::vector<double>> values;
    std::vector<std::vector<double>> firstDerivatives;
    std::vector<std::vector<double>> secondDerivatives;
    double start = 0;
    double end = 0;
    int32_t spanNumberOffset = 0;
    std::optional<int16_t> valueCountOverride;
    std::vector<int32_t> refs;  // of a type 160 record: its support surface
};

CgmPayloadWriter bsplineCurvePayload(const BSplineCurveFixture& curve, bool bigEndian = false);
CgmPayloadWriter bsplineCurveEdgePayload(const BSplineCurveFixture& curve, bool bigEndian = false);
CgmPayloadWriter bsplineSurfacePayload(const BSplineSurfaceFixture& surface, bool bigEndian = false);
CgmPayloadWriter polynomialCurvePayload(const PolynomialCurveFixture& curve, bool bigEndian = false);
CgmPayloadWriter polynomialCurveEdgePayload(const PolynomialCurveFixture& curve, bool bigEndian = false);

}  // namespace cv5test
