#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/model/kestrel_options.h"
#include "host/model/topology.h"
#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_curve.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_skin_entity.h"
#include "reader/storage/reader_state.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/cgm_topology_record_writer.h"
#include "tests/support/face_adapter_fixtures.h"
#include "tests/support/output_capture.h"
#include "tests/support/translator_session.h"
#include "translator/adapters/c5k_composite_curve.h"
#include "translator/adapters/c5k_edge_adapters.h"
#include "translator/adapters/c5k_entity_creator.h"
#include "translator/c5_options.h"
#include "translator/catia5_import.h"

// The edge adapters: their refusals and message lines over stand-in edges,
// and the curves option, which wire edges follow and edges of loops do not.
namespace {

using cv5test::BRepWriter;
using oxTranslatorCATIA5::C5K_EdgeAdapter;
using oxTranslatorCATIA5::catia5Import;

// A basis curve of any code that no builder converts and no fit evaluates.
class Unconvertible : public CC5GeomCurve {
 public:
  // The name set here is the one the expected failure lines carry, which tells them apart from the
  // lines about a missing basis, where the edge's own name appears.
  Unconvertible(int code, int spans, CC5Entity* parent) : CC5GeomCurve(kNullId, parent), code_(code), spans_(spans) {
    setName("Basis.1");
  }
  int getType() const override { return code_; }
  // Returning 0 reports failure at any parameter, so a fit gets no points; the equational curve's
  // row therefore starts with "Could not evaluate Edge Basis.1."
  int evalPoint(double, double*, double*, double*) override { return 0; }
  double getStartParam() override { return 0; }
  double getEndParam() override { return 1; }
  int getSpanCount() override { return spans_; }

 private:
  int code_, spans_;
};

// An edge of the given type whose basis is missing (code 0) or unconvertible.
class StandInEdge : public CC5GeomBoundedCurve {
 public:
  // The adapter is created in the constructor's body, after type_ is set and once virtual calls
  // resolve to this class, so a call to getType() from there yields the requested type. The
  // fixture's creator must already be installed.
  StandInEdge(int type, int basisCode, int spans, CC5Entity* parent)
      : CC5GeomBoundedCurve(30, kNullId, parent), type_(type), basis_code_(basisCode), spans_(spans) {
    setName("Edge.1");
    createExportEntity();
  }
  int getType() const override { return type_; }
  // Each call hands the caller a new basis whose parent is this edge, so the edge must outlive the
  // curve it returned.
  std::unique_ptr<CC5GeomCurve> getCurve() override {
    if (basis_code_ == 0) return nullptr;
    return std::make_unique<Unconvertible>(basis_code_, spans_, this);
  }

 private:
  int type_, basis_code_, spans_;
};

class EdgeAdapters : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = setExportEntityCreator(&creator_); }
  // The session goes first, while the fixture's creator is still installed; then the earlier
  // creator is put back, so that nothing refers to creator_ once the fixture is gone.
  void TearDown() override {
    session_.reset();
    setExportEntityCreator(previous_);
    cv5test::forgetCgmDocument();
    oxModelDefn::kestrel_option_manager::getInstance()->unregisterOptions(
        oxString::CString(oxTranslatorCATIA5::kCatiaV5InputName));
  }
  // May be called repeatedly in one test: the old session and its options are dropped before new
  // ones are registered. Output written during the set-up is captured here, so it does not reach
  // the messages a test compares.
  void startSession(bool wantCurves) {
    session_.reset();
    oxModelDefn::kestrel_option_manager::getInstance()->unregisterOptions(
        oxString::CString(oxTranslatorCATIA5::kCatiaV5InputName));
    cv5test::OutputCapture quiet;
    auto options = std::make_unique<oxTranslatorCATIA5::catiaV5InputOptions>();
    // The option has to be set before the move below, which leaves the local pointer empty.
    options->setWantCurves(wantCurves);
    oxModelDefn::kestrel_option_manager::getInstance()->registerOptions(std::move(options));
    session_ = std::make_unique<cv5test::TranslatorSession>();
  }
  // Gives null when the entity has no adapter or one of another class, so a caller can test for an
  // edge adapter with the result.
  static C5K_EdgeAdapter* adapterOf(CC5Entity& entity) {
    return dynamic_cast<C5K_EdgeAdapter*>(entity.getExportEntity());
  }
  oxTranslatorCATIA5::C5K_EntityCreator creator_;
  CC5ExportEntityCreator* previous_ = nullptr;
  std::unique_ptr<cv5test::TranslatorSession> session_;
};

