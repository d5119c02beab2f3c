#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "host/model/b_spline_curve.h"
#include "host/model/bounded_curves.h"
#include "host/model/parametric_domain.h"
#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_geom_curve.h"
#include "reader/entities/c5_loop_entity.h"
#include "tests/support/cgm_geometry_payloads.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/cgm_topology_record_writer.h"
#include "tests/support/output_capture.h"
#include "tests/support/translator_session.h"
#include "translator/adapters/c5k_edge.h"
#include "translator/c5_fit_times.h"

// Edges of a face fitted in space and trimmed to their bounded edge.
namespace {

using cv5test::CgmPayloadWriter;
using cv5test::CgmStreamWriter;
using oxTranslatorCATIA5::C5K_Edge;
using oxTranslatorCATIA5::C5K_EdgeEvaluator;

constexpr int32_t kSurfaceTag = 1;  // the plane through (1, 2, 3) spanned by x and y
constexpr int32_t kCurveTag = 2;
constexpr int32_t kOwnCurveTag = 3;
constexpr int32_t kStartTag = 6;
constexpr int32_t kEndTag = 7;
constexpr int32_t kEdgeTag = 8;
constexpr int32_t kLoopTag = 9;
constexpr int32_t kFaceTag = 10;

int32_t indexOf(int32_t tag) { return tag - 1; }

// A line of the plane's parameter plane from (u, v) along (du, dv).
CgmPayloadWriter lineOn(double u, double v, double du, double dv) {
  return CgmPayloadWriter().refs({kSurfaceTag}).float64(u).float64(v).int32(0).int32(0).float64s({du, dv, 0, 4, 1});
}

// A plane face with one loop of one use of a line of the parameter plane from
// (u, v) along (du, dv), its ends at t0 and t1. The edge's own curve is the
// same line, moved across by ownOffset in v.
void writeFace(double u, double v, double du, double dv, double t0, double t1, double ownOffset = 0) {
  CgmStreamWriter writer;
  writer.addRecord(200, kSurfaceTag, CgmPayloadWriter().refs({}).float64s({1, 2, 3, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0}));
  writer.addRecord(150, kCurveTag, lineOn(u, v, du, dv));
  writer.addRecord(150, kOwnCurveTag, lineOn(u, v + ownOffset, du, dv));
  cv5test::addLeafRecord(writer, 510, 4);
  cv5test::addLeafRecord(writer, 510, 5);
  cv5test::addPointOnCurveRecord(writer, kStartTag, kCurveTag, t0);
  cv5test::addPointOnCurveRecord(writer, kEndTag, kCurveTag, t1);
  cv5test::addEdgeRecord(writer, kEdgeTag, kOwnCurveTag, 4, 5, kStartTag, kEndTag);
  cv5test::LoopFixture loop;
  loop.refs = {kCurveTag, kEdgeTag, kSurfaceTag};
  loop.useSenses = {1};
  loop.useThirds = {1};
  cv5test::addLoopRecord(writer, kLoopTag, loop);
  cv5test::addFaceRecord(writer, kFaceTag, kSurfaceTag, {kLoopTag});
  cv5test::loadCgmRecordTable(writer);
}

// The face written, its loop, the loop's edge and the edge's curve.
struct FaceEdge {
  CC5GeomPlanarFace face{indexOf(kFaceTag), nullptr};
  std::unique_ptr<CC5LoopEntity> loop{face.getLoop(0)};
  std::unique_ptr<CC5GeomBoundedCurve> edge{loop ? loop->getEdge(0) : nullptr};
  std::unique_ptr<CC5GeomCurve> curve{edge ? edge->getCurve() : nullptr};
};

class EdgeBuilder : public ::testing::Test {
 protected:
  void TearDown() override { cv5test::forgetCgmDocument(); }
  cv5test::TranslatorSession session;
};

TEST_F(EdgeBuilder, AnEdgeIsFittedInSpaceAndTrimmedToItsEnds) {
  const struct {
    double u, v, du, dv, t0, t1;
    bool byPoints;  // distinct ends trim by points, one point twice by parameters
  } cases[] = {
      {0.2, 0.3, 1, 0, 0.5, 3.0, true},
      {0.2, 0.3, 0, 1, 3.0, 0.5, true},  // decreasing ends
      {0.0, 0.0, 1, 1, 1.0, 1.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t0);
    writeFace(c.u, c.v, c.du, c.dv, c.t0, c.t1);
    FaceEdge e;
    ASSERT_TRUE(e.curve);
    auto& edge = e.edge;
    auto& curve = e.curve;
    curve->setName("Edge.1");
    double e0 = edge->getStartParam(), e1 = edge->getEndParam();
    edge->adjustParamRange(&e0, &e1);

    C5K_EdgeEvaluator evaluator(curve.get());
    oxModelDefn::parametric_domain domain;
    evaluator.domain(domain);
    EXPECT_DOUBLE_EQ(domain.getLow(), std::fmin(e0, e1)) << "the domain runs upwards";
    EXPECT_DOUBLE_EQ(domain.getHigh(), std::fmax(e0, e1));
    EXPECT_EQ(evaluator.closure(), c.byPoints ? 0 : 1);

    cv5test::OutputCapture capture(2);
    const int fitsBefore = oxTranslatorCATIA5::getFitTimes().count(oxTranslatorCATIA5::C5K_FitKind::edge);
    auto fitted = C5K_Edge::fitTrimmedEdgeCurve(curve.get(), 0.01).dynamicCast<oxModelDefn::trimmed_curve>();
    EXPECT_GT(oxTranslatorCATIA5::getFitTimes().count(oxTranslatorCATIA5::C5K_FitKind::edge), fitsBefore)
        << "the fit is tallied";
    if (!c.byPoints && e0 == e1) {
      // One point twice bounds nothing: the fit is refused and said so.
      EXPECT_FALSE(fitted);
      EXPECT_NE(capture.text().find("Could not evaluate Edge Edge.1.\n"), std::string::npos) << capture.text();
    } else {
      ASSERT_TRUE(fitted);
      EXPECT_EQ(fitted->getStepID(), curve->getId());
      EXPECT_EQ(fitted->getSense(), !(e0 > e1));
      EXPECT_EQ(static_cast<bool>(fitted->getTrimPoint1()), c.byPoints);
      ASSERT_TRUE(fitted->getBasisCurve().dynamicCast<oxModelDefn::b_spline_curve>());
      double S[3], E[3];
      ASSERT_EQ(edge->getStartPoint(S), 1);
      ASSERT_EQ(edge->getEndPoint(E), 1);
      oxLinear::Point first, last;
      ASSERT_TRUE(fitted->evalPoint(fitted->getStartParam(), first));
      ASSERT_TRUE(fitted->evalPoint(fitted->getEndParam(), last));
      EXPECT_LE(oxLinear::distance(first, oxLinear::Point(S)), 0.01);
      EXPECT_LE(oxLinear::distance(last, oxLinear::Point(E)), 0.01);
    }
    EXPECT_EQ(capture.text().rfind("Fit Linear Edge 3D (ID " + std::to_string(curve->getId()) + ") in ", 0), 0u)
        << "the fit line comes first, for a refused fit too: " << capture.text();
    cv5test::forgetCgmDocument();
  }
}

// The curves that an edge keeps for its faces may stand apart (a tolerant
// edge); the part's own tessellation draws the edge along the edge's own
// curve, so the curve in space follows that one. Curves within twice the
// tolerance of the edge's points are one curve, and the use's own serves.
TEST_F(EdgeBuilder, AnEdgeWhoseFacesCurvesStandApartIsFittedAlongItsOwnCurve) {
  const struct {
    double offset;
    bool followsOwn;
  } cases[] = {{0.02, true}, {0.001, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    writeFace(0.2, 0.3, 1, 0, 0.5, 3.0, c.offset);
    FaceEdge e;
    ASSERT_TRUE(e.curve);
    auto& curve = e.curve;
    ASSERT_EQ(curve->getId(), indexOf(kCurveTag));
    auto fitted = C5K_Edge::fitTrimmedEdgeCurve(curve.get(), 0.01).dynamicCast<oxModelDefn::trimmed_curve>();
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->getStepID(), curve->getId()) << "the use's curve names the fit";
    // The plane's point (u, v) stands at (1 + u, 2 + v, 3).
    const double y = 2 + 0.3 + (c.followsOwn ? c.offset : 0);
    for (double f : {0.25, 0.5, 0.75}) {
      oxLinear::Point p;
      ASSERT_TRUE(fitted->evalPoint(fitted->getStartParam() + f * (fitted->getEndParam() - fitted->getStartParam()), p));
      EXPECT_NEAR(p.y, y, 1e-6) << f;
      EXPECT_NEAR(p.z, 3, 1e-9);
    }
    cv5test::forgetCgmDocument();
  }
}

TEST_F(EdgeBuilder, EdgeTypesHaveTheirNames) {
  EXPECT_STREQ(oxTranslatorCATIA5::edgeTypeName(150), "Linear Edge");
  EXPECT_STREQ(oxTranslatorCATIA5::edgeTypeName(170), "BSpline Curve Edge");
  EXPECT_STREQ(oxTranslatorCATIA5::edgeTypeName(130), "Unknown Edge");
  for (int code : {1150, 1151, 1152, 1153, 1154, 1155, 1160, 1170})
    EXPECT_TRUE(oxTranslatorCATIA5::isEdgeCurveEntityType(code)) << code;
  for (int code : {1100, 1156, 1180, 1190}) EXPECT_FALSE(oxTranslatorCATIA5::isEdgeCurveEntityType(code)) << code;
}

}  // namespace
