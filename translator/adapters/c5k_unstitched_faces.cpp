/*
 * Replaces a solid or surface model by loose surfaces, one for each face that can be converted.
 * unstitchSkinItem decides whether to act and how to wrap the result, collectUnstitchedFaces walks
 * the shells, and makeCurveBoundedSurface asks makeBoundaryCurve for each bound of a face.
 * Orientation is folded in on the way: the face's sense by transposing the surface, the senses of
 * bound and edge by the order and sense of the segments. Parts that cannot be converted are left
 * out, down to single edges, without failing the rest.
 */
#include "translator/adapters/c5k_unstitched_faces.h"

#include "host/base/ox_linear.h"
#include "host/model/bounded_curves.h"
#include "host/model/derived_surfaces.h"
#include "host/model/parametric_domain.h"
#include "host/model/topology.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

namespace {

// The transition code and the self-intersection value of the neutral model
// that boundaries are made with.
constexpr int32_t kContinuousTransition = 2;
constexpr int32_t kUnknownSelfIntersection = 2;

}  // namespace

ox::Reference<oxModelDefn::geometric_representation_item> unstitchSkinItem(
    const ox::Reference<oxModelDefn::geometric_representation_item>& item, bool force) {
  // force is tested first, so a forced call neither reads the option nor creates the importer that
  // getImporter makes on demand.
  if (!force && !catia5Import::getImporter()->wantUnstitch()) return item;
  if (!item.dynamicCast<oxModelDefn::manifold_solid_brep>() && !item.dynamicCast<oxModelDefn::shell_based_surface_model>())
    return item;
  ox::Reference<oxModelDefn::geometric_set> set = new oxModelDefn::geometric_set();
  collectUnstitchedFaces(item, set);
  // Zero covers both a body of a single face and one whose faces gave no surface; the caller gets
  // the original item back in either case.
  if (set->getNumItems() == 0) return item;
  // A body of several faces can still end up here, when all but one of them gave no surface.
  if (set->getNumItems() == 1) {
    oxModelDefn::geometric_set_iterator only(set);
    only.first();
    return only.current();
  }
  return set;
}

int collectUnstitchedFaces(const ox::Reference<oxModelDefn::geometric_representation_item>& item,
                           const ox::Reference<oxModelDefn::geometric_set>& set) {
  if (auto solid = item.dynamicCast<oxModelDefn::manifold_solid_brep>()) {
    const ox::Reference<oxModelDefn::closed_shell>& outer = solid->getOuter();
    const size_t voids = solid->getNumVoids();
    // A void makes even a one-face outer shell worth splitting: a ball with one spherical void,
    // each shell being a single face, gives two surfaces.
    if (voids == 0 && (!outer || outer->getFaces().size() == 1)) return 0;
    int added = outer ? addUnstitchedFaces(outer->getFaces(), set) : 0;
    for (size_t i = 0; i < voids; ++i) {
      ox::Reference<oxModelDefn::closed_shell> shell = solid->getVoid(i);
      if (shell) added += addUnstitchedFaces(shell->getFaces(), set);
    }
    return added;
  }
  auto model = item.dynamicCast<oxModelDefn::shell_based_surface_model>();
  if (!model) return 0;
  const size_t shells = model->getNumShells();
  // Only a lone shell of one face is exempt; two shells of one face each are both converted.
  if (shells == 1 && model->getShell(0) && model->getShell(0)->getFaces().size() == 1) return 0;
  int added = 0;
  for (size_t i = 0; i < shells; ++i) {
    const ox::Reference<oxModelDefn::connected_face_set>& shell = model->getShell(i);
    if (shell) added += addUnstitchedFaces(shell->getFaces(), set);
  }
  return added;
}

int addUnstitchedFaces(const ox::vector<ox::Reference<oxModelDefn::face>>& faces,
                       const ox::Reference<oxModelDefn::geometric_set>& set) {
  int added = 0;
  for (const auto& face : faces) {
    ox::Reference<oxModelDefn::surface> surface = makeCurveBoundedSurface(face);
    if (!surface) continue;
    set->addItem(surface);
    ++added;
  }
  return added;
}

