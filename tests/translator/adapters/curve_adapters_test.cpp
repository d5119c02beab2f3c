#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/model/b_spline_curve.h"
#include "host/model/bounded_curves.h"
#include "host/model/composite_curves.h"
#include "host/model/kestrel_options.h"
#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_curve.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/storage/reader_state.h"
#include "tests/support/cgm_geometry_payloads.h"
#include "tests/support/cgm_procedural_record_writer.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/cgm_topology_record_writer.h"
#include "tests/support/face_adapter_fixtures.h"
#include "tests/support/output_capture.h"
#include "tests/support/translator_session.h"
#include "translator/adapters/c5k_composite_curve.h"
#include "translator/adapters/c5k_curve_adapter.h"
#include "translator/adapters/c5k_entity_creator.h"
#include "translator/c5_options.h"
#include "translator/catia5_import.h"

// The bounded curve adapters over stand-in entities (for the refusals) and
// over edge records written by the fixture writers (for the trims).
namespace {

using cv5test::CgmPayloadWriter;
using cv5test::CgmStreamWriter;
using oxTranslatorCATIA5::C5K_CompositeCurve;
using oxTranslatorCATIA5::C5K_Curve;
using oxTranslatorCATIA5::C5K_CurveAdapter;
using Item = ox::Reference<oxModelDefn::geometric_representation_item>;

// A basis curve of any code that no builder can convert: it is of none of
// the reader's curve classes and evaluates nowhere.
class Unconvertible : public CC5GeomCurve {
 public:
  Unconvertible(int code, CC5Entity* parent) : CC5GeomCurve(kNullId, parent), code_(code) { setName("Basis.1"); }
  int getType() const override { return code_; }
  // Returning 0 drives the kinds that have to sample their basis, codes 105 and 110, into their
  // "Could not evaluate" message.
  int evalPoint(double, double*, double*, double*) override { return 0; }
  double getStartParam() override { return 0; }
  double getEndParam() override { return 1; }
  int getSpanCount() override { return 1; }

 private:
  int code_;
};

// A bounded curve of the given type whose basis is missing or unconvertible.
class StandIn : public CC5GeomBoundedCurve {
 public:
  StandIn(int type, int basisCode, CC5Entity* parent)
      : CC5GeomBoundedCurve(30, kNullId, parent), type_(type), basis_code_(basisCode) {
    setName("Edge.1");
    createExportEntity();
  }
  int getType() const override { return type_; }
  std::unique_ptr<CC5GeomCurve> getCurve() override {
    // Code 0 means that the edge has no basis. Otherwise each call makes a new basis with this
    // edge as its parent.
    if (basis_code_ == 0) return nullptr;
    return std::make_unique<Unconvertible>(basis_code_, this);
  }

 private:
  int type_, basis_code_;
};

class CurveAdapters : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = setExportEntityCreator(&creator);
    session = std::make_unique<cv5test::TranslatorSession>();
  }
  void TearDown() override {
    session.reset();
    // The creator is a member of the fixture, so it must not stay installed once the fixture is
    // gone.
    setExportEntityCreator(previous);
    cv5test::forgetCgmDocument();
    oxModelDefn::kestrel_option_manager::getInstance()->unregisterOptions(
        oxString::CString(oxTranslatorCATIA5::kCatiaV5InputName));
  }
  // Gives null when the entity has no adapter or one of another class.
  static C5K_CurveAdapter* adapterOf(CC5Entity& entity) {
    return dynamic_cast<C5K_CurveAdapter*>(entity.getExportEntity());
  }
  oxTranslatorCATIA5::C5K_EntityCreator creator;
  CC5ExportEntityCreator* previous = nullptr;
  std::unique_ptr<cv5test::TranslatorSession> session;
};

