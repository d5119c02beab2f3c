/*
 * Turns the edge uses of one loop into a face bound in three stages. beginExport looks up the
 * surface the edges lie on, which has to be known before the first edge arrives, since a
 * two-dimensional curve cannot be placed without it. Each edge use then adds to edges_, either by
 * making an edge curve between two vertices or by reusing a registered one. endExport wraps the
 * collected edges into a bound and passes it to the face's adapter.
 */
#include "translator/adapters/c5k_loop.h"

#include "host/base/ox_os_output.h"
#include "host/model/bounded_curves.h"
#include "reader/entities/c5_entity.h"
#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/entities/c5_loop_entity.h"
#include "translator/adapters/c5k_surface.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

namespace {

// The registered vertex of a vertex record, else a new one at the point.
ox::Reference<oxModelDefn::vertex> vertexAt(catia5Import* importer, int32_t id, int status, const double xyz[3]) {
  // A registered vertex wins over the point, so edges that meet at one vertex record share one
  // vertex. The coordinates count only when status is 1.
  if (ox::Reference<oxModelDefn::vertex> v = importer->getProcessedVertex(id)) return v;
  if (status != 1) return nullptr;
  ox::Reference<oxModelDefn::vertex> v = oxModelDefn::createVertex(xyz);
  v->setStepID(id);
  importer->markProcessedID(id, v);
  return v;
}

}  // namespace

C5K_Loop::C5K_Loop() = default;
C5K_Loop::~C5K_Loop() = default;

// A loop without a bounded face, or whose face has another kind of adapter, is still accepted.
// surface_ then stays null, and an edge with a two-dimensional curve is refused later unless it is
// registered already.
int C5K_Loop::beginExport() {
  auto* loop = dynamic_cast<CC5LoopEntity*>(getEntity());
  if (!loop || loop->getType() != kEntityLoop || loop->getEdgeCount() == 0) return 0;
  auto* face = dynamic_cast<CC5GeomBoundedSurface*>(loop->getParent());
  if (!face) return 1;
  if (face->getLoopCount() == 0) return 0;
  auto* faceAdapter = dynamic_cast<C5K_Surface*>(face->getExportEntity());
  if (!faceAdapter) return 1;
  ox::Reference<oxModelDefn::surface> surface = faceAdapter->getItem().dynamicCast<oxModelDefn::surface>();
  // A face met again holds the face made first (a face is no geometric item).
  if (!surface && faceAdapter->getFace()) surface = faceAdapter->getFace()->getFaceGeometry();
  if (surface) {
    surface_ = surface;
    if (!faceAdapter->getSurface()) faceAdapter->setSurface(surface);
  }
  return 1;
}