TEST_F(EdgeAdapters, RefusalsWriteTheLinesOfTheirKind) {
  startSession(true);
  const struct {
    int code;
    const char* missing;  // the edge's name
    const char* failed;   // the basis's name: the builder's, the converter's and beginExport's lines
    const char* noSpans;  // a spline basis without spans: beginExport's line alone
  } cases[] = {
      {150, "Could not get Edge Line Edge.1.\n",
       "Could not convert Edge Line Basis.1.\nCould not convert Edge Line Basis.1.\n", nullptr},
      {151, "Could not get Edge Arc Edge.1.\n", "Could not convert Edge Arc Basis.1.\nCould not convert Edge Arc Basis.1.\n",
       nullptr},
      {152, "Could not get Edge Ellipse Edge.1.\n",
       "Could not convert Edge Ellipse Basis.1.\nCould not convert Edge Ellipse Basis.1.\n", nullptr},
      {153, "Could not get Edge Parabola Edge.1.\n",
       "Could not convert Edge Parabola Basis.1.\nCould not convert Edge Parabola Basis.1.\n", nullptr},
      {154, "Could not get Edge Hyperbola Edge.1.\n",
       "Could not convert Edge Hyperbola Basis.1.\nCould not convert Edge Hyperbola Basis.1.\n", nullptr},
      {155, "Could not get Edge EquCurve Edge.1.\n",
       "Could not evaluate Edge Basis.1.\nCould not convert Equational Edge Basis.1.\n"
       "Could not convert Edge equational curve Basis.1.\nCould not convert Edge Equational curve Basis.1.\n",
       nullptr},
      {160, "Could not get Edge Polynomial Curve Edge.1.\n",
       "Could not convert Edge Polynomial Basis.1.\nCould not convert Edge Polynomial Curve Basis.1.\n",
       "Could not convert Edge Polynomial Curve Basis.1.\n"},
      {170, "Could not get Edge BSpline Curve Edge.1.\n",
       "Could not convert Edge BSpline Basis.1.\nCould not convert Edge BSpline Curve Basis.1.\n",
       "Could not convert Edge BSpline Curve Basis.1.\n"},
  };
  cv5test::AdaptedOwner group(kEntityCurveGroup, 3, "Group.1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const int type = kEntityBoundedCurveBase + c.code;
    // The basis missing, of the next code, of the right code but not
    // convertible, and (splines) without spans.
    const struct {
      // For code 150 the basis codes are 0, 151, 150 and 150. A basis of the wrong code is refused
      // silently, hence the empty string, whereas a missing or unconvertible one writes its lines.
      int basisCode, spans;
      const char* messages;
    } situations[] = {{0, 1, c.missing}, {c.code + 1, 1, ""}, {c.code, 1, c.failed}, {c.code, 0, c.noSpans}};
    for (const auto& s : situations) {
      // Null means that the situation does not apply to this kind, which differs from "", where
      // the adapter runs and must stay silent.
      if (!s.messages) continue;
      SCOPED_TRACE(std::to_string(s.basisCode) + " with " + std::to_string(s.spans) + " spans");
      StandInEdge edge(type, s.basisCode, s.spans, &group);
      C5K_EdgeAdapter* adapter = adapterOf(edge);
      ASSERT_TRUE(adapter);
      // Capturing starts after the edge and its adapter exist, so the text compared below comes
      // from beginExport() alone.
      cv5test::OutputCapture capture;
      EXPECT_EQ(adapter->beginExport(), 0);
      EXPECT_EQ(capture.text(), s.messages);
      EXPECT_FALSE(adapter->getConvertedCurve());
      // endExport() still reports success after a refused beginExport(); the edge without parent
      // below gets 0 from both.
      EXPECT_EQ(adapter->endExport(), 1);
    }
    // An adapter on an entity of another type, or on an edge without
    // parent, refuses before anything else.
    StandInEdge other(type, c.code, 1, &group);
    // The adapter is made for a different edge type than its entity: type 1170 gets an adapter for
    // 1150, the others one for 1170. It is declared after the entity it points to and so is
    // destroyed before it.
    std::unique_ptr<CC5ExportEntity> foreign(creator_.create(type == 1170 ? 1150 : 1170));
    foreign->setEntity(&other);
    // With basis code 0 this edge would write its "Could not get" line if the adapter went as far
    // as asking for the curve. The empty capture below shows that the parent is checked first.
    StandInEdge orphan(type, 0, 1, nullptr);
    cv5test::OutputCapture capture;
    EXPECT_EQ(foreign->beginExport(), 0);
    EXPECT_EQ(adapterOf(orphan)->beginExport(), 0);
    EXPECT_EQ(adapterOf(orphan)->endExport(), 0);
    EXPECT_EQ(capture.text(), "");
  }
  // None of the refusals may leave a curve among the session's items.
  EXPECT_TRUE(session_->rep->getItems().isEmpty());
}