TEST_F(CurveAdapters, RefusalsWriteTheLinesOfTheirKind) {
  // Each code is added to the bounded curve base, so 100 tests type 1100. An empty text means that
  // the adapter refuses without a word. Texts are compared whole, so the number and order of
  // repeated lines matter too.
  const struct {
    int code;
    const char* missing;
    const char* failed;
  } cases[] = {
      {100, "Could not get Line Edge.1.\n", "Could not convert Line Basis.1.\nCould not convert Line Basis.1.\n"},
      {101, "", "Could not convert Arc Basis.1.\n"},
      {102, "", "Could not convert Elliptical Arc Basis.1.\nCould not convert Ellipse Basis.1.\n"},
      {105, "Could not get Spiral Edge.1.\n",
       "Could not evaluate Curve Basis.1.\nCould not convert Spiral Basis.1.\nCould not convert Spiral curve Basis.1.\n"},
      {110, "Could not get Procedural curve Edge.1.\n",
       "Could not evaluate Curve Basis.1.\nCould not convert Procedural curve Basis.1.\n"
       "Could not convert Procedural curve Basis.1.\n"},
      {120, "Could not get Polynomial curve Edge.1.\n",
       "Could not convert Polynomial Curve Basis.1.\nCould not convert Polynomial curve Basis.1.\n"},
      {130, "", "Could not convert B-SPline Curve Basis.1.\n"},
  };
  cv5test::AdaptedOwner group(kEntityCurveGroup, 3, "Group.1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const int type = kEntityBoundedCurveBase + c.code;
    // The basis missing, of the next code (an arc over an ellipse, say), and
    // of the right code but not convertible.
    const struct {
      // For code 101 the three rows are no basis, a basis of code 102 and a basis of code 101. A
      // basis of the wrong kind is refused silently for all codes, while a missing one is silent
      // only for 101, 102 and 130.
      int basisCode;
      std::string messages;
    } situations[] = {{0, c.missing}, {c.code + 1, ""}, {c.code, c.failed}};
    for (const auto& s : situations) {
      SCOPED_TRACE(s.basisCode);
      StandIn edge(type, s.basisCode, &group);
      C5K_CurveAdapter* adapter = adapterOf(edge);
      ASSERT_TRUE(adapter);
      cv5test::OutputCapture capture;
      EXPECT_EQ(adapter->beginExport(), 0);
      EXPECT_EQ(capture.text(), s.messages);
      // Ending succeeds even after a refused beginning; the refusal shows only in the first
      // result.
      EXPECT_EQ(adapter->endExport(), 1);
      EXPECT_FALSE(oxTranslatorCATIA5::catia5Import::getImporter()->getProcessedItem(edge.getId()));
    }
    // An adapter on an entity of another type refuses before anything else.
    StandIn other(type, c.code, &group);
    // Picks an adapter that cannot fit: the one for 1130 everywhere, except on the 1130 entity
    // itself, which gets the one for 1100. It is declared after its entity and so is destroyed
    // first.
    std::unique_ptr<CC5ExportEntity> foreign(creator.create(type == 1130 ? 1100 : 1130));
    foreign->setEntity(&other);
    EXPECT_EQ(foreign->beginExport(), 0);
  }
  EXPECT_TRUE(session->rep->getItems().isEmpty());
}

TEST_F(CurveAdapters, WithoutWantCurvesEveryAdapterSucceedsAndBuildsNothing) {
  auto options = std::make_unique<oxTranslatorCATIA5::catiaV5InputOptions>();
  options->setWantCurves(false);
  // Ending the session first means that the next one is constructed with the new options already
  // registered.
  session.reset();
  {
    cv5test::OutputCapture quiet;
    oxModelDefn::kestrel_option_manager::getInstance()->registerOptions(std::move(options));
    session = std::make_unique<cv5test::TranslatorSession>();
  }
  cv5test::AdaptedOwner group(kEntityCurveGroup, 3, "Group.1");
  for (int code : {100, 101, 102, 105, 110, 120, 130}) {
    // These edges have no basis, which otherwise makes beginExport return 0. Success without any
    // text shows that the curve option is looked at before the basis is asked for.
    StandIn edge(kEntityBoundedCurveBase + code, 0, &group);
    cv5test::OutputCapture capture;
    EXPECT_EQ(adapterOf(edge)->beginExport(), 1) << code;
    EXPECT_EQ(capture.text(), "") << code;
  }
  EXPECT_TRUE(session->rep->getItems().isEmpty());
}

