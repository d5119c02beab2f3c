#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/base/ox_os_output.h"
#include "host/model/shells.h"
#include "host/model/kestrel_options.h"
#include "host/model/topology.h"
#include "reader/entities/c5_skin_entity.h"
#include "reader/storage/reader_state.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/cgm_topology_record_writer.h"
#include "tests/support/face_adapter_fixtures.h"
#include "tests/support/output_capture.h"
#include "tests/support/translator_session.h"
#include "translator/adapters/c5k_edge.h"
#include "translator/adapters/c5k_entity_creator.h"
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
      if (!fitted)
        EXPECT_EQ(sharedCurve->getEdgeGeometry()->getDimension(), 3) << "a parameter curve placed on the plane";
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

}  // namespace
