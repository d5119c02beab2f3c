#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/model/b_spline_curve.h"
#include "host/model/bounded_curves.h"
#include "host/model/composite_curves.h"
#include "host/model/conics.h"
#include "host/model/kestrel_options.h"
#include "host/model/placements.h"
#include "host/model/points.h"
#include "reader/entities/c5_entity.h"
#include "tests/support/output_capture.h"
#include "tests/support/translator_session.h"
#include "translator/adapters/c5k_composite_curve.h"
#include "translator/adapters/c5k_curve.h"
#include "translator/c5_options.h"

// The hand-off of converted curves to their parents' adapters and the
// assembly of composite curves, over entities that stand in for the walk.
namespace {

using oxTranslatorCATIA5::C5K_CompositeCurve;
using oxTranslatorCATIA5::C5K_Curve;
using Item = ox::Reference<oxModelDefn::geometric_representation_item>;

// An entity of any type with the given hook.
class Typed : public CC5Entity {
 public:
  // Links both ways: the entity knows its hook, and the hook knows the entity whose type, id and
  // parent it works with.
  Typed(int type, int32_t id, CC5Entity* parent, CC5ExportEntity* hook) : CC5Entity(id, parent), type_(type) {
    setName("Composite.2");
    if (hook) {
      setExportEntity(hook);
      hook->setEntity(this);
    }
  }
  int getType() const override { return type_; }

 private:
  int type_;
};

// The basis line starts at x = 0 with unit speed, so the trim parameters x0 and x1 are also the x
// coordinates of the ends.
ox::Reference<oxModelDefn::curve> segment(double x0, double x1, double y) {
  ox::Reference<oxModelDefn::curve> basis = new oxModelDefn::line(
      new oxModelDefn::cartesian_point(0, y, 0), new oxModelDefn::vector(new oxModelDefn::direction(1, 0, 0), 1));
  return new oxModelDefn::trimmed_curve(basis, x0, x1, true);
}

// A line from (0, 0) to (1, 0), a quarter circle from there to (2, 1) given
// the other way round, and a B-spline from (2, 1) on.
std::vector<Item> lineArcSpline() {
  ox::Reference<oxModelDefn::curve> circle = new oxModelDefn::circle(
      oxModelDefn::create_axis2_placement_3d(oxLinear::Point(1, 1, 0), oxLinear::Vector(0, 0, 1),
                                             oxLinear::Vector(1, 0, 0)),
      1);
  // Parameters are in degrees. Around (1, 1) with radius 1, 0 lies at (2, 1) and 270 at (1, 0), so
  // with sense false the arc runs the short way from (2, 1) to (1, 0), against the chain.
  ox::Reference<oxModelDefn::curve> arc = new oxModelDefn::trimmed_curve(circle, 0, 270, false);
  ox::vector<ox::Reference<oxModelDefn::cartesian_point>> poles = {
      new oxModelDefn::cartesian_point(2, 1, 0), new oxModelDefn::cartesian_point(3, 2, 0),
      new oxModelDefn::cartesian_point(4, 1, 0)};
  // Degree 2 with multiplicity 3 at both knots clamps the curve to its outer poles, so it starts
  // exactly at (2, 1), where the arc has to end.
  ox::Reference<oxModelDefn::curve> spline =
      oxModelDefn::create_b_spline_curve_with_knots(poles, {3, 3}, {0, 1}, 2, false, 1);
  return {segment(0, 1, 0), arc, spline};
}

class CompositeCurves : public ::testing::Test {
 protected:
  void SetUp() override { session = std::make_unique<cv5test::TranslatorSession>(); }
  // The options are dropped after each test, also where none were registered, so that a test that
  // turns curves off does not affect the next one.
  void TearDown() override {
    session.reset();
    oxModelDefn::kestrel_option_manager::getInstance()->unregisterOptions(
        oxString::CString(oxTranslatorCATIA5::kCatiaV5InputName));
  }
  // Hands each item over as a child bounded curve's adapter does.
  static void handOver(CC5Entity* parent, const std::vector<Item>& items) {
    for (const Item& item : items) {
      auto* adapter = new C5K_Curve;
      // The child lives for one turn of the loop, so what the parent collects has to stay valid
      // without it.
      Typed child(1100, 40, parent, adapter);
      EXPECT_EQ(adapter->addToParent(item), 1);
    }
  }
  std::unique_ptr<cv5test::TranslatorSession> session;
};

TEST_F(CompositeCurves, SegmentsBecomeOneCompositeCurveTurnedToRunThrough) {
  auto* adapter = new C5K_CompositeCurve;
  Typed composite(kEntityCompositeCurve, 21, nullptr, adapter);
  ASSERT_EQ(adapter->beginExport(), 1);
  // A point is no curve: no segment.
  handOver(&composite, lineArcSpline());
  handOver(&composite, {Item(new oxModelDefn::cartesian_point(0, 0, 0))});
  ASSERT_EQ(adapter->getSegments().size(), 3u);
  EXPECT_TRUE(adapter->getSegments()[1]->getSameSense()) << "outside a loop every child runs forwards";

  cv5test::OutputCapture capture;
  // The line ends at (1, 0) while the arc still starts at (2, 1). Turning the arc's sense makes it
  // run from (1, 0) to (2, 1), where the spline begins, so one flip closes both joints.
  EXPECT_EQ(adapter->endExport(), 1);
  EXPECT_EQ(capture.text(), "Warning: Composite Curve Composite.2 with 3 segments was not oriented correctly! Fixed now.\n");
  EXPECT_TRUE(adapter->getSegments().isEmpty());
  ASSERT_EQ(session->rep->getItems().size(), 1u);
  auto cc = session->rep->getItems()[0].dynamicCast<oxModelDefn::composite_curve>();
  ASSERT_TRUE(cc);
  EXPECT_EQ(cc->getStepID(), 21);
  EXPECT_FALSE(cc->getSegment(1)->getSameSense());
  // Compares each segment's end with the next one's start, which covers the joints at (1, 0) and
  // (2, 1).
  for (size_t i = 1; i < cc->getNumSegments(); ++i) {
    oxLinear::Point end, start;
    ASSERT_TRUE(cc->getSegment(i - 1)->evalEndPoint(end));
    ASSERT_TRUE(cc->getSegment(i)->evalStartPoint(start));
    EXPECT_LT(oxLinear::distance(end, start), 1e-9) << i;
  }

  // The same record met again builds nothing.
  auto* second = new C5K_CompositeCurve;
  // Record id 21 is what makes it the same; the entity, the adapter and the segments are all new.
  Typed again(kEntityCompositeCurve, 21, nullptr, second);
  handOver(&again, lineArcSpline());
  capture.clear();
  EXPECT_EQ(second->endExport(), 1);
  EXPECT_EQ(capture.text(), "");
  EXPECT_EQ(session->rep->getItems().size(), 1u);
}

TEST_F(CompositeCurves, OneSegmentIsNotCheckedAndNoSegmentIsNoComposite) {
  const struct {
    size_t segments;
    int result;
    const char* messages;
  } cases[] = {
      {1, 1, ""},
      {0, 0,
       "Warning: Composite Curve Composite.2 has no constituent entities\n"
       "Could not convert Composite Curve Composite.2.\n"},
  };
  // Each case gets its own id, 51 and then 52, because a repeated id would count as a record
  // already converted.
  int32_t id = 50;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.segments);
    auto* adapter = new C5K_CompositeCurve;
    Typed composite(kEntityCompositeCurve, ++id, nullptr, adapter);
    // Given reversed: with one segment nothing turns it.
    if (c.segments) handOver(&composite, {segment(1, 0, 0)});
    cv5test::OutputCapture capture;
    EXPECT_EQ(adapter->endExport(), c.result);
    EXPECT_EQ(capture.text(), c.messages);
  }
  // Only the first case adds an item. Its segment runs from x = 1 to x = 0 and keeps its forward
  // flag, since there is no neighbour to fit it to.
  ASSERT_EQ(session->rep->getItems().size(), 1u);
  EXPECT_TRUE(session->rep->getItems()[0].dynamicCast<oxModelDefn::composite_curve>()->getSegment(0)->getSameSense());
}