// Tags are written in order from 1, so a record's index is its tag minus one.
enum Tag : int32_t {
  kLine = 1,
  kStartVertex,
  kEndVertex,
  kLineStart,
  kLineEnd,
  kLineEdge,
  kBSpline,
  kSplineStart,
  kSplineEnd,
  kSplineEdge,
  kRadii,
  kEmpty,
  kAngles,
  kSpiral,
  kSpiralStart,
  kSpiralMiddle,
  kSpiralEnd,
  kLongSpiralEdge,
  kShortSpiralEdge,
  kCircle,
  kCircleStart,
  kNearlyClosed,
  kJustOpen,
  kClosedEdge,
  kOpenEdge,
  kPolynomial,
  kPolynomialStart,
  kPolynomialEnd,
  kPolynomialEdge,
  kPointEdge,
};

// For example, kLineEdge is tag 6 and its record has index 5. This holds only while writeRecords
// adds its records in the order of the enumerators, so a new tag needs its record at the same
// place.
int32_t indexOf(int32_t tag) { return tag - 1; }

void writeRecords(CgmStreamWriter& writer) {
  // Along x from the origin at speed 1 over [0, 10]; its edge runs from 5
  // back to 2.
  writer.addRecord(100, kLine, CgmPayloadWriter().refs({}).float64s({0, 0, 0, 1, 0, 0, 1, 0, 10}));
  cv5test::addLeafRecord(writer, 510, kStartVertex);
  cv5test::addLeafRecord(writer, 510, kEndVertex);
  cv5test::addPointOnCurveRecord(writer, kLineStart, kLine, 5);
  cv5test::addPointOnCurveRecord(writer, kLineEnd, kLine, 2);
  // All edges reuse the same two vertex records and differ only in their curve and in the points
  // on it.
  cv5test::addEdgeRecord(writer, kLineEdge, kLine, kStartVertex, kEndVertex, kLineStart, kLineEnd);
  // A quadratic B-spline over [0, 1] whose edge ends beyond its last knot.
  cv5test::BSplineCurveFixture bspline;
  // Multiplicities 3, 1 and 3 make seven knots, and seven minus the degree 2 minus 1 gives the
  // four poles listed below.
  bspline.knots = {2, {0, 0.5, 1}, {3, 1, 3}};
  bspline.poles = {0, 0, 0, 1, 1, 0, 2, 1, 0, 3, 0, 0};
  writer.addRecord(130, kBSpline, cv5test::bsplineCurvePayload(bspline));
  cv5test::addPointOnCurveRecord(writer, kSplineStart, kBSpline, 0.25);
  cv5test::addPointOnCurveRecord(writer, kSplineEnd, kBSpline, 1.5, 2);
  cv5test::addEdgeRecord(writer, kSplineEdge, kBSpline, kStartVertex, kEndVertex, kSplineStart, kSplineEnd);
  // A spiral under two edges of different ranges.
  writer.addRecord(301, kRadii, writeValueTriple(writer.payload().refs({}), 1, 2));
  writer.addRecord(300, kEmpty, writer.payload().refs({}).int32(0).float64s({0, 0}).int32(0).float64s({0, 0}));
  writer.addRecord(301, kAngles, writeValueTriple(writer.payload().refs({}), 0, 2 * kGeomPi));
  cv5test::SpiralFixture frame;
  frame.start = 0;
  frame.end = 4;
  writer.addRecord(105, kSpiral, writeSpiralCurve(writer.payload().refs({kRadii, kEmpty, kAngles}), frame));
  cv5test::addPointOnCurveRecord(writer, kSpiralStart, kSpiral, 0.5);
  cv5test::addPointOnCurveRecord(writer, kSpiralMiddle, kSpiral, 2);
  cv5test::addPointOnCurveRecord(writer, kSpiralEnd, kSpiral, 3.5);
  // Both edges refer to the same spiral record and start at the same point but end at different
  // ones, so they can share a basis while their trims differ.
  cv5test::addEdgeRecord(writer, kLongSpiralEdge, kSpiral, kStartVertex, kEndVertex, kSpiralStart, kSpiralEnd);
  cv5test::addEdgeRecord(writer, kShortSpiralEdge, kSpiral, kStartVertex, kEndVertex, kSpiralStart, kSpiralMiddle);
  // A circle of radius 2 over its whole turn, with edges whose ends lie
  // 0.0009 and 0.002 apart.
  writer.addRecord(101, kCircle, CgmPayloadWriter().refs({}).float64s({0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 4 * kGeomPi, 1}));
  cv5test::addPointOnCurveRecord(writer, kCircleStart, kCircle, 1);
  cv5test::addPointOnCurveRecord(writer, kNearlyClosed, kCircle, 1.0009);
  cv5test::addPointOnCurveRecord(writer, kJustOpen, kCircle, 1.002);
  cv5test::addEdgeRecord(writer, kClosedEdge, kCircle, kStartVertex, kEndVertex, kCircleStart, kNearlyClosed);
  cv5test::addEdgeRecord(writer, kOpenEdge, kCircle, kStartVertex, kEndVertex, kCircleStart, kJustOpen);
  // A polynomial curve of three spans over [0, 3]; one edge over part of
  // it, one whose ends are the same point.
  cv5test::PolynomialCurveFixture p;
  // Each axis gives a value and two derivatives at the four breakpoints. That makes six conditions
  // per span, three at either end, which is what a polynomial of degree 5 needs.
  p.degree = 5;
  p.breakpoints = {0, 1, 2.5, 3};
  p.values = {{0, 1, 4, 5}, {1, 0, 2, 2}, {0, 0, 1, 3}};
  p.firstDerivatives = {{0.5, 0.5, 1, 1}, {-1, 1, 0, 0.5}, {0, 0.5, 2, 1}};
  p.secondDerivatives = {{0, 1, 0, -1}, {0.5, 0, 0, 1}, {0, 0, 1, 0}};
  p.start = 0;
  p.end = 3;
  writer.addRecord(120, kPolynomial, cv5test::polynomialCurvePayload(p));
  cv5test::addPointOnCurveRecord(writer, kPolynomialStart, kPolynomial, 0.5, 1);
  cv5test::addPointOnCurveRecord(writer, kPolynomialEnd, kPolynomial, 0.5, 3);
  cv5test::addEdgeRecord(writer, kPolynomialEdge, kPolynomial, kStartVertex, kEndVertex, kPolynomialStart,
                         kPolynomialEnd);
  // The same point serves as start and end, so the edge's parameter range has no length.
  cv5test::addEdgeRecord(writer, kPointEdge, kPolynomial, kStartVertex, kEndVertex, kPolynomialStart,
                         kPolynomialStart);
}

