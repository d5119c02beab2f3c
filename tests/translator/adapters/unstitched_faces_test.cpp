#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/model/conics.h"
#include "host/model/derived_surfaces.h"
#include "host/model/placements.h"
#include "host/model/kestrel_options.h"
#include "host/model/shells.h"
#include "reader/entities/c5_skin_entity.h"
#include "reader/storage/reader_state.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/cgm_topology_record_writer.h"
#include "tests/support/face_adapter_fixtures.h"
#include "tests/support/neutral_shapes.h"
#include "tests/support/output_capture.h"
#include "tests/support/translator_session.h"
#include "translator/adapters/c5k_unstitched_faces.h"
#include "translator/c5_options.h"
#include "translator/catia5_import.h"

// Faces of solids and surface models handed over as stand-alone bounded
// surfaces, built on neutral B-reps as the loop and face adapters make them.
namespace {

using cv5test::NeutralBrep;
using oxLinear::Point;
using oxLinear::Vector;
using namespace oxModelDefn;
using oxTranslatorCATIA5::makeBoundaryCurve;
using oxTranslatorCATIA5::makeCurveBoundedSurface;
using oxTranslatorCATIA5::unstitchSkinItem;

// The unit square at height z over a plane facing +z, its bound running
// counter-clockwise about +z, and its four edges.
struct Square {
  explicit Square(double z = 0) {
    for (const Point& p : {Point(0, 0, z), Point(1, 0, z), Point(1, 1, z), Point(0, 1, z)}) brep.addVertex(p);
    for (int k = 0; k < 4; ++k) brep.addLineEdge(k, (k + 1) % 4);
    plane = cv5test::planeSurface({0, 0, z}, {1, 0, 0}, {0, 1, 0});
  }
  ox::Reference<face_bound> bound(bool outer = true, bool orientation = true) const {
    return brep.bound({{0, true}, {1, true}, {2, true}, {3, true}}, outer, orientation);
  }
  ox::Reference<face_surface> face(std::vector<ox::Reference<face_bound>> bounds) const {
    return NeutralBrep::face(plane, bounds);
  }
  ox::Reference<face_surface> face() const { return face({bound()}); }

  NeutralBrep brep;
  ox::Reference<surface> plane;
};

// du x dv of s at (u, v), made unit.
Vector normalOf(const surface& s, double u, double v) {
  Point p;
  Vector du, dv;
  EXPECT_TRUE(s.evalPoint(u, v, p, &du, &dv));
  Vector n = oxLinear::cross(du, dv);
  return n * (1.0 / n.length());
}

// The points where the segments of a boundary start, in the order it runs.
std::vector<Point> cornersOf(const boundary_curve& b) {
  std::vector<Point> corners;
  for (const auto& segment : b.getSegments()) {
    Point p;
    EXPECT_TRUE(segment->evalStartPoint(p));
    corners.push_back(p);
  }
  return corners;
}

// A skin coloured by itself, whose name and colour go to its item.
class ColouredSkin : public CC5SkinEntity {
 public:
  ColouredSkin(int32_t record, CC5Entity* parent) : CC5SkinEntity(record, parent) { setName("Skin.1"); }
  int getColor(int rgb[3]) override {
    rgb[0] = 255;
    rgb[1] = rgb[2] = 0;
    return 1;
  }
};

class UnstitchedFaces : public ::testing::Test {
 protected:
  void TearDown() override {
    session_.reset();
    cv5test::forgetCgmDocument();
    oxModelDefn::kestrel_option_manager::getInstance()->unregisterOptions(
        oxString::CString(oxTranslatorCATIA5::kCatiaV5InputName));
  }
  // A driver whose option wantUnstitch is as given.
  void startSession(bool unstitch) {
    cv5test::OutputCapture quiet;
    auto options = std::make_unique<oxTranslatorCATIA5::catiaV5InputOptions>();
    options->setWantUnstitch(unstitch);
    oxModelDefn::kestrel_option_manager::getInstance()->registerOptions(std::move(options));
    session_ = std::make_unique<cv5test::TranslatorSession>();
  }