TEST_F(CompositeCurves, WithoutWantCurvesNothingIsBuilt) {
  auto options = std::make_unique<oxTranslatorCATIA5::catiaV5InputOptions>();
  options->setWantCurves(false);
  // The old session ends before the options are registered and the new one is made afterwards, so
  // it is constructed with curves already turned off.
  session.reset();
  {
    cv5test::OutputCapture quiet;
    oxModelDefn::kestrel_option_manager::getInstance()->registerOptions(std::move(options));
    session = std::make_unique<cv5test::TranslatorSession>();
  }
  auto* adapter = new C5K_CompositeCurve;
  Typed composite(kEntityCompositeCurve, 61, nullptr, adapter);
  cv5test::OutputCapture capture;
  // An adapter without segments otherwise returns 0 with two messages. Success and silence here
  // show that the curve option decides before the segments are counted.
  EXPECT_EQ(adapter->endExport(), 1);
  EXPECT_EQ(capture.text(), "");
  EXPECT_TRUE(session->rep->getItems().isEmpty());
}

TEST_F(CompositeCurves, AnAdapterWithoutItsEntityTypeRefuses) {
  auto* adapter = new C5K_CompositeCurve;
  Typed other(kEntityCurveGroup, 62, nullptr, adapter);
  EXPECT_EQ(adapter->beginExport(), 0);
  // This adapter has no entity at all, unlike the one above whose entity has the wrong type; each
  // call has to answer with its failure value.
  C5K_CompositeCurve loose;
  EXPECT_EQ(loose.beginExport(), 0);
  EXPECT_EQ(loose.endExport(), 0);
  EXPECT_FALSE(loose.buildCompositeCurve(nullptr));
}

TEST_F(CompositeCurves, ConvertedCurvesGoWhereTheirParentsTakeThem) {
  // Parent types: a curve group takes the item into the representation
  // (once), a surface group nowhere; without a parent or item: nothing.
  auto* groupHook = new oxTranslatorCATIA5::C5K_Curve;  // any hook stands for the group's
  Typed group(kEntityCurveGroup, 70, nullptr, groupHook);
  auto* surfaceHook = new oxTranslatorCATIA5::C5K_Curve;
  Typed surfaces(kEntitySurfaceGroup, 71, nullptr, surfaceHook);
  // All cases share this one item and child id 72, so the second hand-over to the group is a true
  // repeat.
  const Item line = segment(0, 1, 0);
  // The last column is the running total of items, not the gain per case. It reaches 1 in the
  // first row and stays there: the repeat and the surface group report success without adding
  // anything, and a missing parent or item gives 0.
  const struct {
    CC5Entity* parent;
    Item item;
    int result;
    size_t items;
  } cases[] = {
      {&group, line, 1, 1}, {&group, line, 1, 1}, {&surfaces, line, 1, 1}, {nullptr, line, 0, 1}, {&group, Item(), 0, 1},
  };
  for (const auto& c : cases) {
    auto* adapter = new C5K_Curve;
    Typed child(1100, 72, c.parent, adapter);
    EXPECT_EQ(adapter->addToParent(c.item), c.result);
    EXPECT_EQ(session->rep->getItems().size(), c.items);
  }
  C5K_Curve loose;
  EXPECT_EQ(loose.addToParent(line), 0);
}

}  // namespace
