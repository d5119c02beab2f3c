#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/base/ox_os_output.h"
#include "host/model/bounded_curves.h"
#include "host/model/conics.h"
#include "host/model/kestrel_options.h"
#include "host/model/points.h"
#include "host/model/shells.h"
#include "host/model/topology.h"
#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/entities/c5_loop_entity.h"
#include "reader/entities/c5_skin_entity.h"
#include "reader/storage/reader_state.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/cgm_topology_record_writer.h"
#include "tests/support/face_adapter_fixtures.h"
#include "tests/support/output_capture.h"
#include "tests/support/translator_session.h"
#include "translator/adapters/c5k_edge.h"
#include "translator/adapters/c5k_entity_creator.h"
#include "translator/adapters/c5k_loop.h"
#include "translator/c5_options.h"

// Loops of faces through the edge adapters and the loop adapter: bounds of
// oriented edges that close, an edge shared by two faces made once.
namespace {

using cv5test::BRepWriter;
using oxTranslatorCATIA5::catia5Import;

class LoopAdapter : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = setExportEntityCreator(&creator_); }
  void TearDown() override {
    oxTranslatorCATIA5::C5K_Edge::refuseFitsForTesting(false);
    setExportEntityCreator(previous_);
    cv5test::forgetCgmDocument();
    oxModelDefn::kestrel_option_manager::getInstance()->unregisterOptions(
        oxString::CString(oxTranslatorCATIA5::kCatiaV5InputName));
  }
  static ox::Reference<oxModelDefn::entity> processed(int32_t tag) {
    return catia5Import::getImporter()->getProcessedItem(BRepWriter::index(tag));
  }
  cv5test::TranslatorSession driver_;
  oxTranslatorCATIA5::C5K_EntityCreator creator_;
  CC5ExportEntityCreator* previous_ = nullptr;
};

oxLinear::Point pointOf(const ox::Reference<oxModelDefn::vertex>& v) {
  auto vp = v.dynamicCast<oxModelDefn::vertex_point>();
  EXPECT_TRUE(vp);
  return vp ? vp->getVertexGeometry()->getPoint() : oxLinear::Point();
}

