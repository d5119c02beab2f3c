/*
 * Checks law trees, which are functions of one parameter built from polynomials, cosines,
 * arctangents, quotients and linear combinations, from stored bytes to values, derivatives,
 * turning points and ranges. A LawFixture describes a tree; loadLaw gives back its decoded form,
 * and loadLawCurve makes two of them the u and v of an edge curve at record 1. Values are compared
 * with closed formulas, derivatives with differences of those values, and ranges with dense
 * sampling. A failed evaluation returns kNullId but may already have written some outputs, and the
 * tests fix which ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "reader/cgm/cgm_law_extrema.h"
#include "reader/cgm/cgm_law_trees.h"
#include "reader/cgm/cgm_payload.h"
#include "reader/cgm/cgm_record.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"
#include "tests/reader/cgm/law_curve_fixture.h"
#include "tests/support/cgm_table_loader.h"

namespace {

using namespace cv5test;

constexpr double kPi = 3.14159265358979323846;

class CgmLawTrees : public LawCurveTest {};

// Asks for the value alone, passing null for the derivatives. Starting from NAN makes a comparison
// fail if nothing was written. EXPECT is used because the ASSERT macros need a function returning
// void.
double value(const CC5CgmLawTree& law, double t)
{
    double f = NAN;
    EXPECT_EQ(evalLawTree(law, t, &f, nullptr, nullptr), 0) << "at " << t;
    return f;
}

double slope(const CC5CgmLawTree& law, double t)
{
    double f1 = NAN;
    EXPECT_EQ(evalLawTree(law, t, nullptr, &f1, nullptr), 0) << "at " << t;
    return f1;
}

// The formula is a closed form written by hand and evaluated apart from the tree, so law and
// formula have to be changed together.
struct LawCase {
    const char* name;
    LawFixture law;
    std::function<double(double)> formula;
};

std::vector<LawCase> lawCases()
{
    // Coefficients run from the constant upwards, so this is t squared.
    const LawFixture t2 = polynomialLaw({0, 0, 1});
    // The second argument of polynomialLaw, such as 99, is stored with the law but does not enter
    // its value. The phase is subtracted in a cosine and added in an arctangent: cosineLaw(2, 0.3,
    // 1.7, -1) is 2 cos(1.7 t - 0.3) - 1. The bareLaw(6) term could not be evaluated, but its
    // coefficient 1e-12 is small enough for the term to be skipped.
    return {
        {"constant polynomial", polynomialLaw({4}, 99), [](double) { return 4.0; }},
        {"cubic", polynomialLaw({1, -2, 0.5, 3}, 7),
         [](double t) { return 1 - 2 * t + 0.5 * t * t + 3 * t * t * t; }},
        {"cosine", cosineLaw(2, 0.3, 1.7, -1), [](double t) { return 2 * std::cos(1.7 * t - 0.3) - 1; }},
        {"arctangent", arctanLaw(1.5, 2, 0.8, 0.4, 0.5),
         [](double t) { return 1.5 * std::atan(2 * std::cos(0.8 * t + 0.4)) + 0.5; }},
        {"quotient", quotientLaw(polynomialLaw({1, 1}), polynomialLaw({2, 0, 1})),
         [](double t) { return (1 + t) / (2 + t * t); }},
        {"combination with a negligible unknown term",
         linearCombinationLaw({3, 1, 1e-12}, 0.25, {cosineLaw(1, 0, 1, 0), t2, bareLaw(6)}),
         [](double t) { return 0.25 + 3 * std::cos(t) + t * t; }},
        {"quotient of a combination and a wave",
         quotientLaw(linearCombinationLaw({2, -1}, 1, {arctanLaw(1, 0.5, 2, 0, 0), t2}), cosineLaw(0.5, 1, 3, 2)),
         [](double t) {
             return (1 + 2 * std::atan(0.5 * std::cos(2 * t)) - t * t) / (0.5 * std::cos(3 * t - 1) + 2);
         }},
    };
}

TEST_F(CgmLawTrees, EveryKindEvaluatesToItsFormulaWithDerivativesOfItsValues)
{
    // The five-point difference below has a truncation error of order h^4 = 1e-16 and a rounding
    // error near 1e-16 / 1e-4 = 1e-12, both far below the tolerance of 1e-7.
    const double h = 1e-4;
    for (const LawCase& c : lawCases()) {
        SCOPED_TRACE(c.name);
        const CC5CgmLawTree& law = loadLaw(c.law);
        for (double t : {-1.3, -0.2, 0.0, 0.7, 2.4}) {
            double f = NAN, f1 = NAN, f2 = NAN;
            ASSERT_EQ(evalLawTree(law, t, &f, &f1, &f2), 0);
            EXPECT_NEAR(f, c.formula(t), 1e-12 * (1 + std::fabs(f))) << "t " << t;
            const double d1 = (value(law, t - 2 * h) - 8 * value(law, t - h) + 8 * value(law, t + h) -
                               value(law, t + 2 * h)) / (12 * h);
            // The second derivative is compared with differences of the law's own first
            // derivative, which the check on d1 ties to the values.
            const double d2 = (slope(law, t - 2 * h) - 8 * slope(law, t - h) + 8 * slope(law, t + h) -
                               slope(law, t + 2 * h)) / (12 * h);
            EXPECT_NEAR(f1, d1, 1e-7 * (1 + std::fabs(f1))) << "t " << t;
            EXPECT_NEAR(f2, d2, 1e-7 * (1 + std::fabs(f2))) << "t " << t;
        }
    }
}

TEST_F(CgmLawTrees, FailuresOfSubLawsAndCombinations)
{
    // At the parameter 0.5 used below this law is 1 + 2 * 0.5 = 2.
    const LawFixture line = polynomialLaw({1, 2});
    // NAN marks cases whose output is not checked. In "middle term fails" the two good terms are
    // still summed, 1 * 2 + 3 * 2 = 8, although the result reports a failure.
    const struct {
        const char* name;
        LawFixture law;
        double expected;  // the value written even though the evaluation fails
    } cases[] = {
        // All coefficients negligible: the constant is written, the result is a failure.
        {"no term counts", linearCombinationLaw({0, 1e-11}, 5, {line, line}), 5},
        {"no terms", linearCombinationLaw({}, 5, {}), NAN},
        {"denominator of an unknown kind", quotientLaw(line, bareLaw(5)), NAN},
        // A failing term is not dropped from the sum because a later one succeeds.
        {"middle term fails", linearCombinationLaw({1, 2, 3}, 0, {line, bareLaw(6), line}), 8},
        {"unknown kind", bareLaw(6), NAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CC5CgmLawTree& law = loadLaw(c.law);
        double f = NAN;
        EXPECT_EQ(evalLawTree(law, 0.5, &f, nullptr, nullptr), kNullId);
        if (!std::isnan(c.expected)) {
            EXPECT_EQ(f, c.expected);
        }
    }
}

TEST_F(CgmLawTrees, ReadingTakesTheStoredBytesOfEachKind)
{
    // A kind without content takes its two bytes and leaves the next law intact.
    loadLawCurve(bareLaw(6), polynomialLaw({1.5, -2}, 8), -2, 3);
    const auto* form = getCgmDecodedForm<CC5CgmEquationalCurveEdgeForm>(1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->uLaw.kind, 6);
    // A kind without content keeps just its number, so code that walks a tree has to expect a null
    // node.
    EXPECT_EQ(form->uLaw.node, nullptr);
    const auto* v = lawNode<CC5CgmPolynomialLaw>(form->vLaw, kLawPolynomial);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->degree, 1);
    EXPECT_EQ(v->coefficients, (std::vector<double>{1.5, -2}));
    EXPECT_EQ(v->further, 8.0);
    EXPECT_EQ(getEquationalCurveEdgeStartParam(1), -2.0);
    EXPECT_EQ(getEquationalCurveEdgeEndParam(1), 3.0);

    // Without a document the counts are int32.
    forgetCgmDocument();
    // The leading 2 is the kind. A polynomial adds a 4-byte degree, its coefficients and one
    // further double; a combination adds a 4-byte count, one double per coefficient, the constant
    // and then its terms. Sub-laws are stored whole, kind included, so the quotient is 2 + 22 + 2
    // = 26 bytes.
    const struct {
        const char* name;
        LawFixture law;
        int64_t bytes;
    } cases[] = {
        {"no content", bareLaw(6), 2},
        {"polynomial", polynomialLaw({1.5, -2}), 2 + 4 + 3 * 8},
        {"cosine", cosineLaw(1, 2, 3, 4), 2 + 4 * 8},
        {"arctangent", arctanLaw(1, 2, 3, 4, 5), 2 + 5 * 8},
        {"quotient", quotientLaw(polynomialLaw({1}), bareLaw(5)), 2 + (2 + 4 + 2 * 8) + 2},
        {"combination", linearCombinationLaw({2}, 1, {bareLaw(6)}), 2 + 4 + 2 * 8 + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CgmPayloadWriter out;
        // The 123 behind the tree is read back afterwards, which shows that the reader stopped
        // exactly at the end of the law.
        writeLawTree(out, c.law, false).float64(123);
        CC5CgmRecord record;
        record.data = out.bytes();
        CC5CgmPayload payload(record);
        CC5CgmLawTree tree;
        EXPECT_EQ(readLawTree(payload, tree), c.bytes);
        EXPECT_EQ(tree.kind, c.law.kind);
        EXPECT_EQ(payload.float64(), 123.0);
    }
}

TEST_F(CgmLawTrees, CountsAreInt32BeforeRelease11)
{
    // The law is 1 + 2 * 3 t^2, which at t = 2 gives 25. It holds a term count and a degree, so
    // both kinds of count are read.
    const LawFixture law = linearCombinationLaw({2}, 1, {polynomialLaw({0, 0, 3})});
    for (const char* tag : {"V5R10", "V5R11"}) {
        SCOPED_TRACE(tag);
        // The reader has to pick the same count width from the release tag. A wrong width would
        // shift every double that follows the count.
        const bool compactCounts = std::string(tag) == "V5R11";
        CgmStreamWriter writer;
        writer.newerLayout = false;
        writer.releaseTag = tag;
        CgmPayloadWriter curve = writer.payload();
        curve.refs({});
        writeEquationalCurveEdge(curve, 0, 1, law, law, compactCounts);
        writer.addRecord(155, 1, curve);
        loadCgmRecordTable(writer);
        double P[2] = {};
        ASSERT_EQ(evalEquationalCurveEdgeDerivs(0, 2, P, nullptr, nullptr), 0);
        EXPECT_EQ(P[0], 25.0);
        EXPECT_EQ(P[1], 25.0);
    }
}

TEST_F(CgmLawTrees, MalformedTreesLeaveTheRecordUndecoded)
{
    // Nesting to the bound decodes, one more level does not.
    const auto nested = [](int depth) {
        LawFixture law = polynomialLaw({2});
        // The polynomial is itself one level, so counting starts at 1 and the result has exactly
        // depth levels. Levels are added through the numerator, and dividing by 1 keeps the value
        // at 2.
        for (int k = 1; k < depth; ++k)
            law = quotientLaw(law, polynomialLaw({1}));
        return law;
    };
    loadLawCurve(nested(kMaxLawTreeDepth));
    ASSERT_NE(getCgmRecord(1)->decoded, nullptr);
    double f = 0;
    EXPECT_EQ(evalLawTree(getCgmDecodedForm<CC5CgmEquationalCurveEdgeForm>(1)->uLaw, 0, &f, nullptr, nullptr), 0);
    EXPECT_EQ(f, 2.0);
    loadLawCurve(nested(kMaxLawTreeDepth + 1));
    EXPECT_EQ(getCgmRecord(1)->decoded, nullptr);

    // These write the kind and its fields directly, with int32 counts to suit the V5R10 tag set
    // below. A degree of 2^28 would need 2^31 bytes of coefficients, more than a signed 32-bit
    // size can hold. In the "terms" case all 100000 coefficients are present, but the constant and
    // the sub-laws are not.
    const struct {
        const char* name;
        std::function<void(CgmPayloadWriter&)> write;
    } cases[] = {
        {"negative degree", [](CgmPayloadWriter& out) { out.int16(1).int32(-1).float64(0); }},
        {"degree beyond the payload", [](CgmPayloadWriter& out) { out.int16(1).int32(1 << 28).float64(0); }},
        {"terms beyond the payload",
         [](CgmPayloadWriter& out) { out.int16(4).int32(100000).float64s(std::vector<double>(100000, 1)); }},
        {"cut short", [](CgmPayloadWriter& out) { out.int16(2).float64s({1, 2}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CgmStreamWriter writer;
        writer.newerLayout = false;
        writer.releaseTag = "V5R10";
        CgmPayloadWriter curve = writer.payload();
        // Four doubles precede the laws, so c.write begins where the u law is read.
        curve.refs({}).float64s({0, 1, 0, 0});
        c.write(curve);
        writer.addRecord(155, 1, curve);
        loadCgmRecordTable(writer);
        EXPECT_EQ(getCgmRecord(0)->decoded, nullptr);
        EXPECT_EQ(evalEquationalCurveEdgeDerivs(0, 0, nullptr, nullptr, nullptr), kNullId);
        // A getter that returns a double reports failure with NaN, since it has no status to
        // return.
        EXPECT_TRUE(std::isnan(getEquationalCurveEdgeStartParam(0)));
    }
}

TEST_F(CgmLawTrees, WaveExtremaLieWhereTheWaveTurns)
{
    // A wave turns where its argument is a multiple of pi: for 2 t - 0.5 that gives 0.25 and (pi +
    // 0.5) / 2. Results ascend even when the frequency is negative, and a turn on a bound is left
    // out. A frequency of 1e9 over [0, 1] means some 3e8 turns, and the finder then reports 0
    // instead of a partial list. The polynomial t^3 - 3 t has slope 3 t^2 - 3, hence -1 and 1.
    const struct {
        const char* name;
        LawFixture law;
        double t0, t1;
        std::vector<double> expected;
    } cases[] = {
        {"cosine", cosineLaw(2, 0, 1, 0), 0, 7, {kPi, 2 * kPi}},
        {"cosine with a phase", cosineLaw(1, 0.5, 2, 0), 0, 2, {0.25, (kPi + 0.5) / 2}},
        {"falling frequency", cosineLaw(1, 0.5, -2, 0), -2, 1.5, {(kPi + 0.5) / -2, -0.25, (-kPi + 0.5) / -2}},
        {"arctangent", arctanLaw(1, 3, 1, 0.5, 0), 0, 6, {kPi - 0.5, 2 * kPi - 0.5}},
        {"far from the origin", cosineLaw(1, 0, 1, 0), 1e6 * kPi + 0.5, 1e6 * kPi + 4, {(1e6 + 1) * kPi}},
        {"bounds are excluded", cosineLaw(1, 0, 1, 0), 0, 2 * kPi, {kPi}},
        {"no frequency", cosineLaw(1, 0.5, 0, 0), 0, 7, {}},
        {"empty interval", cosineLaw(1, 0, 1, 0), 7, 0, {}},
        {"too many to list", cosineLaw(1, 0, 1e9, 0), 0, 1, {}},
        // One term that counts: its extrema; a polynomial: the roots of f'.
        {"one scaled term", linearCombinationLaw({3, 0}, 1, {cosineLaw(1, 0, 1, 0), polynomialLaw({0, 0, 1})}), 0, 7,
         {kPi, 2 * kPi}},
        {"polynomial", polynomialLaw({0, -3, 0, 1}), -2, 2, {-1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CC5CgmLawTree& law = loadLaw(c.law);
        // If results were appended and the list not cleared, the 42 would show up as the first
        // extremum.
        std::vector<double> extrema{42};
        ASSERT_EQ(findLawTreeExtrema(law, c.t0, c.t1, extrema), static_cast<int32_t>(c.expected.size()));
        // The tolerance grows with the parameter; near 1e6 pi it is about 0.003.
        for (size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_NEAR(extrema[k], c.expected[k], 1e-9 * (1 + std::fabs(c.expected[k])));
    }
}

TEST_F(CgmLawTrees, CosineRangeOverTwoTurns)
{
    const CC5CgmLawTree& law = loadLaw(cosineLaw(2, 0, 1, 0));
    double low = 0, high = 0;
    ASSERT_EQ(evalLawTreeRange(law, 0, 7, &low, &high), 0);
    EXPECT_DOUBLE_EQ(low, -2);
    EXPECT_DOUBLE_EQ(high, 2);
    // With more turns than the list holds the wave's whole range still comes out.
    const CC5CgmLawTree& fast = loadLaw(arctanLaw(2, 1, 1e9, 0, 1));
    ASSERT_EQ(evalLawTreeRange(fast, 0, 1, &low, &high), 0);
    EXPECT_DOUBLE_EQ(low, 1 - 2 * std::atan(1.0));
    EXPECT_DOUBLE_EQ(high, 1 + 2 * std::atan(1.0));
}

// Quotients and linear combinations of several terms turn where the whole law
// turns, not where their numerator or one of their terms does.
TEST_F(CgmLawTrees, RangesHoldEveryValueOfTheLaw)
{
    // The bump 1 / (1 + t^2) peaks at 1 for t = 0, while both ends give 0.5 and its constant
    // numerator has no turning point. The slope of 3 cos t + t^2 is 2 t - 3 sin t, which is zero
    // near t = 1.5, where neither term turns.
    const struct {
        const char* name;
        LawFixture law;
        double t0, t1;
    } cases[] = {
        {"bump over a constant", quotientLaw(polynomialLaw({1}), polynomialLaw({1, 0, 1})), -1, 1},
        {"wave plus parabola", linearCombinationLaw({3, 1}, 0, {cosineLaw(1, 0, 1, 0), polynomialLaw({0, 0, 1})}),
         0, 7},
        {"two waves", linearCombinationLaw({1, 0.5}, 0, {cosineLaw(1, 0, 3, 0), cosineLaw(1, -1, 5, 0)}), 0, 4},
        {"wave over a wave", quotientLaw(cosineLaw(1, 0, 2, 0.5), cosineLaw(0.5, 1, 1, 2)), -3, 5},
        {"polynomial", polynomialLaw({0, -3, 0, 1}), -2.5, 2},
        {"arctangent", arctanLaw(1, 3, 2, 0.5, 0), 0.1, 3},
        {"nested", linearCombinationLaw({1, -2}, 1,
                                        {quotientLaw(polynomialLaw({0, 1}), polynomialLaw({1, 0, 1})),
                                         arctanLaw(0.5, 2, 3, 0, 0)}),
         -4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CC5CgmLawTree& law = loadLaw(c.law);
        double low = NAN, high = NAN;
        ASSERT_EQ(evalLawTreeRange(law, c.t0, c.t1, &low, &high), 0);
        double sampledLow = INFINITY, sampledHigh = -INFINITY;
        // The widest interval is 8, so samples are at most 4e-4 apart and one lies within 2e-4 of
        // any turn. The value missed there is about half the second derivative times 4e-8, which
        // fits the 1e-6 allowed below.
        const int samples = 20000;
        for (int j = 0; j <= samples; ++j) {
            const double f = value(law, c.t0 + (c.t1 - c.t0) * j / samples);
            sampledLow = std::min(sampledLow, f);
            sampledHigh = std::max(sampledHigh, f);
        }
        // The range may fall short of a sample by rounding only.
        EXPECT_LE(low, sampledLow + 1e-12);
        EXPECT_GE(high, sampledHigh - 1e-12);
        // and no wider than the law goes
        EXPECT_NEAR(low, sampledLow, 1e-6);
        EXPECT_NEAR(high, sampledHigh, 1e-6);
        std::vector<double> extrema;
        findLawTreeExtrema(law, c.t0, c.t1, extrema);
        for (size_t k = 0; k < extrema.size(); ++k) {
            // Extrema lie strictly inside the interval, so a caller has to add the ends itself
            // when looking for a range. Strictly rising order also rules out duplicates.
            EXPECT_GT(extrema[k], c.t0);
            EXPECT_LT(extrema[k], c.t1);
            if (k > 0) {
                EXPECT_GT(extrema[k], extrema[k - 1]);
            }
            EXPECT_NEAR(slope(law, extrema[k]), 0, 1e-8);
        }
    }
}

TEST_F(CgmLawTrees, RangesOfFailingLawsFail)
{
    // These values are compared again after all four calls, so none of the failures may write to
    // the outputs.
    double low = 7, high = 7;
    // evalLawTree writes the constant 5 for a combination in which no term counts, but reports
    // failure, and the range follows the report.
    EXPECT_EQ(evalLawTreeRange(loadLaw(linearCombinationLaw({0}, 5, {polynomialLaw({1})})), 0, 1, &low, &high),
              kNullId);
    EXPECT_EQ(evalLawTreeRange(loadLaw(quotientLaw(polynomialLaw({1}), bareLaw(6))), 0, 1, &low, &high), kNullId);
    EXPECT_EQ(evalLawTreeRange(loadLaw(bareLaw(6)), 0, 1, &low, &high), kNullId);
    // A sum of waves with more turns than can be listed cannot be bounded.
    const LawFixture fast = linearCombinationLaw({1, 1}, 0, {cosineLaw(1, 0, 1e9, 0), cosineLaw(1, 0, 1, 0)});
    EXPECT_EQ(evalLawTreeRange(loadLaw(fast), 0, 1, &low, &high), kNullId);
    EXPECT_EQ(low, 7.0);
    EXPECT_EQ(high, 7.0);
}

TEST_F(CgmLawTrees, LawCurveInTheParameterPlane)
{
    // The curve is u = 2 cos t + 1 and v = t + t^2. At pi / 2 the first derivatives are -2 and 1 +
    // pi, and the second ones 0 and 2.
    loadLawCurve(cosineLaw(2, 0, 1, 1), polynomialLaw({0, 1, 1}), 0, 7);
    double P[2] = {}, D1[2] = {}, D2[2] = {};
    ASSERT_EQ(evalEquationalCurveEdgeDerivs(1, kPi / 2, P, D1, D2), 0);
    // The cosine of the rounded pi / 2 is not exactly 0, so the near-zero terms get an absolute
    // tolerance.
    EXPECT_NEAR(P[0], 1, 1e-15);
    EXPECT_DOUBLE_EQ(P[1], kPi / 2 + kPi * kPi / 4);
    EXPECT_DOUBLE_EQ(D1[0], -2);
    EXPECT_DOUBLE_EQ(D1[1], 1 + kPi);
    EXPECT_NEAR(D2[0], 0, 1e-15);
    EXPECT_EQ(D2[1], 2.0);
    double umin = 0, umax = 0, vmin = 0, vmax = 0;
    // Here v turns only at -0.5, outside the interval, so its bounds are the end values 0 and 7 +
    // 49 = 56.
    ASSERT_EQ(evalEquationalCurveEdgeUVBox(1, 0, 7, &umin, &umax, &vmin, &vmax), 0);
    EXPECT_DOUBLE_EQ(umin, -1);
    EXPECT_DOUBLE_EQ(umax, 3);
    EXPECT_EQ(vmin, 0.0);
    EXPECT_EQ(vmax, 56.0);

    // A failing u law leaves v alone.
    loadLawCurve(bareLaw(6), polynomialLaw({3}));
    // The 9 is a marker: u is evaluated first, and its failure ends the call before v is written.
    P[1] = 9;
    EXPECT_EQ(evalEquationalCurveEdgeDerivs(1, 0, P, nullptr, nullptr), kNullId);
    EXPECT_EQ(P[1], 9.0);
    EXPECT_EQ(evalEquationalCurveEdgeUVBox(1, 0, 1, &umin, &umax, &vmin, &vmax), kNullId);
    loadLawCurve(polynomialLaw({3}), bareLaw(6));
    EXPECT_EQ(evalEquationalCurveEdgeDerivs(1, 0, P, nullptr, nullptr), kNullId);
    // With the laws swapped, u has already been written when v fails, so callers have to check the
    // result before using P.
    EXPECT_EQ(P[0], 3.0);
    // Not a law curve.
    EXPECT_EQ(evalEquationalCurveEdgeDerivs(0, 0, P, nullptr, nullptr), kNullId);
    EXPECT_TRUE(std::isnan(getEquationalCurveEdgeEndParam(0)));
}

}  // namespace
