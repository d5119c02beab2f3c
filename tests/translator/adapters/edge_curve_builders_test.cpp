/*
 * Converts reader curves with C5K_Curve::convertCurveGeometry() and checks which form comes back:
 * a fitted spline in space, or an exact curve in the parameter plane of the supporting surface.
 * Most tests switch fitting off through a static flag to force the exact form, then sample the
 * result and the reader's curve at equal fractions of their ranges and compare the points. Others
 * check when a successful fit is passed over for the exact form, that supports are shared, and
 * that damaged ends fall back to the curve's own range. Input is written as records, loaded into
 * the global table and forgotten again after use, and the flag has to be cleared likewise.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "host/model/b_spline_curve.h"
#include "host/model/bounded_curves.h"
#include "host/model/conics.h"
#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_loop_entity.h"
#include "reader/entities/c5_geom_values.h"
#include "tests/support/cgm_geometry_payloads.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/cgm_topology_record_writer.h"
#include "tests/support/output_capture.h"
#include "tests/support/translator_session.h"
#include "translator/adapters/c5k_curve.h"
#include "translator/adapters/c5k_edge.h"
#include "translator/adapters/c5k_surface.h"

// Edge curves built exactly in their support's parameter plane when fitting
// fails, compared in space with the reader's own points.
namespace {

using cv5test::CgmPayloadWriter;
using cv5test::CgmStreamWriter;
using oxTranslatorCATIA5::C5K_Curve;
using oxTranslatorCATIA5::C5K_Edge;

// Record 0 is a plane no edge uses: the importer keeps nothing under index 0.
constexpr int32_t kPlaneTag = 2;        // origin (1, 2, 3), axes x and y
constexpr int32_t kScaledPlaneTag = 3;  // the same with u scale 2 and v scale 3

// Puts the support and the (u, v) point first, then two integer words set to 1, then the values of
// the curve kind. Lines are written out by hand in this file because their two words are 0.
CgmPayloadWriter onSupport(int32_t support, double u, double v, const std::vector<double>& rest) {
  return CgmPayloadWriter().refs({support}).float64(u).float64(v).int32(1).int32(1).float64s(rest);
}

// For the parabolas and hyperbolas, whose records have no integer words between the support and
// the values.
CgmPayloadWriter doublesOn(int32_t support, const std::vector<double>& values) {
  return CgmPayloadWriter().refs({support}).float64s(values);
}

// Tests pick entries of the table below by position, for example kEdges[1] for the circle, so new
// entries belong at its end.
struct EdgeCase {
  const char* what;
  int code;
  int32_t tag;
};

// Records 4.. in tag order; a record's index is its tag minus one.
const EdgeCase kEdges[] = {
    {"line on the scaled plane", 150, 4},
    {"circle", 151, 5},
    {"turned ellipse", 152, 6},
    {"parabola, Y right of X", 153, 7},
    {"hyperbola, Y left of X", 154, 8},
    {"polynomial", 160, 9},
    {"B-spline", 170, 10},
    {"parabola, Y left of X", 153, 11},
    {"hyperbola, Y right of X", 154, 12},
};

void writeRecords() {
  CgmStreamWriter writer;
  // Values run origin, x axis, y axis, then the two parameter scales. On the scaled plane the
  // parameter point (1, 1) therefore need not lie one unit from the origin along each axis, which
  // exposes a conversion that ignores the scales.
  const auto plane = [](double uScale, double vScale) {
    return CgmPayloadWriter().refs({}).float64s({1, 2, 3, 1, 0, 0, 0, 1, 0, uScale, vScale, 0, 0, 0, 0});
  };
  writer.addRecord(200, 1, plane(1, 1));
  writer.addRecord(200, kPlaneTag, plane(1, 1));
  writer.addRecord(200, kScaledPlaneTag, plane(2, 3));
  writer.addRecord(150, 4, CgmPayloadWriter().refs({kScaledPlaneTag}).float64(1).float64(1).int32(0).int32(0).float64s(
                               {1, 2, 0, 4, 0.5}));
  // The limits are arc lengths, not angles: with radius 0.5, 0.3 to 2.5 covers the angles 0.6 to
  // 5, which is less than a whole turn.
  writer.addRecord(151, 5, onSupport(kPlaneTag, 1, 2, {0.5, 0.3, 2.5, 1}));
  writer.addRecord(152, 6, onSupport(kPlaneTag, 0, 0, {3, 1, kGeomPi / 6, 0.2, 2, 1}));
  // Here X is (0, 1) and Y is (1, 0). Their cross product is 0 * 0 - 1 * 1 = -1, so Y lies to the
  // right of X; the hyperbola below has X (1, 0) and Y (0, 1), giving +1 and Y to the left.
  writer.addRecord(153, 7, doublesOn(kPlaneTag, {1, 1, 0, 1, 1, 0, 0.5, -1, 2}));
  writer.addRecord(154, 8, doublesOn(kPlaneTag, {0, 0, 1, 0, 0, 1, 2, 1, -2, 2}));
  cv5test::PolynomialCurveFixture polynomial;
  polynomial.breakpoints = {0, 1};
  polynomial.values = {{1, 3}, {0, 2}};
  polynomial.firstDerivatives = {{2, 2}, {2, 2}};
  // The ends lie inside the breakpoints 0 to 1, so the exact curve must be cut to 0.1 and 0.9
  // instead of running over the whole span.
  polynomial.start = 0.1;
  polynomial.end = 0.9;
  polynomial.refs = {kPlaneTag};
  writer.addRecord(160, 9, cv5test::polynomialCurveEdgePayload(polynomial));
  cv5test::BSplineCurveFixture bspline;
  // Degree 2 with both end knots three times: 3 + 3 = 6 knots, which fits the three poles below,
  // as 3 + 2 + 1 = 6.
  bspline.knots = {2, {0, 1}, {3, 3}};
  bspline.poles = {1, 0, 2, 3, 4, 1};
  bspline.refs = {kPlaneTag};
  writer.addRecord(170, 10, cv5test::bsplineCurveEdgePayload(bspline));
  // A 2D placement cannot turn its y axis right of x: the conics with their
  // axes either way.
  writer.addRecord(153, 11, doublesOn(kPlaneTag, {1, 1, 0, 1, -1, 0, 0.5, -1, 2}));
  // The mirror image of record 8: Y is (0, -1), so the cross product with X is -1 and Y lies to
  // the right.
  writer.addRecord(154, 12, doublesOn(kPlaneTag, {0, 0, 1, 0, 0, -1, 2, 1, -2, 2}));
  cv5test::loadCgmRecordTable(writer);
}

class EdgeCurveBuilders : public ::testing::Test {
 protected:
  void SetUp() override {
    writeRecords();
    // With fits refused, a conversion has to take the exact path. The flag is static and outlives
    // the fixture, so TearDown() must clear it or later tests would lose their fits too.
    C5K_Edge::refuseFitsForTesting(true);
  }
  void TearDown() override {
    C5K_Edge::refuseFitsForTesting(false);
    cv5test::forgetCgmDocument();
  }
  // The curve is created without a parent, so no bounded edge trims it and its own start and end
  // apply. The name is the one expected in the message about the refused fit.
  static std::unique_ptr<CC5GeomCurve> curveOf(const EdgeCase& c) {
    CC5GeomFactory factory;
    auto curve = factory.createCurve(c.code, c.tag - 1, nullptr);
    if (curve) curve->setName("Edge.7");
    return curve;
  }
  cv5test::TranslatorSession session;
};

TEST_F(EdgeCurveBuilders, ExactCurvesInTheParameterPlaneRunThroughTheReadersPoints) {
  for (const auto& c : kEdges) {
    SCOPED_TRACE(c.what);
    auto reader = curveOf(c);
    ASSERT_TRUE(reader);
    cv5test::OutputCapture capture;
    ox::Reference<oxModelDefn::curve> exact = C5K_Curve::convertCurveGeometry(reader.get(), true);
    ASSERT_TRUE(exact) << capture.text();
    // The refused fit accounts for this one line. More text would mean that the exact path had
    // failed somewhere too.
    EXPECT_EQ(capture.text(), "Could not evaluate Edge Edge.7.\n");
    auto pcurve = exact.dynamicCast<oxModelDefn::bounded_pcurve>();
    ASSERT_TRUE(pcurve);
    const double t0 = reader->getStartParam(), t1 = reader->getEndParam();
    const double s0 = pcurve->getStartParam(), s1 = pcurve->getEndParam();
    // Eleven points at the same fractions of both ranges, so i = 5 compares midpoint with
    // midpoint. This asks for more than the same path: the exact curve must also run in the same
    // direction and at a matching pace.
    for (int i = 0; i <= 10; ++i) {
      double P[3];
      ASSERT_EQ(reader->evalPoint(t0 + (t1 - t0) * i / 10.0, P, nullptr, nullptr), 1);
      oxLinear::Point Q;
      ASSERT_TRUE(pcurve->evalPoint(s0 + (s1 - s0) * i / 10.0, Q));
      const oxLinear::Point expected(P);
      // The allowance grows with the distance from the origin: for a point at (1, 2, 3), about
      // 3.74 away, it is roughly 4.7e-9.
      EXPECT_LE(oxLinear::distance(Q, expected), 1e-9 * (1 + oxLinear::distance(expected, oxLinear::Point(0, 0, 0))))
          << "at " << i;
    }
  }
}

// Circle and parabola lie on the same plane record. The pointers are compared, so two equal but
// separate surfaces would not pass.
TEST_F(EdgeCurveBuilders, OneSupportIsConvertedPerSurfaceRecord) {
  cv5test::OutputCapture quiet;
  auto circle = curveOf(kEdges[1]);
  auto parabola = curveOf(kEdges[3]);
  auto first = C5K_Curve::convertCurveGeometry(circle.get(), true).dynamicCast<oxModelDefn::bounded_pcurve>();
  auto second = C5K_Curve::convertCurveGeometry(parabola.get(), true).dynamicCast<oxModelDefn::bounded_pcurve>();
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ(first->getBasisSurface().get(), second->getBasisSurface().get());
}

TEST_F(EdgeCurveBuilders, AFittedEdgeNeedsNoSupport) {
  // Undoes the refusal made in SetUp() so that the line is fitted; TearDown() clearing the flag
  // once more does no harm.
  C5K_Edge::refuseFitsForTesting(false);
  auto line = curveOf(kEdges[0]);
  auto fitted = C5K_Curve::convertCurveGeometry(line.get(), true).dynamicCast<oxModelDefn::trimmed_curve>();
  ASSERT_TRUE(fitted);
  EXPECT_TRUE(fitted->getBasisCurve().dynamicCast<oxModelDefn::b_spline_curve>());
  // A support is kept under its record index once converted, so finding nothing there shows that
  // the fit worked from points in space alone.
  EXPECT_FALSE(oxTranslatorCATIA5::catia5Import::getImporter()->getProcessedItem(kScaledPlaneTag - 1))
      << "no support surface is made";
}

// A fit within 0.01 cannot keep the shape of a curved edge no bigger than
// 0.02, nor of a curved edge on a support that bends tighter than that: such
// an edge takes the exact curve of its parameter plane, without a message.
// Straight edges keep their fit however small, or tight their support.
TEST(EdgeFitShape, ACurvedEdgeAtTheScaleOfTheToleranceTakesTheExactCurve) {
  const double pi = kGeomPi;
  CgmStreamWriter writer;
  // The varying value is the radius; the angle runs a full turn and the height from 0 to 10, which
  // leaves room for the lines laid on it below.
  const auto cylinder = [pi](double r) {
    return CgmPayloadWriter().refs({}).float64s({0, 0, 0, 1, 0, 0, 0, 1, 0, r, 0, 2 * pi, 0, 10, 1, 1});
  };
  // The parameter runs from 0 to length. With a direction of length one, such as (0.6, 0.8) on a
  // plane of scale 1, that is also the length in space.
  const auto line = [](int32_t support, double u, double v, double du, double dv, double length) {
    return CgmPayloadWriter().refs({support}).float64(u).float64(v).int32(0).int32(0).float64s({du, dv, 0, length, 1});
  };
  // An arc of the plane's parameter plane about (1, 2) over angles 0 to turn.
  const auto arc = [](double r, double turn) { return onSupport(kPlaneTag, 1, 2, {r, 0, turn * r, 1}); };
  writer.addRecord(200, 1, CgmPayloadWriter().refs({}).float64s({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0}));
  writer.addRecord(200, kPlaneTag, CgmPayloadWriter().refs({}).float64s({1, 2, 3, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0}));
  writer.addRecord(201, 3, cylinder(0.01));
  writer.addRecord(201, 4, cylinder(0.015));
  writer.addRecord(201, 5, cylinder(1));
  // The quarter arc of radius 0.01 spans about 0.014 and the small circle 0.014, both within 0.02,
  // so they turn exact. The half circle of radius 0.015 is 0.03 across and keeps its fit on the
  // plane, while the same shape round a cylinder turns exact because the support's radius of 0.015
  // is below 0.02. The line along the thinnest cylinder is straight and stays fitted.
  const struct {
    const char* what;
    int code;
    CgmPayloadWriter record;
    bool exact;
  } cases[] = {
      {"quarter arc of radius 0.01", 151, arc(0.01, pi / 2), true},
      {"whole circle of radius 0.007", 151, arc(0.007, 2 * pi), true},
      {"half circle of radius 0.015, 0.03 across", 151, arc(0.015, pi), false},
      {"quarter arc of radius 0.5", 151, arc(0.5, pi / 2), false},
      {"line of 0.005", 150, line(kPlaneTag, 0.2, 0.3, 0.6, 0.8, 0.005), false},
      {"line along a cylinder of radius 0.01", 150, line(3, 1, 0, 0, 1, 2), false},
      {"half turn round a cylinder of radius 0.015", 150, line(4, 0, 1, 1, 0, pi), true},
      {"quarter turn round a cylinder of radius 1", 150, line(5, 0, 1, 1, 0, pi / 2), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cv5test::TranslatorSession session;
    // A copy of the shared supports for each case, since each one adds its own record under tag 6,
    // which the reader finds at index 5.
    CgmStreamWriter records = writer;
    records.addRecord(static_cast<int16_t>(c.code), 6, c.record);
    cv5test::loadCgmRecordTable(records);
    std::unique_ptr<CC5GeomCurve> reader = CC5GeomFactory().createCurve(c.code, 5, nullptr);
    ASSERT_TRUE(reader);
    cv5test::OutputCapture capture;
    ox::Reference<oxModelDefn::curve> built = C5K_Curve::convertCurveGeometry(reader.get(), true);
    // Neither outcome may write a message: choosing the exact curve by size is not a failed fit,
    // unlike the refusal used in the tests above.
    EXPECT_EQ(capture.text(), "");
    ASSERT_TRUE(built);
    EXPECT_EQ(static_cast<bool>(built.dynamicCast<oxModelDefn::bounded_pcurve>()), c.exact);
    if (!c.exact) {
      auto fitted = built.dynamicCast<oxModelDefn::trimmed_curve>();
      ASSERT_TRUE(fitted);
      EXPECT_TRUE(fitted->getBasisCurve().dynamicCast<oxModelDefn::b_spline_curve>());
    }
    cv5test::forgetCgmDocument();
  }
}

// The sides of a rectangle of the parameter plane on surfaces of revolution
// whose frames turn either way: a neutral surface on the reader's Z and X
// runs a left-handed frame's angle backwards, so the p-curve's support must
// carry the reader's angle.
TEST(EdgeCurvesOnTurnedFrames, ExactSidesOfARectangleRunThroughTheReadersPoints) {
  const double pi = kGeomPi;
  // X and Y are fixed, and their cross product is (0, 0, 1). A zSign of -1 makes the given Z point
  // the other way, which is what makes the frame left-handed.
  const auto frame = [](double zSign, std::vector<double> rest) {
    std::vector<double> values = {1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, zSign};
    values.insert(values.end(), rest.begin(), rest.end());
    return values;
  };
  const struct {
    const char* what;
    int16_t code;
    std::vector<double> values;
    double v0, v1;
    bool leftHanded;
    // 0.001 degree is about 1.75e-5 radian, which moves a point by as much on a tube of radius 1,
    // so 2e-5 covers it.
    double extra;  // the neutral torus widens its v interval by 0.001 degree at each end
  } cases[] = {
      {"right-handed cone", 202, frame(1, {pi / 3, 1, 0, 2 * pi, 0, 3, 1, 1, 0, 0, 0}), 0.5, 2.5, false, 0},
      {"left-handed cone", 202, frame(-1, {pi / 3, 1, 0, 2 * pi, 0, 3, 1, 1, 0, 0, 0}), 0.5, 2.5, true, 0},
      {"left-handed sphere", 203, frame(-1, {3, 0, 2 * pi, -pi / 2, pi / 2, 1}), -0.6, 0.9, true, 0},
      {"left-handed torus", 204, frame(-1, {5, 1, 0, 2 * pi, 0, 0, 0.5, 2.5, 0, 0, 1, 1, 0}), 0.7, 2.2, true, 2e-5},
      // The angle of a revolution is its v; the values are its frame and
      // limits, the profile a line written before it.
      {"left-handed revolution", 211, frame(-1, {0.5, 4, 0.5, 2.5}), 0.6, 2.3, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cv5test::TranslatorSession session;
    C5K_Edge::refuseFitsForTesting(true);
    cv5test::BRepWriter w;
    cv5test::addLeafRecord(w.writer, 510, w.next());  // index 0 is none to the maps
    int32_t surface = 0;
    // The revolution refers to its profile by tag, so the line is written first; the other
    // surfaces need just their own record.
    if (c.code == 211) {
      const int32_t profile = w.surface(100, {2, 0, 0, 1, 0, 1, 1, 0, 3});
      cv5test::CgmPayloadWriter revolution;
      revolution.refs({profile}).float64s(c.values).int32(1).int32(1).float64s({2, 1, 1, 0}).int32(0).float64(0);
      surface = w.record(211, revolution);
    } else {
      surface = w.surface(c.code, c.values);
    }
    const int32_t faceTag = w.rectangleFace(surface, 0.4, 2.1, c.v0, c.v1);
    w.load();
    std::unique_ptr<CC5GeomBoundedSurface> face =
        CC5GeomFactory().createBoundedSurface(c.code, cv5test::BRepWriter::index(faceTag), nullptr);
    ASSERT_TRUE(face);
    // Confirms that the reader's face really has the handedness the case is meant to test before
    // its sides are compared.
    EXPECT_EQ(oxTranslatorCATIA5::C5K_Surface::isLeftHandedFace(face.get()), c.leftHanded);
    std::unique_ptr<CC5LoopEntity> loop(face->getLoop(0));
    ASSERT_TRUE(loop);
    ASSERT_EQ(loop->getEdgeCount(), 4);
    cv5test::OutputCapture quiet;
    for (int k = 0; k < 4; ++k) {
      // The sides of the rectangle run along u and along v, so an angle carried backwards shows up
      // as points on the wrong side of the frame.
      std::unique_ptr<CC5GeomBoundedCurve> edge(loop->getEdge(k));
      ASSERT_TRUE(edge);
      std::unique_ptr<CC5GeomCurve> reader = edge->getCurve();
      ASSERT_TRUE(reader);
      auto pcurve = C5K_Curve::convertCurveGeometry(reader.get(), true).dynamicCast<oxModelDefn::bounded_pcurve>();
      ASSERT_TRUE(pcurve) << "side " << k << ": " << quiet.text();
      // These curves come from bounded edges, so the stretch to compare is the edge's trim range
      // and not the curve's own start and end. The sides are lines in the parameter plane, hence
      // type 1150.
      const oxTranslatorCATIA5::C5K_TrimRange range = C5K_Curve::edgeTrimRange(reader.get(), 1150);
      const double s0 = pcurve->getStartParam(), s1 = pcurve->getEndParam();
      for (int i = 0; i <= 10; ++i) {
        double P[3];
        ASSERT_EQ(reader->evalPoint(range.t0 + (range.t1 - range.t0) * i / 10.0, P, nullptr, nullptr), 1);
        oxLinear::Point Q;
        ASSERT_TRUE(pcurve->evalPoint(s0 + (s1 - s0) * i / 10.0, Q));
        const oxLinear::Point expected(P);
        EXPECT_LE(oxLinear::distance(Q, expected),
                  1e-9 * (1 + oxLinear::distance(expected, oxLinear::Point(0, 0, 0))) + c.extra)
            << "side " << k << " at " << i;
      }
    }
    // Cleared at the end of each case, as this test has no fixture to do it and the flag would
    // carry over into later tests.
    C5K_Edge::refuseFitsForTesting(false);
    cv5test::forgetCgmDocument();
  }
}

// A damaged edge whose end records are no points on its curve and whose
// vertices carry no point: the reader cannot locate its ends, and its curve
// keeps its own, so that the piece still converts.
TEST(EdgeCurvesOfDamagedEdges, AnEdgeWhoseEndsCannotBeLocatedKeepsTheEndsOfItsCurve) {
  const struct {
    const char* what;
    int16_t code;
    std::vector<double> values;  // after the support's (u, v) and the two words
  } cases[] = {
      {"line", 150, {1, 2, 0, 4, 0.5}},
      {"circle", 151, {0.5, 0.3, 2.5, 1}},
      {"ellipse", 152, {3, 1, kGeomPi / 6, 0.2, 2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cv5test::TranslatorSession session;
    C5K_Edge::refuseFitsForTesting(true);
    cv5test::BRepWriter w;
    cv5test::addLeafRecord(w.writer, 510, w.next());  // index 0 is none to the maps
    const int32_t plane = w.plane();
    const int32_t curve = w.record(c.code, onSupport(plane, 1, 2, c.values));
    // Takes the three tags in order before any of the records is written, so the edge can name its
    // vertices.
    const int32_t v0 = w.next(), v1 = w.next(), edge = w.next();
    cv5test::addLeafRecord(w.writer, 510, v0);
    cv5test::addLeafRecord(w.writer, 510, v1);
    // The vertex records are passed a second time where the end points on the curve belong. They
    // are bare leaf records without a parameter or a point, so neither source can locate the ends.
    cv5test::addEdgeRecord(w.writer, edge, curve, v0, v1, v0, v1);
    const int32_t loop = w.loop({{curve, edge}}, plane);
    const int32_t face = w.face(plane, {loop});
    w.load();
    std::unique_ptr<CC5GeomBoundedSurface> bounded =
        CC5GeomFactory().createBoundedSurface(200, cv5test::BRepWriter::index(face), nullptr);
    ASSERT_TRUE(bounded);
    std::unique_ptr<CC5LoopEntity> uses(bounded->getLoop(0));
    ASSERT_TRUE(uses);
    std::unique_ptr<CC5GeomBoundedCurve> bounding(uses->getEdge(0));
    ASSERT_TRUE(bounding);
    // The bounded edge reports the missing value for both ends rather than a number, and that
    // value must not be used as a trim parameter.
    EXPECT_TRUE(isGeomMissingValue(bounding->getStartParam()));
    EXPECT_TRUE(isGeomMissingValue(bounding->getEndParam()));
    std::unique_ptr<CC5GeomCurve> reader = bounding->getCurve();
    ASSERT_TRUE(reader);
    const oxTranslatorCATIA5::C5K_TrimRange range =
        C5K_Curve::edgeTrimRange(reader.get(), kEntityBoundedCurveBase + c.code);
    // Compared exactly, because the ends are expected to be taken over from the curve unchanged
    // and not computed; for the circle they come from its stored limits 0.3 and 2.5.
    EXPECT_EQ(range.t0, reader->getStartParam());
    EXPECT_EQ(range.t1, reader->getEndParam());
    cv5test::OutputCapture quiet;
    // Fits are refused here, so a result shows that the exact path too can work with the fallback
    // ends.
    EXPECT_TRUE(C5K_Curve::convertCurveGeometry(reader.get(), true).dynamicCast<oxModelDefn::bounded_pcurve>())
        << quiet.text();
    C5K_Edge::refuseFitsForTesting(false);
    cv5test::forgetCgmDocument();
  }
}

}  // namespace