TEST_F(LoopAdapter, TwoSquaresShareTheirCommonEdgeAndEveryLoopCloses) {
  for (bool fitted : {true, false}) {
    SCOPED_TRACE(fitted ? "fitted edges" : "exact parameter curves");
    oxTranslatorCATIA5::C5K_Edge::refuseFitsForTesting(!fitted);
    BRepWriter w;
    cv5test::addLeafRecord(w.writer, 510, w.next());  // index 0 is none to the maps
    const int32_t plane = w.plane();
    const auto side = [&](double u, double v, double du, double dv) {
      const int32_t curve = w.pcurve(plane, u, v, du, dv, 1);
      return std::pair{curve, w.edge(curve, 0, 1)};
    };
    const auto a1 = side(0, 0, 1, 0), shared = side(1, 0, 0, 1), a3 = side(1, 1, -1, 0), a4 = side(0, 1, 0, -1);
    const int32_t loopA = w.loop({a1, shared, a3, a4}, plane);
    const auto b1 = side(1, 0, 1, 0), b2 = side(2, 0, 0, 1), b3 = side(2, 1, -1, 0);
    const int32_t loopB = w.loop({b1, b2, b3, shared}, plane, 1, {1, 1, 1, -1});
    const int32_t faceA = w.face(plane, {loopA});
    const int32_t faceB = w.face(plane, {loopB});
    const int32_t skinTag = w.skin({faceA, faceB});
    w.load();

    cv5test::AdaptedOwner body(kEntityBody);
    cv5test::OutputCapture messages;
    oxOS::AppOutputStream& out = catia5Import::getImporter()->output();
    const int level = out.getLevel();
    out.setLevel(2);  // the fit lines
    CC5SkinEntity skin(BRepWriter::index(skinTag), &body);
    skin.exportEntity();
    out.setLevel(level);
    size_t fits = 0;
    for (size_t at = messages.text().find("Fit "); at != std::string::npos; at = messages.text().find("Fit ", at + 1))
      ++fits;
    EXPECT_EQ(fits, 7u) << "the second face reuses the shared edge's curve without fitting it again\n"
                        << messages.text();

    auto sharedCurve = processed(shared.second).dynamicCast<oxModelDefn::edge_curve>();
    ASSERT_TRUE(sharedCurve) << messages.text();
    std::vector<bool> sharedUses;
    for (int32_t faceTag : {faceA, faceB}) {
      auto face = processed(faceTag).dynamicCast<oxModelDefn::face_surface>();
      ASSERT_TRUE(face) << messages.text();
      ASSERT_EQ(face->getBounds().size(), 1u);
      auto bound = face->getBounds()[0];
      EXPECT_TRUE(bound.dynamicCast<oxModelDefn::face_outer_bound>());
      auto loop = bound->getBoundary().dynamicCast<oxModelDefn::edge_loop>();
      ASSERT_TRUE(loop);
      const auto& edges = loop->getEdges();
      ASSERT_EQ(edges.size(), 4u);
      for (size_t i = 0; i < edges.size(); ++i) {
        const auto& next = edges[(i + 1) % edges.size()];
        EXPECT_LE(oxLinear::distance(pointOf(edges[i]->getEndVertex()), pointOf(next->getStartVertex())), 1e-9)
            << "face " << faceTag << " edge " << i;
        if (edges[i]->getEdgeElement().get() == sharedCurve.get()) sharedUses.push_back(edges[i]->getOrientation());
      }
      if (!fitted) {
        EXPECT_EQ(sharedCurve->getEdgeGeometry()->getDimension(), 3) << "a parameter curve placed on the plane";
      }
    }
    EXPECT_EQ(sharedUses, (std::vector<bool>{true, false})) << "one edge curve, used once each way";

    // Met again under another owner, each face is made anew over the surface
    // of the face made first.
    std::vector<ox::Reference<oxModelDefn::face>> first;
    for (int32_t faceTag : {faceA, faceB}) first.push_back(processed(faceTag).dynamicCast<oxModelDefn::face>());
    const size_t said = messages.text().size();
    cv5test::AdaptedOwner group(kEntitySurfaceGroup);
    CC5SkinEntity again(BRepWriter::index(skinTag), &group);
    again.exportEntity();
    EXPECT_EQ(messages.text().substr(said).find("Face"), std::string::npos) << messages.text().substr(said);
    auto model = processed(skinTag).dynamicCast<oxModelDefn::shell_based_surface_model>();
    ASSERT_TRUE(model);
    ASSERT_EQ(model->getNumShells(), 1u);
    const auto& faces = model->getShell(0)->getFaces();
    ASSERT_EQ(faces.size(), 2u);
    for (size_t k = 0; k < faces.size(); ++k) {
      EXPECT_NE(faces[k].dynamicCast<oxModelDefn::oriented_face>()->getFaceElement(), first[k]);
      EXPECT_EQ(faces[k]->getFaceGeometry(), first[k]->getFaceGeometry());
    }
    cv5test::forgetCgmDocument();
    // The next document reuses the record indices.
    catia5Import::getImporter()->clearProcessedID();
  }
}

// The unit square of the plane, counter-clockwise, whose first edge starts
// at a point on curve that names a vertex record before the edge's curve:
// the point has no coordinates, and the edge's parameter there is the
// point's entry on the curve when it has one (atStart), else unknown.
struct DamagedSquare {
  int32_t edges[4];
  int32_t startVertex;  // of the first edge
  int32_t loop;
  int32_t face;
};

