/*
 * Writes a small table of geometry records, creates reader curves from it by index, and passes
 * them to the static builders of the translator. The neutral curves that come back are sampled at
 * the reader's own parameters and compared with the reader's points. The loaded table is shared
 * state that the curve factory reads without being handed it, so a fixture test has to write and
 * load the records before it creates a curve. The last two tests, on conics and on small helper
 * functions, need no records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/model/b_spline_curve.h"
#include "host/model/bounded_curves.h"
#include "host/model/conics.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_values.h"
#include "tests/support/cgm_geometry_payloads.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/translator_session.h"
#include "translator/adapters/c5k_curve.h"

// Reader curves of the exact kinds through the curve builder, over records
// written by the fixture writers.
namespace {

using cv5test::CgmPayloadWriter;
using cv5test::CgmStreamWriter;
using oxTranslatorCATIA5::C5K_Curve;

// Drops the loaded record table after each test, so that one test's records are not still in place
// when the next one starts.
class CurveBuilder : public ::testing::Test {
 protected:
  void TearDown() override { cv5test::forgetCgmDocument(); }
};

// Payload of a record that refers to no other record: an empty reference list followed by the
// numbers.
CgmPayloadWriter doubles(const std::vector<double>& values) { return CgmPayloadWriter().refs({}).float64s(values); }

// Takes the zero-based index of a record in the loaded table. The factory is local, so the curve
// is used after its factory is gone. The result can be null, and the tests assert on it where a
// null would blur what they check.
std::unique_ptr<CC5GeomCurve> curveOf(int code, int record) {
  CC5GeomFactory factory;
  return factory.createCurve(code, record, nullptr);
}

// Zero-based record indexes, in the order writeRecords adds them. The writer is given the value
// plus one: kPlane is index 9 for curveOf and 10 both as a record's own number and in a reference
// to it. A new record has to go into the same place in both lists.
enum Record : int {
  kLine,
  kPointLine,
  kFullCircle,
  kHalfCircle,
  kEllipse,
  kPolynomial,
  kPointPolynomial,
  kBSpline,
  kRationalBSpline,
  kPlane,
  kPlaneLine,
};

// Four breakpoints give three spans. Each inner list holds one coordinate, with one entry per
// breakpoint, so the curve passes through (4, 2, 1) at parameter 2.5. Degree 5 fits the data:
// value, first and second derivative at both ends of a span make six conditions. The arguments
// change just the range, not the shape.
cv5test::PolynomialCurveFixture polynomial(double start, double end) {
  cv5test::PolynomialCurveFixture p;
  p.degree = 5;
  p.breakpoints = {0, 1, 2.5, 3};
  p.values = {{0, 1, 4, 5}, {1, 0, 2, 2}, {0, 0, 1, 3}};
  p.firstDerivatives = {{0.5, 0.5, 1, 1}, {-1, 1, 0, 0.5}, {0, 0.5, 2, 1}};
  p.secondDerivatives = {{0, 1, 0, -1}, {0.5, 0, 0, 1}, {0, 0, 1, 0}};
  p.start = start;
  p.end = end;
  return p;
}

void writeRecords(CgmStreamWriter& writer) {
  // Origin (1, 2, 3), direction x at speed 2, range [0, 1]; then one of a
  // single parameter value.
  writer.addRecord(100, kLine + 1, doubles({1, 2, 3, 1, 0, 0, 2, 0, 1}));
  writer.addRecord(100, kPointLine + 1, doubles({1, 2, 3, 1, 0, 0, 2, 0.5, 0.5}));
  // Radius 2 over its whole turn, and radius 1 in a tilted plane over half of it.
  writer.addRecord(101, kFullCircle + 1, doubles({0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 4 * kGeomPi, 1}));
  // The range is a length along the arc, not an angle. Radius 2 needs 2 * 2 pi = 4 pi for its
  // whole turn, while at radius 1 an end of pi is half a turn.
  writer.addRecord(101, kHalfCircle + 1, doubles({1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 0, kGeomPi, 1}));
  writer.addRecord(102, kEllipse + 1, doubles({1, 1, 0, 1, 0, 0, 0, 1, 0, 3, 4, 0, 10, 1}));
  writer.addRecord(120, kPolynomial + 1, cv5test::polynomialCurvePayload(polynomial(0, 3)));
  writer.addRecord(120, kPointPolynomial + 1, cv5test::polynomialCurvePayload(polynomial(1, 1)));
  cv5test::BSplineCurveFixture bspline;
  // Degree 2, distinct knots and their multiplicities. The multiplicities add up to 7, which must
  // equal the number of poles plus the degree plus one: 4 + 2 + 1.
  bspline.knots = {2, {0, 0.5, 1}, {3, 1, 3}};
  bspline.poles = {0, 0, 0, 1, 1, 0, 2, 1, 0, 3, 0, 0};
  writer.addRecord(130, kBSpline + 1, cv5test::bsplineCurvePayload(bspline));
  // The fixture is reused after the plain record has been written, so the two B-spline records
  // differ in their weights alone.
  bspline.weights = {1, 2, 1, 1};
  writer.addRecord(130, kRationalBSpline + 1, cv5test::bsplineCurvePayload(bspline));
  writer.addRecord(200, kPlane + 1, doubles({0, 0, 5, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0}));
  // Refers to the plane by its record number, hence the plus one here too.
  writer.addRecord(150, kPlaneLine + 1,
                   writer.payload().refs({kPlane + 1}).float64s({0, 0}).int32(0).int32(0).float64s({1, 1, 0, 2, 1}));
}

// The largest distance between the neutral curve and the reader's point,
// relative to 1 + |P|, at 11 parameters over [t0, t1].
double worstDeviation(CC5GeomCurve& reader, const oxModelDefn::curve& neutral, double t0, double t1) {
  double worst = 0;
  for (int i = 0; i <= 10; ++i) {
    const double t = t0 + (t1 - t0) * i / 10.0;
    double P[3];
    oxLinear::Point Q;
    // A failed evaluation on either side becomes an infinite deviation, which no tolerance
    // accepts, so callers need no separate check.
    if (reader.evalPoint(t, P, nullptr, nullptr) != 1 || !neutral.evalPoint(t, Q)) return INFINITY;
    const oxLinear::Point R(P);
    // The scale lets the allowed distance grow with the coordinates: for a point 9 away from the
    // origin, a bound of 1e-9 admits a distance just under 1e-8. Adding 1 keeps the division
    // defined at the origin.
    worst = std::fmax(worst, oxLinear::distance(Q, R) / (1 + std::sqrt(P[0] * P[0] + P[1] * P[1] + P[2] * P[2])));
  }
  return worst;
}

// Converts each record twice, with and without trimming. The first must give a trimmed curve over
// the reader's range, the second the bare basis curve, and both must follow the reader at its own
// parameters.
TEST_F(CurveBuilder, ExactCurvesKeepTheReadersParameterTrimmedOrNot) {
  CgmStreamWriter writer;
  writeRecords(writer);
  cv5test::loadCgmRecordTable(writer);
  const struct {
    int code, record;
    const char* basisKind;
  } cases[] = {
      {100, kLine, "line"},
      {101, kFullCircle, "reparametrised"},
      {101, kHalfCircle, "reparametrised"},
      {102, kEllipse, "reparametrised"},
      {120, kPolynomial, "b_spline"},
      {130, kBSpline, "b_spline"},
      {130, kRationalBSpline, "b_spline"},
  };
  // The trace names the code and the record, since the assertions in the loop are shared by all
  // the cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " record " + std::to_string(c.record));
    auto reader = curveOf(c.code, c.record);
    ASSERT_TRUE(reader);
    const double t0 = reader->getStartParam(), t1 = reader->getEndParam();
    auto trimmed = C5K_Curve::convertCurveGeometry(reader.get(), true).dynamicCast<oxModelDefn::trimmed_curve>();
    ASSERT_TRUE(trimmed);
    // No bounded parent: the curve's own range, forwards.
    EXPECT_EQ(trimmed->getStartParam(), t0);
    // The start must match bit for bit; the end is allowed a rounding difference of up to four
    // units in the last place.
    EXPECT_DOUBLE_EQ(trimmed->getEndParam(), t1);
    EXPECT_TRUE(trimmed->getSense());
    EXPECT_LT(worstDeviation(*reader, *trimmed, t0, t1), 1e-9);

    auto basis = C5K_Curve::convertCurveGeometry(reader.get(), false);
    ASSERT_TRUE(basis);
    EXPECT_FALSE(basis.dynamicCast<oxModelDefn::trimmed_curve>());
    const std::string kind = c.basisKind;
    // A cast to another kind gives null, so the test is whether the one expected cast succeeds.
    // Any text other than the first two names is checked as a B-spline.
    const bool rightKind = kind == "line"             ? bool(basis.dynamicCast<oxModelDefn::line>())
                           : kind == "reparametrised" ? bool(basis.dynamicCast<oxModelDefn::reparametrised_curve>())
                                                      : bool(basis.dynamicCast<oxModelDefn::b_spline_curve>());
    EXPECT_TRUE(rightKind) << kind;
    EXPECT_LT(worstDeviation(*reader, *basis, t0, t1), 1e-9);
  }
}

// Checks the splines through their own builders, untrimmed, so that the B-spline can be inspected
// directly.
TEST_F(CurveBuilder, SplinesCarryTheReadersDataExactly) {
  CgmStreamWriter writer;
  writeRecords(writer);
  cv5test::loadCgmRecordTable(writer);

  // Three spans: four boundaries, each interpolated with its derivatives.
  auto reader = curveOf(120, kPolynomial);
  auto hermite = C5K_Curve::buildPolynomialCurve(reader.get(), false).dynamicCast<oxModelDefn::b_spline_curve>();
  ASSERT_TRUE(hermite);
  EXPECT_EQ(hermite->getSpans(), 3);
  // These are the breakpoints of the fixture, where the Hermite data is given. Position and first
  // derivative are both compared with the reader, the derivative under the looser bound.
  for (double t : {0.0, 1.0, 2.5, 3.0}) {
    double P[3], D1[3];
    ASSERT_EQ(reader->evalPoint(t, P, D1, nullptr), 1);
    oxLinear::Point Q;
    oxLinear::Vector D;
    ASSERT_TRUE(hermite->evalPoint(t, Q, &D));
    EXPECT_NEAR(oxLinear::distance(Q, oxLinear::Point(P)), 0, 1e-12) << t;
    EXPECT_NEAR((D - oxLinear::Vector(D1)).length(), 0, 1e-9) << t;
  }

  // Knots go over entry by entry; the weights make the second one rational.
  auto plain = C5K_Curve::buildBSplineCurve(curveOf(130, kBSpline).get(), false)
                   .dynamicCast<oxModelDefn::b_spline_curve>();
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->getDegree(), 2);
  // The twelve pole numbers of the fixture are four points of three coordinates.
  EXPECT_EQ(plain->getControlPoints().size(), 4u);
  EXPECT_FALSE(plain->isRational());
  // The reader curve is a temporary that is destroyed at the end of this statement, so the checks
  // below use the converted curve without its source.
  auto rational = C5K_Curve::buildBSplineCurve(curveOf(130, kRationalBSpline).get(), false)
                      .dynamicCast<oxModelDefn::b_spline_curve>();
  ASSERT_TRUE(rational);
  EXPECT_TRUE(rational->isRational());
  // Index 1 holds the one weight that differs from 1, so a shifted or defaulted list would show
  // here.
  EXPECT_EQ(rational->getWeights()[1], 2.0);
}

// Both calls ask for trimming on a range whose ends coincide, [0.5, 0.5] for the line and [1, 1]
// for the polynomial. The line still comes back trimmed, but the spline comes back as the bare
// B-spline, so a caller cannot count on a trimmed curve just because it asked for one.
TEST_F(CurveBuilder, ARangeOfOneValueTrimsExactCurvesButLeavesSplinesWhole) {
  CgmStreamWriter writer;
  writeRecords(writer);
  cv5test::loadCgmRecordTable(writer);
  auto line = C5K_Curve::convertCurveGeometry(curveOf(100, kPointLine).get(), true);
  EXPECT_TRUE(line.dynamicCast<oxModelDefn::trimmed_curve>());
  auto spline = C5K_Curve::convertCurveGeometry(curveOf(120, kPointPolynomial).get(), true);
  ASSERT_TRUE(spline);
  EXPECT_TRUE(spline.dynamicCast<oxModelDefn::b_spline_curve>());
}

TEST_F(CurveBuilder, CurvesWithoutABuilderHereGiveNull) {
  CgmStreamWriter writer;
  writeRecords(writer);
  cv5test::loadCgmRecordTable(writer);
  EXPECT_FALSE(C5K_Curve::convertCurveGeometry(nullptr, true));
  // A curve of a parameter plane goes to the edge builders, not the curve ones.
  auto planeLine = curveOf(150, kPlaneLine);
  // Makes sure the reader did create the curve, so that the null below is the builder's answer and
  // not the result of a missing record.
  ASSERT_TRUE(planeLine);
  EXPECT_FALSE(C5K_Curve::buildLine(planeLine.get(), true));
  // A builder refuses a curve of another kind.
  EXPECT_FALSE(C5K_Curve::buildLine(curveOf(101, kFullCircle).get(), true));
  EXPECT_FALSE(C5K_Curve::buildBSplineCurve(curveOf(120, kPolynomial).get(), true));
}

// A conic over a domain other than the full turn.
class QuarterCircle : public oxModelDefn::circle {
 public:
  QuarterCircle() : circle(oxModelDefn::create_axis2_placement_3d_at_origin(), 1.0) {}
  // The bounds are in degrees; the test below expects 90 to come out as pi / 2 radians.
  void getParametricDomain(oxModelDefn::parametric_domain& domain) const override { domain.set(0, 90, false); }
};

// The numbers passed after the conic are the start and end angles in radians, then whether to
// trim, then the sense. Without trimming the result is the reparametrised conic itself, whose
// mapping can be read back.
TEST(ConicReparametrisation, DegreesBecomeRadiansAndTheSensePicksTheWayRound) {
  ox::Reference<oxModelDefn::conic> full = new oxModelDefn::circle(oxModelDefn::create_axis2_placement_3d_at_origin(), 2);
  auto rc = C5K_Curve::reparametriseConic(full, 0, 0, false, true).dynamicCast<oxModelDefn::reparametrised_curve>();
  ASSERT_TRUE(rc);
  double d0, d1, r0, r1;
  rc->getMapping(d0, d1, r0, r1);
  EXPECT_EQ(d1, 360.0);
  EXPECT_EQ(r1, 6.283185307179586);
  auto quarter = C5K_Curve::reparametriseConic(new QuarterCircle, 0, 0, false, true)
                     .dynamicCast<oxModelDefn::reparametrised_curve>();
  ASSERT_TRUE(quarter);
  quarter->getMapping(d0, d1, r0, r1);
  // The upper bound follows the conic's own domain; a mapping that assumed a full turn would give
  // 2 pi here.
  EXPECT_EQ(r1, oxLinear::toRadians(90.0));

  // From angle 0 to pi/2 forwards, or backwards through the third quadrant.
  const struct {
    bool sense;
    // Both ways end at the same point of the circle, so the middle tells them apart. Forwards it
    // lies at pi / 4, with y = 2 sin(pi / 4), about 1.414. Backwards the end is pi / 2 - 2 pi = -3
    // pi / 2, the middle is -3 pi / 4, and y is about -1.414.
    double end, midY;
  } ways[] = {{true, kGeomPi / 2, 2 * std::sin(kGeomPi / 4)}, {false, kGeomPi / 2 - 2 * kGeomPi, -2 * std::sin(kGeomPi / 4)}};
  for (const auto& w : ways) {
    auto piece = C5K_Curve::reparametriseConic(full, 0, kGeomPi / 2, true, w.sense)
                     .dynamicCast<oxModelDefn::trimmed_curve>();
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->getSense(), w.sense);
    EXPECT_NEAR(piece->getEndParam(), w.end, 1e-12);
    oxLinear::Point mid;
    ASSERT_TRUE(piece->evalPoint((piece->getStartParam() + piece->getEndParam()) / 2, mid));
    EXPECT_NEAR(mid.y, w.midY, 1e-12);
  }
}

TEST(CurveBuilderHelpers, NamesRangesAndCodes) {
  using namespace oxTranslatorCATIA5;
  const struct {
    int code;
    const char* name;
    bool boundedCurve;
  } codes[] = {{100, "Line", true},          {101, "Circular Arc", true},     {102, "Elliptical Arc", true},
               {105, "Spiral Curve", true},  {110, "Procedural Curve", true}, {120, "Polynomial Curve", true},
               {130, "BSpline Curve", true}, {150, "Unknown", false},         {170, "Unknown", false}};
  for (const auto& c : codes) {
    EXPECT_STREQ(curveTypeName(c.code), c.name);
    // The entity type is the curve code plus 1000: 1100 is accepted for a line, while the bare 100
    // is refused. Codes 150 and 170 are refused in both forms.
    EXPECT_EQ(isCurveEntityType(1000 + c.code), c.boundedCurve) << c.code;
    EXPECT_FALSE(isCurveEntityType(c.code));
  }
  EXPECT_TRUE(isNear(1.0, 1.0 + 1e-10, 1e-9));
  // In double arithmetic 1.1 - 1.0 comes out slightly above 0.1, so this pair lies outside the
  // tolerance.
  EXPECT_FALSE(isNear(1.0, 1.1, 0.1));
  const oxLinear::Range1d range(1, 2);
  // A value outside the range moves to the nearer bound; one inside comes back unchanged.
  EXPECT_EQ(clampToRange(0.5, range), 1.0);
  EXPECT_EQ(clampToRange(2.5, range), 2.0);
  EXPECT_EQ(clampToRange(1.5, range), 1.5);
}

}  // namespace