class BoundedCurveAdapters : public CurveAdapters {
 protected:
  // edgeOf reads from the record table loaded here, so no edge can be made earlier. The inherited
  // TearDown forgets the table again.
  void SetUp() override {
    CurveAdapters::SetUp();
    CgmStreamWriter writer;
    writeRecords(writer);
    cv5test::loadCgmRecordTable(writer);
  }
  // The code is passed separately from the record and has to suit it: 100 goes with kLineEdge and
  // gives type 1100.
  static std::unique_ptr<CC5GeomBoundedCurve> edgeOf(int code, int32_t tag, CC5Entity* parent) {
    CC5GeomFactory factory;
    return factory.createBoundedCurve(code, indexOf(tag), kNullId, parent);
  }
  // A failed assertion in here leaves only this helper; the calling test goes on with its next
  // statement.
  static void expectEndsOf(CC5GeomBoundedCurve& edge, const oxModelDefn::trimmed_curve& curve) {
    double S[3], E[3];
    oxLinear::Point start, end;
    ASSERT_EQ(edge.getStartPoint(S), 1);
    ASSERT_EQ(edge.getEndPoint(E), 1);
    ASSERT_TRUE(curve.evalPoint(curve.getStartParam(), start));
    ASSERT_TRUE(curve.evalPoint(curve.getEndParam(), end));
    EXPECT_LT(oxLinear::distance(start, oxLinear::Point(S)), 1e-9);
    EXPECT_LT(oxLinear::distance(end, oxLinear::Point(E)), 1e-9);
  }
};