ox::Reference<oxModelDefn::surface> makeCurveBoundedSurface(const ox::Reference<oxModelDefn::face>& face) {
  ox::Reference<oxModelDefn::surface> surface;
  bool sense = true;
  if (auto oriented = face.dynamicCast<oxModelDefn::oriented_face>()) {
    surface = oriented->getFaceGeometry();
    sense = oriented->getOrientation();
  } else if (auto plain = face.dynamicCast<oxModelDefn::face_surface>()) {
    surface = plain->getFaceGeometry();
    sense = plain->getSameSense();
  } else {
    return nullptr;
  }
  if (!surface) return nullptr;
  // Alone, a surface faces along du x dv: swapping its parameters turns it
  // the way the face looks.
  if (!sense) {
    // As dv x du is the negative of du x dv, the exchange flips the normal without moving a point
    // of the surface.
    ox::Reference<oxModelDefn::reparametrised_surface> turned = new oxModelDefn::reparametrised_surface(surface);
    turned->transposeSurface(true);
    surface = turned;
  }
  const size_t bounds = face->getNumBoundaries();
  if (bounds == 0) return surface;
  ox::vector<ox::Reference<oxModelDefn::boundary_curve>> boundaries;
  for (size_t i = 0; i < bounds; ++i) {
    ox::Reference<oxModelDefn::face_bound> bound = face->getBoundary(i);
    // The bound's own kind says which one is outer; the order of the bounds
    // need not.
    const bool outer = bool(bound.dynamicCast<oxModelDefn::face_outer_bound>());
    ox::Reference<oxModelDefn::boundary_curve> boundary = makeBoundaryCurve(bound, outer);
    // A bound that gives no curve is dropped, while the remaining ones still trim the surface.
    if (boundary) boundaries.append(boundary);
  }
  if (boundaries.isEmpty()) return surface;
  return new oxModelDefn::curve_bounded_surface(surface, boundaries);
}

ox::Reference<oxModelDefn::boundary_curve> makeBoundaryCurve(const ox::Reference<oxModelDefn::face_bound>& bound,
                                                             bool outer) {
  if (!bound) return nullptr;
  auto loop = bound->getBoundary().dynamicCast<oxModelDefn::edge_loop>();
  if (!loop) return nullptr;
  const bool reverse = !bound->getOrientation();
  ox::vector<ox::Reference<oxModelDefn::composite_curve_segment>> segments;
  for (size_t i = 0; i < loop->getNumEdges(); ++i) {
    const ox::Reference<oxModelDefn::oriented_edge>& used = loop->getEdge(i);
    if (!used) continue;
    auto edge = used->getEdgeElement().dynamicCast<oxModelDefn::edge_curve>();
    if (!edge || !edge->getEdgeGeometry()) continue;
    const ox::Reference<oxModelDefn::curve>& curve = edge->getEdgeGeometry();
    oxModelDefn::parametric_domain edgeRange, curveRange;
    edge->getParametricDomain(edgeRange);
    curve->getParametricDomain(curveRange);
    // A curve bounded exactly at the edge's vertices is the edge as it is;
    // any other is cut there, running from the start vertex to the end.
    ox::Reference<oxModelDefn::curve> piece = curve;
    // Tells whether piece runs from the edge's start to its end. An uncut curve does so only when
    // the edge has the same sense as its curve.
    bool runsWithEdge = edge->getSameSense();
    // A curve that is no bounded_curve is cut even when the ranges agree, so that every segment
    // holds a bounded piece.
    if (!curve.dynamicCast<oxModelDefn::bounded_curve>() ||
        !oxLinear::equivalent(edgeRange.getRange(), curveRange.getRange(), oxLinear::epsilonTol)) {
      piece = new oxModelDefn::trimmed_curve(curve, edge->evalParam1(), edge->evalParam2(), edge->getSameSense());
      runsWithEdge = true;
    }
    // Each of three things flips the direction: a reversed bound, an edge used backwards, and a
    // piece running against its edge. Two flips cancel: with reverse true, orientation false and
    // runsWithEdge true this is true == true, so the piece keeps its own direction. With reverse
    // false it is false == true, and the piece is run backwards.
    const bool sense = reverse == (used->getOrientation() != runsWithEdge);
    ox::Reference<oxModelDefn::composite_curve_segment> segment =
        new oxModelDefn::composite_curve_segment(piece, sense, kContinuousTransition);
    // A reversed bound passes its edges in the opposite order: a, b, c become c, b, a. Together
    // with the flipped senses this keeps each segment's end at the next one's start.
    if (reverse)
      segments.insertAt(0, segment);
    else
      segments.append(segment);
  }
  // A composite curve has at least one segment: a loop whose edges all lack
  // a curve bounds nothing.
  if (segments.isEmpty()) return nullptr;
  ox::Reference<oxModelDefn::boundary_curve> boundary =
      outer ? new oxModelDefn::outer_boundary_curve(segments, kUnknownSelfIntersection)
            : new oxModelDefn::boundary_curve(segments, kUnknownSelfIntersection);
  boundary->fixOrientationProblems();
  return boundary;
}

}  // namespace oxTranslatorCATIA5