int C5K_Loop::addLoopEdge(CC5Entity* edgeEntity, const ox::Reference<oxModelDefn::curve>& edgeCurve, bool) {
  auto* edge = dynamic_cast<CC5GeomBoundedCurve*>(edgeEntity);
  if (!edge || !edgeCurve || !getEntity()) return 0;
  // Tried before anything is built: otherwise the second face on an edge would make an edge curve
  // of its own instead of sharing the first.
  if (int count = addSharedEdge(edge)) return count;
  catia5Import* importer = catia5Import::getImporter();
  const int32_t edgeId = edge->getId();
  double S[3] = {0, 0, 0}, E[3] = {0, 0, 0};
  const int32_t startId = edge->getStartVertexId(), endId = edge->getEndVertexId();
  // The start is registered before the end is looked up. On a closed edge whose ids are both 7,
  // the first call makes vertex 7 and the second finds it.
  ox::Reference<oxModelDefn::vertex> start = vertexAt(importer, startId, edge->getStartPoint(S), S);
  ox::Reference<oxModelDefn::vertex> end = vertexAt(importer, endId, edge->getEndPoint(E), E);
  if (!start || !end) {
    // An end without a point of its own lies on the converted curve at the
    // edge's parameter; one the reader could not locate has no place there.
    if (auto trimmed = edgeCurve.dynamicCast<oxModelDefn::trimmed_curve>()) {
      // The edge's parameters are applied to the basis curve, not to the trimmed curve around it.
      if (const ox::Reference<oxModelDefn::curve>& basis = trimmed->getBasisCurve()) {
        const auto pointAt = [&basis](double t, oxLinear::Point& p) {
          return !isGeomMissingValue(t) && basis->evalPoint(t, p);
        };
        oxLinear::Point p;
        if (!start && pointAt(edge->getStartParam(), p)) {
          start = oxModelDefn::createVertex(p);
          start->setStepID(startId);
          importer->markProcessedID(startId, start);
        }
        if (!end && pointAt(edge->getEndParam(), p)) {
          // A closed edge takes its start vertex again here, because the lookup of its end ran
          // before this start was made.
          end = startId == endId && start ? start : oxModelDefn::createVertex(p);
          end->setStepID(endId);
          importer->markProcessedID(endId, end);
        }
      }
    }
  }
  if (!start || !end) {
    importer->output()("Error: could not create vertex for edge %s\n", edge->getName());
    return 0;
  }
  // Only -1 reverses the use; 0 and 1 both run forward. The edge curve itself is made from start
  // to end, and the oriented edge carries the sense.
  const bool orientation = edge->getOrientationInLoop() != -1;
  ox::Reference<oxModelDefn::curve> geometry;
  auto bounded = edgeCurve.dynamicCast<oxModelDefn::bounded_curve>();
  // A curve in the surface's parameter plane has to be tied to surface_, while a bounded curve in
  // space serves as it is. An unbounded curve leaves geometry null, and the edge is refused below.
  if (edgeCurve->getDimension() == 2) {
    if (bounded && surface_) geometry = new oxModelDefn::bounded_pcurve(surface_, bounded);
  } else if (bounded) {
    geometry = edgeCurve;
  }
  if (!geometry) {
    importer->output()("Error: could not create edge curve for edge %s\n", edge->getName());
    return 0;
  }
  // Edge curves and vertices carry their record, so that a message about one
  // left out names it.
  ox::Reference<oxModelDefn::edge_curve> made = new oxModelDefn::edge_curve(start, end, geometry, true);
  made->setStepID(edgeId);
  // This entry is what addSharedEdge finds when the next use of the edge arrives.
  importer->markProcessedID(edgeId, made);
  edges_.append(new oxModelDefn::oriented_edge(made, orientation));
  return static_cast<int>(edges_.size());
}

int C5K_Loop::addSharedEdge(CC5Entity* edgeEntity) {
  auto* edge = dynamic_cast<CC5GeomBoundedCurve*>(edgeEntity);
  if (!edge || !getEntity()) return 0;
  ox::Reference<oxModelDefn::edge> existing = catia5Import::getImporter()->getProcessedEdge(edge->getId());
  if (!existing) return 0;
  // A further use of an edge made already runs as this use says: mixing in
  // the first use's sense would make both uses of a seam run alike.
  edges_.append(new oxModelDefn::oriented_edge(existing, edge->getOrientationInLoop() != -1));
  return static_cast<int>(edges_.size());
}

ox::Reference<oxModelDefn::face_bound> C5K_Loop::buildEdgeLoop() {
  auto* loop = dynamic_cast<CC5LoopEntity*>(getEntity());
  if (!loop) return nullptr;
  oxOS::AppOutputStream& out = catia5Import::getImporter()->output();
  if (edges_.size() == 0) {
    out("Warning: Loop %s has no edge entities\n", loop->getName());
    return nullptr;
  }
  ox::Reference<oxModelDefn::edge_loop> edgeLoop = new oxModelDefn::edge_loop(edges_);
  // Only a flag of 1 makes an inner loop; other values give the outer bound. A left-handed face
  // sets the bound's orientation to false and leaves the oriented edges as they are.
  const bool outer = loop->isInnerLoop() != 1;
  const bool orientation = !C5K_Surface::isLeftHandedFace(dynamic_cast<CC5GeomBoundedSurface*>(loop->getParent()));
  if (outer) return new oxModelDefn::face_outer_bound(edgeLoop, orientation);
  return new oxModelDefn::face_bound(edgeLoop, orientation);
}

int C5K_Loop::endExport() {
  CC5Entity* loop = getEntity();
  if (!loop) return 0;
  ox::Reference<oxModelDefn::face_bound> bound = buildEdgeLoop();
  if (!bound) {
    catia5Import::getImporter()->output()("Could not convert Loop %s.\n", loop->getName());
    return 0;
  }
  bound_ = bound;
  // With the edges gone, a further endExport without new ones fails instead of building the bound
  // twice.
  edges_.clear();
  built_ = true;
  bound_->setStepID(loop->getId());
  CC5Entity* face = loop->getParent();
  if (face) {
    // Without a face adapter the loop still succeeds, and its bound can be had from getBound.
    if (auto* faceAdapter = dynamic_cast<C5K_Surface*>(face->getExportEntity())) faceAdapter->addBound(bound_);
  }
  return 1;
}

}  // namespace oxTranslatorCATIA5