TEST_F(BoundedCurveAdapters, AnInvertedEdgeIsTrimmedBackwardsAndARecordMetTwiceIsOneItem) {
  cv5test::AdaptedOwner group(kEntityCurveGroup, 3, "Group.1");
  auto edge = edgeOf(100, kLineEdge, &group);
  ASSERT_EQ(edge->getType(), 1100);
  ASSERT_EQ(adapterOf(*edge)->beginExport(), 1);
  ASSERT_EQ(session->rep->getItems().size(), 1u);
  auto trimmed = session->rep->getItems()[0].dynamicCast<oxModelDefn::trimmed_curve>();
  ASSERT_TRUE(trimmed);
  // The trim keeps the edge's own direction instead of sorting the parameters: 5 comes before 2,
  // so the sense is false and the curve runs from x = 5 to x = 2.
  EXPECT_EQ(trimmed->getStartParam(), 5);
  EXPECT_EQ(trimmed->getEndParam(), 2);
  EXPECT_FALSE(trimmed->getSense());
  expectEndsOf(*edge, *trimmed);
  // The item is remembered under the edge's record id, which the repeated conversions below depend
  // on.
  EXPECT_EQ(oxTranslatorCATIA5::catia5Import::getImporter()->getProcessedItem(edge->getId()).get(), trimmed.get());

  // The same record listed again in the group: no second item. Under a
  // composite the item met again is still a segment.
  auto again = edgeOf(100, kLineEdge, &group);
  cv5test::OutputCapture capture;
  EXPECT_EQ(adapterOf(*again)->beginExport(), 1);
  EXPECT_EQ(adapterOf(*again)->getItem().get(), trimmed.get());
  EXPECT_EQ(session->rep->getItems().size(), 1u);
  cv5test::AdaptedOwner composite(kEntityCompositeCurve, 20, "Group.1");
  auto* collector = dynamic_cast<C5K_CompositeCurve*>(composite.getExportEntity());
  ASSERT_TRUE(collector);
  ASSERT_EQ(collector->beginExport(), 1);
  auto member = edgeOf(100, kLineEdge, &composite);
  EXPECT_EQ(adapterOf(*member)->beginExport(), 1);
  ASSERT_EQ(collector->getSegments().size(), 1u);
  EXPECT_EQ(collector->getSegments()[0]->getParentCurve().get(), trimmed.get());
  EXPECT_EQ(collector->endExport(), 1);
  EXPECT_EQ(capture.text(), "");
  // The two items are the trimmed line and the composite. The line used as a segment was not added
  // a second time.
  EXPECT_EQ(session->rep->getItems().size(), 2u);
}

TEST_F(BoundedCurveAdapters, ASplineEdgeIsClampedIntoTheSplinesDomain) {
  cv5test::AdaptedOwner group(kEntityCurveGroup, 3, "Group.1");
  auto edge = edgeOf(130, kSplineEdge, &group);
  ASSERT_EQ(adapterOf(*edge)->beginExport(), 1);
  auto trimmed = adapterOf(*edge)->getItem().dynamicCast<oxModelDefn::trimmed_curve>();
  ASSERT_TRUE(trimmed);
  EXPECT_NEAR(trimmed->getStartParam(), edge->getStartParam(), 1e-12);
  // The edge ends beyond the spline's last knot at 1, so its end is set to exactly 1. The start
  // already lies inside the domain and has to agree only up to rounding.
  EXPECT_EQ(trimmed->getEndParam(), 1) << edge->getEndParam();
  EXPECT_TRUE(trimmed->getSense());
}

TEST_F(BoundedCurveAdapters, TwoEdgesOnOneSpiralShareOneFitEachOverItsOwnRange) {
  cv5test::AdaptedOwner group(kEntityCurveGroup, 3, "Group.1");
  auto longEdge = edgeOf(105, kLongSpiralEdge, &group);
  auto shortEdge = edgeOf(105, kShortSpiralEdge, &group);
  ASSERT_TRUE(longEdge && shortEdge);
  cv5test::OutputCapture capture(1);
  ASSERT_EQ(adapterOf(*longEdge)->beginExport(), 1);
  ASSERT_EQ(adapterOf(*shortEdge)->beginExport(), 1);
  // The first and the last occurrence can share a position only if the words appear at most once,
  // so the second edge did not cause another fit.
  EXPECT_EQ(capture.text().find("Fit curve"), capture.text().rfind("Fit curve")) << capture.text();
  ASSERT_EQ(session->rep->getItems().size(), 2u);
  ox::Reference<oxModelDefn::curve> basis;
  for (CC5GeomBoundedCurve* edge : {longEdge.get(), shortEdge.get()}) {
    auto trimmed = adapterOf(*edge)->getItem().dynamicCast<oxModelDefn::trimmed_curve>();
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(trimmed->getStartParam(), edge->getStartParam());
    EXPECT_EQ(trimmed->getEndParam(), edge->getEndParam());
    // The first round only stores the basis; the second compares its own with it by pointer.
    if (basis) {
      EXPECT_EQ(trimmed->getBasisCurve().get(), basis.get()) << "fitted once";
    }
    basis = trimmed->getBasisCurve();
    // Within the fit's tolerance of the reader's ends.
    double S[3];
    oxLinear::Point start;
    ASSERT_EQ(edge->getStartPoint(S), 1);
    ASSERT_TRUE(trimmed->evalPoint(trimmed->getStartParam(), start));
    EXPECT_LT(oxLinear::distance(start, oxLinear::Point(S)), 0.01);
  }
  // Makes sure that the two edges really differ, since equal ranges would prove nothing about
  // separate trims over one basis.
  EXPECT_NE(longEdge->getEndParam(), shortEdge->getEndParam());
}

