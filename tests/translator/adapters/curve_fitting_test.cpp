/*
 * Runs spirals and procedural curves, which are approximated by a B-spline instead of being
 * converted exactly, through the translator and checks the fit, its output and its reuse. The
 * fixture loads the records and holds a translator session, whose importer keeps finished fits by
 * the id of the reader curve. The evaluator that presents a reader curve to the fitting is tested
 * apart, on a small hand-written curve that needs neither records nor session.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "host/model/b_spline_curve.h"
#include "host/model/bounded_curves.h"
#include "host/model/parametric_domain.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_values.h"
#include "tests/support/cgm_procedural_record_writer.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/output_capture.h"
#include "tests/support/translator_session.h"
#include "translator/adapters/c5k_curve.h"

// Spirals and procedural curves fitted through the curve evaluator, over
// records written by the fixture writers.
namespace {

using cv5test::CgmStreamWriter;
using oxTranslatorCATIA5::C5K_Curve;
using oxTranslatorCATIA5::C5K_CurveEvaluator;

// Record numbers counted from one, in the order writeRecords adds them. They serve as they stand
// for references between records; the curve factory needs the zero-based index from indexOf, so
// kSpiral, 4, is found at index 3.
enum Tag : int32_t {
  kRadii = 1,
  kEmpty,
  kAngles,
  kSpiral,
  kZeroAngles,
  kFlatSpiral,
  kCircle,
  kOffsetCircle,
  kBasisless,
};

int32_t indexOf(int32_t tag) { return tag - 1; }

void writeRecords(CgmStreamWriter& writer) {
  writer.addRecord(301, kRadii, writeValueTriple(writer.payload().refs({}), 1, 2));
  writer.addRecord(300, kEmpty, writer.payload().refs({}).int32(0).float64s({0, 0}).int32(0).float64s({0, 0}));
  writer.addRecord(301, kAngles, writeValueTriple(writer.payload().refs({}), 0, 2 * kGeomPi));
  cv5test::SpiralFixture frame;
  frame.start = 0;
  frame.end = 4;
  writer.addRecord(105, kSpiral, writeSpiralCurve(writer.payload().refs({kRadii, kEmpty, kAngles}), frame));
  // Equal values give an interval of no width, where kAngles runs from 0 to 2 pi. The spiral that
  // refers to it is the one whose evaluation is expected to fail.
  writer.addRecord(301, kZeroAngles, writeValueTriple(writer.payload().refs({}), 1, 1));
  writer.addRecord(105, kFlatSpiral, writeSpiralCurve(writer.payload().refs({kRadii, kEmpty, kZeroAngles}), frame));
  // A circle of radius 2 over its whole turn, offset by 0.5 across z.
  writer.addRecord(101, kCircle, writer.payload().refs({}).float64s({0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 4 * kGeomPi, 1}));
  writer.addRecord(110, kOffsetCircle,
                   writeProceduralCurve(writer.payload().refs({kCircle}), {1, 0.5, {0, 0, 1}, {}, {}}));
  // Has no reference, and so no basis curve to offset. The reader still creates the curve; the
  // failure is expected when it is evaluated.
  writer.addRecord(110, kBasisless, writeProceduralCurve(writer.payload().refs({}), {1, 1, {0, 0, 1}, {}, {}}));
}

class CurveFitting : public ::testing::Test {
 protected:
  void SetUp() override {
    CgmStreamWriter writer;
    writeRecords(writer);
    cv5test::loadCgmRecordTable(writer);
  }
  void TearDown() override { cv5test::forgetCgmDocument(); }

  static std::unique_ptr<CC5GeomCurve> curveOf(int code, int32_t tag) {
    CC5GeomFactory factory;
    auto curve = factory.createCurve(code, indexOf(tag), nullptr);
    // The expected messages contain this name, so it has to match the text in the tests below.
    if (curve) curve->setName("Curve.3");
    return curve;
  }
  // As a member it exists before SetUp runs and outlives TearDown. GoogleTest builds a new fixture
  // object per test, so a test starts with its own session.
  cv5test::TranslatorSession session;
};

TEST_F(CurveFitting, SpiralsAndProceduralCurvesAreFittedWithinTheTolerance) {
  for (const auto& [code, tag] : {std::pair{105, kSpiral}, std::pair{110, kOffsetCircle}}) {
    SCOPED_TRACE(code);
    auto reader = curveOf(code, tag);
    ASSERT_TRUE(reader);
    cv5test::OutputCapture capture(1);
    auto fitted = C5K_Curve::convertCurveGeometry(reader.get(), true).dynamicCast<oxModelDefn::trimmed_curve>();
    ASSERT_TRUE(fitted);
    // Searching backwards from position 0 can match at the start alone, so this is a test for a
    // prefix. The text after "in " is the time taken, which varies and is left out.
    EXPECT_EQ(capture.text().rfind(std::string("Fit curve Curve.3 (type: ") +
                                       oxTranslatorCATIA5::curveTypeName(code) + ") in ",
                                   0),
              0u)
        << capture.text();
    ASSERT_TRUE(fitted->getBasisCurve().dynamicCast<oxModelDefn::b_spline_curve>());
    const double t0 = reader->getStartParam(), t1 = reader->getEndParam();
    EXPECT_EQ(fitted->getStartParam(), t0);
    EXPECT_EQ(fitted->getEndParam(), t1);
    // 10 points between each pair of 64 samples over the range.
    double worst = 0;
    for (int i = 0; i <= 640; ++i) {
      const double t = t0 + (t1 - t0) * i / 640.0;
      double P[3];
      oxLinear::Point Q;
      ASSERT_EQ(reader->evalPoint(t, P, nullptr, nullptr), 1);
      ASSERT_TRUE(fitted->evalPoint(t, Q));
      worst = std::fmax(worst, oxLinear::distance(Q, oxLinear::Point(P)));
    }
    // An absolute distance, unlike the relative bounds used for exact curves. Sampling between the
    // 64 divisions catches a fit that is good at its samples but strays in between.
    EXPECT_LE(worst, 0.01);
  }
}

// The fit is stored as the bare B-spline under the curve's id, so later requests can share it
// whether or not they want a trim.
TEST_F(CurveFitting, ARecordIsFittedOnceAndKeptUntrimmed) {
  auto spiral = curveOf(105, kSpiral);
  cv5test::OutputCapture capture(1);
  auto first = C5K_Curve::fitCurveGeometry(spiral.get(), true, 0.01).dynamicCast<oxModelDefn::trimmed_curve>();
  ASSERT_TRUE(first);
  const std::string firstFit = capture.text();
  auto kept = C5K_Curve::getProcessedCurve(oxTranslatorCATIA5::catia5Import::getImporter(), spiral->getId());
  ASSERT_TRUE(kept.dynamicCast<oxModelDefn::b_spline_curve>()) << "the fit is kept without its trim";
  EXPECT_EQ(kept.get(), first->getBasisCurve().get());

  auto again = C5K_Curve::fitCurveGeometry(spiral.get(), true, 0.01).dynamicCast<oxModelDefn::trimmed_curve>();
  ASSERT_TRUE(again);
  // A second fit would have written another line, so unchanged output shows that the stored curve
  // was used.
  EXPECT_EQ(capture.text(), firstFit) << "no second fit";
  EXPECT_EQ(again->getBasisCurve().get(), kept.get());
  // The trimmed curve is made anew per call around the shared basis; without trimming, the stored
  // curve itself is returned.
  EXPECT_NE(again.get(), first.get());
  EXPECT_EQ(C5K_Curve::fitCurveGeometry(spiral.get(), false, 0.01).get(), kept.get());
}

// Both curves can be created but not evaluated. The conversion must return null, write the timing
// line first and the failure message after it, and leave nothing stored under the curve's id.
TEST_F(CurveFitting, FailedFitsWriteTheirTimeAndFailure) {
  const struct {
    int code;
    int32_t tag;
    const char* afterFit;
    const char* message;
  } cases[] = {
      {105, kFlatSpiral, "Spiral Curve", "Could not evaluate Curve Curve.3.\n"},
      {110, kBasisless, "Procedural Curve", "Could not evaluate Curve Curve.3.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    auto reader = curveOf(c.code, c.tag);
    ASSERT_TRUE(reader);
    cv5test::OutputCapture capture(1);
    EXPECT_FALSE(C5K_Curve::convertCurveGeometry(reader.get(), true));
    const std::string text = capture.text();
    const std::string fitLine = std::string("Fit curve Curve.3 (type: ") + c.afterFit + ") in ";
    EXPECT_EQ(text.rfind(fitLine, 0), 0u) << text;
    // Splits the output after the timing line, because the time in it cannot be predicted. The
    // rest must equal the message exactly, which also rules out further output.
    const size_t lineEnd = text.find('\n');
    ASSERT_NE(lineEnd, std::string::npos);
    EXPECT_EQ(text.substr(lineEnd + 1), c.message);
    EXPECT_FALSE(C5K_Curve::getProcessedCurve(oxTranslatorCATIA5::catia5Import::getImporter(), reader->getId()))
        << "nothing is remembered for a failed fit";
  }
}

// A curve whose closure flags and evaluation the test gives.
class GivenCurve : public CC5GeomCurve {
 public:
  GivenCurve(int closed, int periodic, int status) : CC5GeomCurve(7, nullptr), closed_(closed), periodic_(periodic), status_(status) {}
  int getType() const override { return 105; }
  // Fills whichever outputs are not null and then returns the given status, even when that stands
  // for failure. The numbers look valid either way, so the evaluator has to go by the status. The
  // first derivative (0, 3, 4) has length 5, which makes its unit vector easy to check.
  int evalPoint(double t, double P[3], double D1[3], double D2[3]) override {
    const double p[3] = {t, 2 * t, 3}, d1[3] = {0, 3, 4}, d2[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
      if (P) P[i] = p[i];
      if (D1) D1[i] = d1[i];
      if (D2) D2[i] = d2[i];
    }
    return status_;
  }
  double getStartParam() override { return -1; }
  double getEndParam() override { return 2.5; }
  int isClosed() override { return closed_; }
  int isPeriodic() override { return periodic_; }

 private:
  int closed_, periodic_, status_;
};

TEST(CurveEvaluator, PresentsTheReaderCurveWithUnitDerivatives) {
  const struct {
    // The closure is 0 for an open curve, 1 for a closed one and 2 for a periodic one; periodic
    // wins when both flags are set.
    int closed, periodic, closure;
  } flags[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 2}, {1, 1, 2}};
  for (const auto& f : flags) {
    GivenCurve curve(f.closed, f.periodic, 1);
    EXPECT_EQ(C5K_CurveEvaluator(&curve).closure(), f.closure) << f.closed << f.periodic;
  }
  GivenCurve curve(0, 0, 1);
  C5K_CurveEvaluator evaluator(&curve);
  EXPECT_EQ(evaluator.dimension(), 3);
  oxModelDefn::parametric_domain domain;
  evaluator.domain(domain);
  EXPECT_EQ(domain.getLow(), -1.0);
  EXPECT_EQ(domain.getHigh(), 2.5);
  EXPECT_FALSE(domain.isPeriodic());
  double P[3], D1[3], D2[3];
  ASSERT_TRUE(evaluator.evaluate(1.5, P, D1, D2));
  EXPECT_EQ(P[1], 3.0);
  // The derivative is divided by its length: 3 / 5 = 0.6 and 4 / 5 = 0.8. The point is passed on
  // unscaled, with y = 2 * 1.5 = 3.
  EXPECT_EQ(D1[1], 0.6);
  EXPECT_EQ(D1[2], 0.8);
  // Dividing by the length would give NaN here, so a zero derivative must be left as it is.
  EXPECT_EQ(oxLinear::Vector(D2).length(), 0.0) << "a zero vector stays zero";
  // Status 1 counts as success in the checks above; both of these must be reported as failure
  // although the curve filled the outputs.
  for (int status : {0, kNullId}) {
    GivenCurve failing(0, 0, status);
    EXPECT_FALSE(C5K_CurveEvaluator(&failing).evaluate(1.5, P, D1, D2));
  }
}

}  // namespace