DamagedSquare damagedSquare(BRepWriter& w, int32_t plane, bool atStart) {
  DamagedSquare square;
  const int32_t first = w.pcurve(plane, 0, 0, 1, 0, 1);
  square.startVertex = w.next();
  cv5test::addLeafRecord(w.writer, 510, square.startVertex);
  const int32_t endVertex = w.next();
  cv5test::addLeafRecord(w.writer, 510, endVertex);
  const int32_t startPoint = w.next();
  std::vector<cv5test::PointOnCurveEntry> entries = {{square.startVertex, 0.5}};
  if (atStart) entries.push_back({first, 0});
  cv5test::addPointOnCurveRecord(w.writer, startPoint, entries);
  const int32_t endPoint = w.next();
  cv5test::addPointOnCurveRecord(w.writer, endPoint, first, 1);
  square.edges[0] = w.next();
  cv5test::addEdgeRecord(w.writer, square.edges[0], first, square.startVertex, endVertex, startPoint, endPoint);
  std::vector<std::pair<int32_t, int32_t>> uses = {{first, square.edges[0]}};
  const double sides[3][4] = {{1, 0, 0, 1}, {1, 1, -1, 0}, {0, 1, 0, -1}};
  for (int k = 0; k < 3; ++k) {
    const int32_t curve = w.pcurve(plane, sides[k][0], sides[k][1], sides[k][2], sides[k][3], 1);
    square.edges[k + 1] = w.edge(curve, 0, 1);
    uses.push_back({curve, square.edges[k + 1]});
  }
  square.loop = w.loop(uses, plane);
  square.face = w.face(plane, {square.loop});
  return square;
}

// Exports the faces as one skin of a body and answers the face made of each.
std::vector<ox::Reference<oxModelDefn::face_surface>> exportFaces(BRepWriter& w, const std::vector<int32_t>& faces) {
  const int32_t skinTag = w.skin(faces);
  w.load();
  cv5test::AdaptedOwner body(kEntityBody);
  CC5SkinEntity skin(BRepWriter::index(skinTag), &body);
  skin.exportEntity();
  std::vector<ox::Reference<oxModelDefn::face_surface>> made;
  for (int32_t face : faces)
    made.push_back(
        catia5Import::getImporter()->getProcessedItem(BRepWriter::index(face)).dynamicCast<oxModelDefn::face_surface>());
  return made;
}

// An end whose point on curve gives no coordinates: on a fitted edge, a
// trimmed curve, it lies on the fit at the edge's parameter; on the exact
// parameter curve there is nothing to place it by, and the edge is refused.
TEST_F(LoopAdapter, AnEndWithoutAPointLiesOnTheTrimmedCurveAtTheEdgesParameter) {
  for (bool fitted : {true, false}) {
    SCOPED_TRACE(fitted ? "fitted edges" : "exact parameter curves");
    oxTranslatorCATIA5::C5K_Edge::refuseFitsForTesting(!fitted);
    BRepWriter w;
    cv5test::addLeafRecord(w.writer, 510, w.next());  // index 0 is none to the maps
    const DamagedSquare square = damagedSquare(w, w.plane(), true);
    cv5test::OutputCapture messages;
    const auto faces = exportFaces(w, {square.face});
    ASSERT_TRUE(faces[0]) << messages.text();
    ASSERT_EQ(faces[0]->getBounds().size(), 1u);
    auto loop = faces[0]->getBounds()[0]->getBoundary().dynamicCast<oxModelDefn::edge_loop>();
    ASSERT_TRUE(loop);
    const auto& edges = loop->getEdges();
    const std::string refusal = "Error: could not create vertex for edge \n";
    if (!fitted) {
      EXPECT_NE(messages.text().find(refusal), std::string::npos) << messages.text();
      EXPECT_EQ(edges.size(), 3u);
      EXPECT_FALSE(processed(square.edges[0]));
      EXPECT_FALSE(processed(square.startVertex));
    } else {
      EXPECT_EQ(messages.text().find(refusal), std::string::npos) << messages.text();
      ASSERT_EQ(edges.size(), 4u);
      // The reader's own point of the edge at its parameter there.
      std::unique_ptr<CC5GeomBoundedSurface> face =
          CC5GeomFactory().createBoundedSurface(200, BRepWriter::index(square.face), nullptr);
      std::unique_ptr<CC5LoopEntity> uses(face->getLoop(0));
      std::unique_ptr<CC5GeomBoundedCurve> edge(uses->getEdge(0));
      std::unique_ptr<CC5GeomCurve> curve = edge->getCurve();
      double S[3];
      ASSERT_EQ(edge->getStartPoint(S), 0) << "no point of its own";
      ASSERT_EQ(curve->evalPoint(edge->getStartParam(), S, nullptr, nullptr), 1);
      const auto start = processed(square.startVertex).dynamicCast<oxModelDefn::vertex>();
      ASSERT_TRUE(start);
      EXPECT_EQ(edges[0]->getStartVertex().get(), start.get());
      EXPECT_LE(oxLinear::distance(pointOf(start), oxLinear::Point(S)), 1e-9);
      EXPECT_LE(oxLinear::distance(pointOf(edges[3]->getEndVertex()), pointOf(start)), 1e-6) << "the loop closes";
    }
    cv5test::forgetCgmDocument();
    catia5Import::getImporter()->clearProcessedID();
  }
}