TEST_F(BoundedCurveAdapters, APolynomialEdgeIsTrimmedTwiceUnlessItsRangeCollapses) {
  cv5test::AdaptedOwner group(kEntityCurveGroup, 3, "Group.1");
  auto edge = edgeOf(120, kPolynomialEdge, &group);
  ASSERT_EQ(adapterOf(*edge)->beginExport(), 1);
  auto outer = adapterOf(*edge)->getItem().dynamicCast<oxModelDefn::trimmed_curve>();
  ASSERT_TRUE(outer);
  auto inner = outer->getBasisCurve().dynamicCast<oxModelDefn::trimmed_curve>();
  ASSERT_TRUE(inner) << "a trimmed curve over the trimmed spline";
  EXPECT_TRUE(inner->getBasisCurve().dynamicCast<oxModelDefn::b_spline_curve>());
  // Inner and outer curve carry the same range, so the outer parameters stay valid on the curve
  // beneath.
  for (const auto& trimmed : {outer, inner}) {
    EXPECT_EQ(trimmed->getStartParam(), edge->getStartParam());
    EXPECT_EQ(trimmed->getEndParam(), edge->getEndParam());
  }
  expectEndsOf(*edge, *outer);

  auto point = edgeOf(120, kPointEdge, &group);
  ASSERT_EQ(adapterOf(*point)->beginExport(), 1);
  // With equal ends there is no range to trim to, so neither trim is made and the item is the
  // spline itself.
  EXPECT_TRUE(adapterOf(*point)->getItem().dynamicCast<oxModelDefn::b_spline_curve>()) << "the whole spline";
}

TEST_F(BoundedCurveAdapters, ClosureFollowsTheEndsOfTheBoundedCurve) {
  // Ends within 0.001 close the piece; farther apart the circle is still
  // periodic.
  const struct {
    int32_t edge;
    int closure;
  } cases[] = {{kClosedEdge, 1}, {kOpenEdge, 2}};
  for (const auto& c : cases) {
    auto edge = edgeOf(101, c.edge, nullptr);
    // The basis has the edge as its parent and must not outlive it. The circle is the same in both
    // cases, so the different answers come from the edge: its gap of 0.0009 lies within the limit
    // and 0.002 does not.
    auto basis = edge->getCurve();
    ASSERT_TRUE(basis);
    EXPECT_EQ(oxTranslatorCATIA5::C5K_CurveEvaluator(basis.get()).closure(), c.closure) << c.edge;
  }
}

TEST_F(BoundedCurveAdapters, ABasisUnderABoundedCurveOfAnotherCodeKeepsItsOwnRange) {
  auto line = edgeOf(100, kLineEdge, nullptr);
  CC5GeomFactory factory;
  // The parent is an edge of type 1100 while the curve has code 130, so the edge's range from 5 to
  // 2 does not apply. The spline keeps its own range from 0 to 1, which also gives the forward
  // sense.
  auto spline = factory.createCurve(130, indexOf(kBSpline), line.get());
  auto trimmed = C5K_Curve::buildBSplineCurve(spline.get(), true).dynamicCast<oxModelDefn::trimmed_curve>();
  ASSERT_TRUE(trimmed);
  EXPECT_EQ(trimmed->getStartParam(), spline->getStartParam());
  EXPECT_EQ(trimmed->getEndParam(), spline->getEndParam());
  EXPECT_TRUE(trimmed->getSense());
}

}  // namespace