// One line of the parameter plane of a plane as a wire edge, and a square
// face of the same plane.
struct WireAndFace {
  // These are record tags; BRepWriter::index() turns them into the indexes that the reader and the
  // importer's map take.
  int32_t wireEdge = 0, squareFace = 0, skin = 0;
};

WireAndFace writeWireAndFace() {
  BRepWriter w;
  cv5test::addLeafRecord(w.writer, 510, w.next());  // index 0 is none to the maps
  const int32_t plane = w.plane();
  WireAndFace tags;
  // The wire edge is in no loop and not in the skin's list, so exporting the skin does not bring
  // it in and the test exports it by itself.
  tags.wireEdge = w.edge(w.pcurve(plane, 0, 0, 1, 1, 2), 0, 2);
  tags.squareFace = w.rectangleFace(plane, 0, 1, 0, 1);
  tags.skin = w.skin({tags.squareFace});
  w.load();
  return tags;
}

// Crosses the two kinds of parent with the option on and off. The face is exported in all four
// cases, which shows that the option does not reach its loop.
TEST_F(EdgeAdapters, WireEdgesFollowTheCurvesOptionAndEdgesOfLoopsAlwaysConvert) {
  const struct {
    const char* what;
    int parent;
    bool wantCurves;
    bool converted;
  } cases[] = {
      {"in a curve group", kEntityCurveGroup, true, true},   {"in a curve group, no curves", kEntityCurveGroup, false, false},
      {"in a composite", kEntityCompositeCurve, true, true}, {"in a composite, no curves", kEntityCompositeCurve, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    startSession(c.wantCurves);
    const WireAndFace tags = writeWireAndFace();
    cv5test::AdaptedOwner parent(c.parent, 3, "Group.1");
    // Null for a curve group. The pointer then decides below where the converted curve is looked
    // for: among the composite's segments or among the session's items.
    auto* composite = dynamic_cast<oxTranslatorCATIA5::C5K_CompositeCurve*>(parent.getExportEntity());
    if (composite) {
      // The composite has to be begun before its edge, which adds its segment to it during its own
      // beginExport().
      ASSERT_EQ(composite->beginExport(), 1);
    }
    std::unique_ptr<CC5GeomBoundedCurve> edge =
        CC5GeomFactory().createBoundedCurve(150, BRepWriter::index(tags.wireEdge), kNullId, &parent);
    ASSERT_TRUE(edge);
    ASSERT_EQ(edge->getType(), 1150);
    cv5test::OutputCapture capture;
    // Expected to be 1 with the option off as well: leaving a curve out is not a failure, and only
    // getConvertedCurve() tells the two outcomes apart.
    EXPECT_EQ(adapterOf(*edge)->beginExport(), 1);
    EXPECT_EQ(static_cast<bool>(adapterOf(*edge)->getConvertedCurve()), c.converted);
    if (composite) {
      EXPECT_EQ(composite->getSegments().size(), c.converted ? 1u : 0u);
    } else {
      EXPECT_EQ(session_->rep->getItems().size(), c.converted ? 1u : 0u);
    }
    if (!c.converted) {
      EXPECT_EQ(capture.text(), "") << "a curve left out by the option says nothing";
    }

    // The square's edges belong to its face, whatever the option.
    cv5test::AdaptedOwner body(kEntityBody);
    CC5SkinEntity skin(BRepWriter::index(tags.skin), &body);
    // Exporting the skin converts its face, which is then fetched from the importer under the
    // index of the face's record.
    skin.exportEntity();
    auto face = catia5Import::getImporter()->getProcessedItem(BRepWriter::index(tags.squareFace))
                    .dynamicCast<oxModelDefn::face_surface>();
    ASSERT_TRUE(face) << capture.text();
    ASSERT_EQ(face->getBounds().size(), 1u);
    auto loop = face->getBounds()[0]->getBoundary().dynamicCast<oxModelDefn::edge_loop>();
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->getEdges().size(), 4u);
    // The next case writes and loads its records afresh, so this document is dropped first.
    cv5test::forgetCgmDocument();
  }
}

}  // namespace