  std::unique_ptr<cv5test::TranslatorSession> session_;
};

TEST_F(UnstitchedFaces, SolidsAndModelsOfMoreThanOneFaceBecomeTheirSurfaces) {
  startSession(false);
  Square low(0), high(1);
  // A face on no surface gives no surface.
  ox::Reference<face> bare = new face_surface(nullptr, true, ox::vector<ox::Reference<face_bound>>());
  const ox::Reference<geometric_representation_item> twoFaces = cv5test::surfaceModelOf({{low.face(), true},
                                                                                         {high.face(), false}});
  // Solids with a void: the void's faces are unstitched with the outer ones.
  auto withVoid = [](ox::Reference<manifold_solid_brep> solid) {
    solid->addVoid(cv5test::makeBox({0.25, 0.25, 0.25}, 0.5, 0.5, 0.5, false, false)->getOuter());
    return ox::Reference<geometric_representation_item>(solid);
  };
  const struct {
    const char* what;
    ox::Reference<geometric_representation_item> item;
    bool force;
    int surfaces;  // -1: the item itself; 1: the one surface; else a set of that many
  } cases[] = {
      {"option off", twoFaces, false, -1},
      {"two-face surface model", twoFaces, true, 2},
      {"box", cv5test::makeBox({0, 0, 0}, 1, 2, 3), true, 6},
      {"one-face solid", cv5test::solidOf({{low.face(), true}}), true, -1},
      {"box with a void", withVoid(cv5test::makeBox({0, 0, 0}, 1, 2, 3)), true, 12},
      {"one-face solid with a void", withVoid(cv5test::solidOf({{low.face(), true}})), true, 7},
      {"one-face surface model", cv5test::surfaceModelOf({{low.face(), true}}), true, -1},
      {"faces without surface", cv5test::surfaceModelOf({{bare, true}, {bare, true}}), true, -1},
      {"one face of two with a surface", cv5test::surfaceModelOf({{bare, true}, {high.face(), true}}), true, 1},
      {"a surface", low.plane, true, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ox::Reference<geometric_representation_item> result = unstitchSkinItem(c.item, c.force);
    ASSERT_TRUE(result);
    if (c.surfaces < 0) {
      EXPECT_EQ(result, c.item);
      continue;
    }
    std::vector<ox::Reference<geometric_representation_item>> items;
    if (c.surfaces == 1) {
      items.push_back(result);
    } else {
      auto set = result.dynamicCast<geometric_set>();
      ASSERT_TRUE(set);
      for (const auto& item : set->getItems()) items.push_back(item);
    }
    ASSERT_EQ(items.size(), static_cast<size_t>(c.surfaces));
    for (const auto& item : items) {
      auto bounded = item.dynamicCast<curve_bounded_surface>();
      ASSERT_TRUE(bounded);
      ASSERT_EQ(bounded->getBoundaries().size(), 1u);
      EXPECT_TRUE(bounded->getBoundaries()[0].dynamicCast<outer_boundary_curve>());
      EXPECT_EQ(bounded->getBoundaries()[0]->getNumSegments(), 4u);
    }
  }

  // The option decides when nothing forces it.
  session_.reset();
  startSession(true);
  EXPECT_TRUE(unstitchSkinItem(twoFaces, false).dynamicCast<geometric_set>());
}

// Each face faces its own way alone; its bounds keep their kind and the way
// they run, and bounds that give no curve leave the bare surface.
TEST_F(UnstitchedFaces, AFaceBecomesABoundedSurfaceFacingAndRunningAsTheFace) {
  startSession(false);
  Square square;
  ox::Reference<vertex_loop> point = new vertex_loop(square.brep.vertex(0));
  const Point forward[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const Point backward[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  enum Boundaries { kBare, kOuter, kInnerThenOuter };
  const struct {
    const char* what;
    ox::Reference<face> given;
    bool turned;  // the basis is the plane with its parameters swapped
    Boundaries boundaries;
    const Point* corners;  // of the first boundary
  } cases[] = {
      {"as the plane", square.face(), false, kOuter, forward},
      {"oriented against it", new oriented_face(square.face(), false), true, kOuter, forward},
      {"same sense false", new face_surface(square.plane, false, {square.bound()}), true, kOuter, forward},
      {"oriented along it", new oriented_face(square.face(), true), false, kOuter, forward},
      {"bound running backwards", square.face({square.bound(true, false)}), false, kOuter, backward},
      {"outer bound second", square.face({square.bound(false), square.bound(true)}), false, kInnerThenOuter, forward},
      {"only a vertex loop", square.face({new face_outer_bound(point, true)}), false, kBare, nullptr},
      {"a vertex loop and an edge loop", square.face({new face_outer_bound(point, true), square.bound()}), false,
       kOuter, forward},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ox::Reference<surface> made = makeCurveBoundedSurface(c.given);
    ASSERT_TRUE(made);
    auto bounded = made.dynamicCast<curve_bounded_surface>();
    ox::Reference<surface> basis = bounded ? bounded->getBasisSurface() : made;
    if (c.turned) {
      auto swapped = basis.dynamicCast<reparametrised_surface>();
      ASSERT_TRUE(swapped);
      EXPECT_TRUE(swapped->isTransposed());
      EXPECT_EQ(swapped->getBasisSurface(), square.plane);
    } else {
      EXPECT_EQ(basis, square.plane);
    }
    EXPECT_NEAR(normalOf(*made, 0.5, 0.5).z, c.turned ? -1.0 : 1.0, 1e-12);
    if (c.boundaries == kBare) {
      EXPECT_FALSE(bounded);
      continue;
    }
    ASSERT_TRUE(bounded);
    const auto& boundaries = bounded->getBoundaries();
    ASSERT_EQ(boundaries.size(), c.boundaries == kOuter ? 1u : 2u);
    EXPECT_EQ(bool(boundaries[0].dynamicCast<outer_boundary_curve>()), c.boundaries == kOuter);
    if (c.boundaries == kInnerThenOuter) {
      EXPECT_TRUE(boundaries[1].dynamicCast<outer_boundary_curve>());
    }
    std::vector<Point> corners = cornersOf(*boundaries[0]);
    ASSERT_EQ(corners.size(), 4u);
    for (size_t k = 0; k < 4; ++k) EXPECT_LT(oxLinear::distance(corners[k], c.corners[k]), 1e-12) << k;
  }
  EXPECT_FALSE(makeCurveBoundedSurface(nullptr));
  EXPECT_FALSE(makeBoundaryCurve(new face_bound(point, true), false));
}

// A segment is the edge's curve itself when that curve is bounded exactly at
// the edge's vertices, else the curve cut there; either way it runs along the
// loop.
TEST_F(UnstitchedFaces, AnEdgeCurveIsCutToItsEdgeUnlessItEndsThere) {
  startSession(false);
  NeutralBrep brep;
  const int a = brep.addVertex({0, 0, 0}), b = brep.addVertex({1, 0, 0});
  const ox::Reference<curve> exact = cv5test::lineSegment({0, 0, 0}, {1, 0, 0});
  const ox::Reference<curve> exactBack = cv5test::lineSegment({1, 0, 0}, {0, 0, 0});
  const ox::Reference<curve> longer = cv5test::lineSegment({0, 0, 0}, {2, 0, 0});
  // A whole circle through both vertices is no bounded curve.
  const ox::Reference<curve> whole =
      new circle(create_axis2_placement_3d(Point(0.5, 0, 0), Vector(0, 0, 1), Vector(1, 0, 0)), 0.5);
  const struct {
    const char* what;
    ox::Reference<curve> geometry;
    bool sameSense, used;  // used: the oriented edge's orientation
    bool cut;
    bool segmentSense;
  } cases[] = {
      {"exact", exact, true, true, false, true},
      {"exact, used backwards", exact, true, false, false, false},
      {"exact against the edge", exactBack, false, true, false, false},
      {"exact against the edge, used backwards", exactBack, false, false, false, true},
      {"longer", longer, true, true, true, true},
      {"a whole circle, used backwards", whole, true, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ox::Reference<edge_curve> e = new edge_curve(brep.vertex(a), brep.vertex(b), c.geometry, c.sameSense);
    ox::vector<ox::Reference<oriented_edge>> uses;
    uses.append(new oriented_edge(e, c.used));
    ox::Reference<boundary_curve> boundary = makeBoundaryCurve(new face_bound(new edge_loop(uses), true), false);
    ASSERT_TRUE(boundary);
    EXPECT_FALSE(boundary.dynamicCast<outer_boundary_curve>());
    ASSERT_EQ(boundary->getNumSegments(), 1u);
    const auto& segment = boundary->getSegment(0);
    EXPECT_EQ(segment->getParentCurve() != c.geometry, c.cut);
    EXPECT_EQ(segment->getSameSense(), c.segmentSense);
    EXPECT_EQ(segment->getTransition(), 2);
    if (c.cut) {
      auto piece = segment->getParentCurve().dynamicCast<trimmed_curve>();
      ASSERT_TRUE(piece);
      EXPECT_EQ(piece->getBasisCurve(), c.geometry);
    }
    // Either way the segment runs from the use's first vertex to its second.
    Point start, end;
    ASSERT_TRUE(segment->evalStartPoint(start));
    ASSERT_TRUE(segment->evalEndPoint(end));
    EXPECT_LT(oxLinear::distance(start, c.used ? Point(0, 0, 0) : Point(1, 0, 0)), 1e-12);
    EXPECT_LT(oxLinear::distance(end, c.used ? Point(1, 0, 0) : Point(0, 0, 0)), 1e-12);
  }
}

// With the option on, a skin gives the shape representation the set of its
// faces' surfaces with the skin's attributes, and reuses that set when it is
// met again.
TEST_F(UnstitchedFaces, AnUnstitchedSkinIsOneSetReusedWhenMetAgain) {
  startSession(true);
  cv5test::HandedBounds creator;
  CC5ExportEntityCreator* previous = setExportEntityCreator(&creator);
  cv5test::BRepWriter w;
  cv5test::addLeafRecord(w.writer, 510, w.next());  // id 0 is none to the maps
  const int32_t plane = w.plane();
  const int32_t first = w.rectangleFace(plane, 0, 1, 0, 1), second = w.rectangleFace(plane, 0, 1, 0, 1);
  const int32_t skinTag = w.skin({first, second});
  w.load();
  Square square;
  for (const char* owner : {"body", "surface group"}) {
    SCOPED_TRACE(owner);
    creator.bounds[cv5test::BRepWriter::index(first)] = {square.bound()};
    creator.bounds[cv5test::BRepWriter::index(second)] = {square.bound()};
    cv5test::AdaptedOwner parent(owner[0] == 'b' ? kEntityBody : kEntitySurfaceGroup);
    ColouredSkin skin(cv5test::BRepWriter::index(skinTag), &parent);
    cv5test::OutputCapture messages;
    EXPECT_EQ(skin.exportEntity(), 1);
    EXPECT_EQ(messages.text(), "");
    ASSERT_EQ(session_->rep->getItems().size(), 1u) << "the second owner reuses the first one's set";
    auto set = session_->rep->getItems()[0].dynamicCast<geometric_set>();
    ASSERT_TRUE(set);
    ASSERT_TRUE(set->getName());
    EXPECT_EQ(set->getName()->getText().asMultibyte(), "Skin.1");
    EXPECT_EQ(ox::Reference<entity>(set),
              oxTranslatorCATIA5::catia5Import::getImporter()->getProcessedItem(cv5test::BRepWriter::index(skinTag)));
    ASSERT_EQ(set->getNumItems(), 2u);
    for (const auto& item : set->getItems()) EXPECT_TRUE(item.dynamicCast<curve_bounded_surface>());
  }
  setExportEntityCreator(previous);
}

}  // namespace