// Edges handed to a loop whose face has no surface yet: an end the reader
// cannot locate has no place even on a trimmed curve, and a curve that is
// neither bounded in space nor in the parameter plane of a known surface
// gives the edge no geometry. Both refuse the edge with a message, so that a
// bound with a gap is not taken for a whole one.
TEST_F(LoopAdapter, AnEdgeIsRefusedWhenAnEndHasNoPlaceOrTheEdgeNoGeometry) {
  BRepWriter w;
  cv5test::addLeafRecord(w.writer, 510, w.next());  // index 0 is none to the maps
  const DamagedSquare square = damagedSquare(w, w.plane(), false);
  w.load();
  std::unique_ptr<CC5GeomBoundedSurface> face =
      CC5GeomFactory().createBoundedSurface(200, BRepWriter::index(square.face), nullptr);
  ASSERT_TRUE(face);
  std::unique_ptr<CC5LoopEntity> loop(face->getLoop(0));
  ASSERT_TRUE(loop);
  auto* adapter = dynamic_cast<oxTranslatorCATIA5::C5K_Loop*>(loop->getExportEntity());
  ASSERT_TRUE(adapter);
  ASSERT_EQ(adapter->beginExport(), 1);
  EXPECT_FALSE(adapter->getSurface()) << "the face was not converted";

  // Sides of the square, in space and in the parameter plane.
  const auto line = [](double x, double y, double dx, double dy, bool inPlane) -> ox::Reference<oxModelDefn::curve> {
    if (inPlane)
      return new oxModelDefn::line(new oxModelDefn::cartesian_point(x, y),
                                   new oxModelDefn::vector(new oxModelDefn::direction(dx, dy), 1));
    return new oxModelDefn::line(new oxModelDefn::cartesian_point(x, y, 0),
                                 new oxModelDefn::vector(new oxModelDefn::direction(dx, dy, 0), 1));
  };
  const auto piece = [](const ox::Reference<oxModelDefn::curve>& basis) -> ox::Reference<oxModelDefn::curve> {
    return new oxModelDefn::trimmed_curve(basis, 0, 1, true);
  };
  const struct {
    const char* what;
    int use;
    ox::Reference<oxModelDefn::curve> curve;
    std::string message;
    int count;
  } cases[] = {
      {"a bounded curve in space", 2, piece(line(1, 1, -1, 0, false)), "", 1},
      {"an end the reader cannot locate", 0, piece(line(0, 0, 1, 0, false)),
       "Error: could not create vertex for edge \n", 0},
      {"a curve of the parameter plane, no surface", 1, piece(line(1, 0, 0, 1, true)),
       "Error: could not create edge curve for edge \n", 0},
      {"an unbounded curve", 1, line(1, 0, 0, 1, false), "Error: could not create edge curve for edge \n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CC5GeomBoundedCurve> edge(loop->getEdge(c.use));
    ASSERT_TRUE(edge);
    if (c.use == 0) {
      ASSERT_TRUE(isGeomMissingValue(edge->getStartParam()));
      double S[3];
      ASSERT_NE(edge->getStartPoint(S), 1);
    }
    cv5test::OutputCapture messages;
    EXPECT_EQ(adapter->addLoopEdge(edge.get(), c.curve, true), c.count) << "0 for a refused edge";
    EXPECT_EQ(messages.text(), c.message);
    EXPECT_EQ(static_cast<bool>(processed(square.edges[c.use])), c.count > 0);
  }
  EXPECT_FALSE(processed(square.startVertex));
  catia5Import::getImporter()->clearProcessedID();
}

// A loop without edge uses is reported twice and makes no bound; the face
// keeps the bound of its other loop.
TEST_F(LoopAdapter, AnEmptyLoopIsReportedAndTheFaceKeepsItsOtherBounds) {
  BRepWriter w;
  cv5test::addLeafRecord(w.writer, 510, w.next());  // index 0 is none to the maps
  const int32_t plane = w.plane();
  const int32_t outer = w.rectangleLoop(plane, 0, 1, 0, 1);
  const int32_t empty = w.loop({}, plane);
  const int32_t faceTag = w.face(plane, {outer, empty});
  cv5test::OutputCapture messages;
  const auto faces = exportFaces(w, {faceTag});
  EXPECT_NE(messages.text().find("Warning: Loop  has no edge entities\nCould not convert Loop .\n"), std::string::npos)
      << messages.text();
  ASSERT_TRUE(faces[0]) << messages.text();
  ASSERT_EQ(faces[0]->getBounds().size(), 1u);
  EXPECT_EQ(faces[0]->getBounds()[0]->getBoundary().dynamicCast<oxModelDefn::edge_loop>()->getEdges().size(), 4u);
  catia5Import::getImporter()->clearProcessedID();
}

// An inner loop bounds its face as a face bound, any other as the outer
// bound; on a face whose surface has a left-handed frame the bounds run
// against the neutral surface, which lies on a right-handed one.
TEST_F(LoopAdapter, InnerLoopsAreFaceBoundsAndLeftHandedFacesTurnTheirBounds) {
  const double pi = kGeomPi;
  const auto sphere = [pi](double zSign) {
    return std::vector<double>{1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, zSign, 3, 0, 2 * pi, -pi / 2, pi / 2, 1};
  };
  const struct {
    const char* what;
    int16_t code;
    std::vector<double> values;  // of the surface; none for the plane
    bool withHole;
    std::vector<bool> outer, orientation;  // per bound
  } cases[] = {
      {"plane with a hole", 200, {}, true, {true, false}, {true, true}},
      {"right-handed sphere", 203, sphere(1), false, {true}, {true}},
      {"left-handed sphere", 203, sphere(-1), false, {true}, {false}},
      {"left-handed sphere with a hole", 203, sphere(-1), true, {true, false}, {false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BRepWriter w;
    cv5test::addLeafRecord(w.writer, 510, w.next());  // index 0 is none to the maps
    const int32_t surface = c.values.empty() ? w.plane() : w.surface(c.code, c.values);
    std::vector<int32_t> loops = {w.rectangleLoop(surface, 0.4, 2.1, -0.6, 0.9)};
    if (c.withHole) loops.push_back(w.rectangleLoop(surface, 0.8, 1.2, -0.2, 0.2, -1, true));
    const int32_t faceTag = w.face(surface, loops);
    cv5test::OutputCapture messages;
    const auto faces = exportFaces(w, {faceTag});
    ASSERT_TRUE(faces[0]) << messages.text();
    const auto& bounds = faces[0]->getBounds();
    ASSERT_EQ(bounds.size(), c.outer.size()) << messages.text();
    for (size_t k = 0; k < bounds.size(); ++k) {
      EXPECT_EQ(static_cast<bool>(bounds[k].dynamicCast<oxModelDefn::face_outer_bound>()), c.outer[k]) << k;
      EXPECT_EQ(bounds[k]->getOrientation(), c.orientation[k]) << k;
      EXPECT_EQ(bounds[k]->getStepID(), BRepWriter::index(loops[k])) << k;
    }
    cv5test::forgetCgmDocument();
    catia5Import::getImporter()->clearProcessedID();
  }
}

}  // namespace
