#include "host/step/write_topology.h"

#include "host/model/bounded_curves.h"
#include "host/model/curve.h"
#include "host/step/parameter_maps.h"
#include "host/step/write_curves.h"
#include "host/step/write_points.h"

namespace cv5step {

namespace {

using namespace oxModelDefn;

// The elements of a set with nested sets taken apart; an element that is no
// point, curve or surface is left out.
void collectElements(StepWriter& w, const geometric_set& set, std::vector<const geometric_representation_item*>& elements,
                     bool& onlyCurvesAndPoints, int depth) {
  if (depth > 64) throw StepWriteError("geometric sets nest too deep");
  for (const auto& item : set.getItems()) {
    if (const auto* nested = dynamic_cast<const geometric_set*>(item.get())) {
      collectElements(w, *nested, elements, onlyCurvesAndPoints, depth + 1);
      continue;
    }
    if (!item) continue;
    bool isCurve = dynamic_cast<const curve*>(item.get()) != nullptr;
    bool isPoint = dynamic_cast<const point*>(item.get()) != nullptr;
    bool isSurface = dynamic_cast<const surface*>(item.get()) != nullptr;
    if (!isCurve && !isPoint && !isSurface) {
      w.noteOmission(describeEntity(*item), "a geometric set holds an item that is no point, curve or surface");
      continue;
    }
    if (isSurface) onlyCurvesAndPoints = false;
    elements.push_back(item.get());
  }
}

}  // namespace

int64_t writeVertexPoint(StepWriter& w, const vertex_point& e) {
  return w.add("VERTEX_POINT", StepArgs().text(nameOf(e)).ref(w.ref(e.getVertexGeometry())));
}

int64_t writeEdgeCurve(StepWriter& w, const edge_curve& e) {
  int64_t start = w.ref(e.getStartVertex());
  int64_t end = w.ref(e.getEndVertex());
  if (!e.getEdgeGeometry()) throw StepWriteError("an edge without curve");
  if (e.getEdgeGeometry()->getDimension() != 3) throw StepWriteError("an edge along a curve of a parameter plane");
  bool sameSense = e.getSameSense();
  int64_t geometry;
  if (const auto* p = dynamic_cast<const bounded_pcurve*>(e.getEdgeGeometry().get())) {
    geometry = addSurfaceCurve(w, *p);
    sameSense = sameSense != pcurveRunsBackwards(*p);
  } else {
    geometry = refBoundedCurve(w, *e.getEdgeGeometry());
  }
  return w.add("EDGE_CURVE", StepArgs().text(nameOf(e)).ref(start).ref(end).ref(geometry).boolean(sameSense));
}

int64_t writeOrientedEdge(StepWriter& w, const oriented_edge& e) {
  int64_t element = w.ref(e.getEdgeElement());
  return w.add("ORIENTED_EDGE",
               StepArgs().text(nameOf(e)).derived().derived().ref(element).boolean(e.getOrientation()));
}

int64_t writeEdgeLoop(StepWriter& w, const edge_loop& e) {
  std::vector<int64_t> edges = w.refs(e.getEdges());
  return w.add("EDGE_LOOP", StepArgs().text(nameOf(e)).refs(edges));
}

int64_t writeVertexLoop(StepWriter& w, const vertex_loop& e) {
  return w.add("VERTEX_LOOP", StepArgs().text(nameOf(e)).ref(w.ref(e.getLoopVertex())));
}

int64_t writeFaceBound(StepWriter& w, const face_bound& e) {
  int64_t boundary = w.ref(e.getBoundary());
  const char* kind = dynamic_cast<const face_outer_bound*>(&e) ? "FACE_OUTER_BOUND" : "FACE_BOUND";
  return w.add(kind, StepArgs().text(nameOf(e)).ref(boundary).boolean(e.getOrientation()));
}

namespace {

// The face, or with reversed true the face turned over: the other same-sense
// flag and every bound run the other way, which is what an oriented face of
// orientation false means (ISO 10303-42 reverses its bounds).
int64_t addFaceSurface(StepWriter& w, const face_surface& e, bool reversed) {
  std::vector<int64_t> bounds;
  for (const auto& b : e.getBounds()) {
    if (!reversed) {
      bounds.push_back(w.ref(b));
      continue;
    }
    if (!b) throw StepWriteError("a face bound is missing");
    int64_t loop = w.ref(b->getBoundary());
    const char* kind = dynamic_cast<const face_outer_bound*>(b.get()) ? "FACE_OUTER_BOUND" : "FACE_BOUND";
    bounds.push_back(w.add(kind, StepArgs().text(nameOf(*b)).ref(loop).boolean(!b->getOrientation())));
  }
  if (!e.getFaceGeometry()) throw StepWriteError("a face without surface");
  SurfaceParameterMap map = stepSurfaceMap(*e.getFaceGeometry());
  int64_t geometry = w.ref(*map.written);
  bool sameSense = (e.getSameSense() != map.reversesNormal()) != reversed;
  return w.add("FACE_SURFACE", StepArgs().text(nameOf(e)).refs(bounds).ref(geometry).boolean(sameSense));
}

std::string reversedKey(const face_surface& e) {
  return "reversed face " + std::to_string(reinterpret_cast<uintptr_t>(&e));
}

// OCCT maps no oriented face of a shell, so a face used with an orientation
// is written as its face, turned over when the orientation is false. A face
// first met turned over stands for the turned instance (a colour styles it
// alike); its other orientation, if it is used so too, gets an instance of
// its own.
int64_t refFacing(StepWriter& w, ox::Reference<face> element, bool orientation) {
  while (auto nested = element.dynamicCast<oriented_face>()) {
    orientation = orientation == nested->getOrientation();
    element = nested->getFaceElement();
  }
  auto surfaceFace = element.dynamicCast<face_surface>();
  if (!surfaceFace) throw StepWriteError("an oriented face of a face without surface");
  const std::string key = reversedKey(*surfaceFace);
  if (!orientation) {
    if (!w.isWritten(*surfaceFace)) {
      int64_t id = w.shared(key, [&] { return addFaceSurface(w, *surfaceFace, true); });
      w.bind(*surfaceFace, id);
      return id;
    }
    return w.shared(key, [&] { return addFaceSurface(w, *surfaceFace, true); });
  }
  if (w.isShared(key) && w.ref(surfaceFace) == w.shared(key, [] { return int64_t(0); })) {
    return w.shared("forward face " + std::to_string(reinterpret_cast<uintptr_t>(surfaceFace.get())),
                    [&] { return addFaceSurface(w, *surfaceFace, false); });
  }
  return w.ref(surfaceFace);
}

// A void's faces face into the void. Written as the exchange structure wants
// it (and as OCCT's own writer does): a closed shell of the same faces turned
// to face out of the void, used with orientation false.
int64_t addVoidShell(StepWriter& w, const closed_shell& shell) {
  std::vector<int64_t> turned;
  for (const auto& f : shell.getFaces()) turned.push_back(refFacing(w, f, false));
  int64_t element = w.add("CLOSED_SHELL", StepArgs().text(nameOf(shell)).refs(turned));
  return w.add("ORIENTED_CLOSED_SHELL", StepArgs().text("").derived().ref(element).boolean(false));
}

}  // namespace

int64_t writeFaceSurface(StepWriter& w, const face_surface& e) { return addFaceSurface(w, e, false); }

int64_t writeOrientedFace(StepWriter& w, const oriented_face& e) {
  return refFacing(w, e.getFaceElement(), e.getOrientation());
}

int64_t writeConnectedFaceSet(StepWriter& w, const connected_face_set& e) {
  std::vector<int64_t> faces = w.refs(e.getFaces());
  const char* kind = dynamic_cast<const closed_shell*>(&e) ? "CLOSED_SHELL"
                     : dynamic_cast<const open_shell*>(&e) ? "OPEN_SHELL"
                                                           : "CONNECTED_FACE_SET";
  return w.add(kind, StepArgs().text(nameOf(e)).refs(faces));
}

int64_t writeManifoldSolidBrep(StepWriter& w, const manifold_solid_brep& e) {
  int64_t outer = w.ref(e.getOuter());
  if (e.getNumVoids() == 0) return w.add("MANIFOLD_SOLID_BREP", StepArgs().text(nameOf(e)).ref(outer));
  std::vector<int64_t> voids;
  for (size_t i = 0; i < e.getNumVoids(); ++i) {
    ox::Reference<closed_shell> shell = e.getVoid(i);
    if (!shell) throw StepWriteError("a void shell is missing");
    voids.push_back(addVoidShell(w, *shell));
  }
  return w.add("BREP_WITH_VOIDS", StepArgs().text(nameOf(e)).ref(outer).refs(voids));
}

int64_t writeShellBasedSurfaceModel(StepWriter& w, const shell_based_surface_model& e) {
  std::vector<int64_t> shells;
  for (size_t i = 0; i < e.getNumShells(); ++i) shells.push_back(w.ref(e.getShell(i)));
  return w.add("SHELL_BASED_SURFACE_MODEL", StepArgs().text(nameOf(e)).refs(shells));
}

int64_t writeGeometricSet(StepWriter& w, const geometric_set& e) {
  std::vector<const geometric_representation_item*> elements;
  bool onlyCurvesAndPoints = true;
  collectElements(w, e, elements, onlyCurvesAndPoints, 0);
  // Each element costs only itself when it cannot be written.
  std::vector<int64_t> ids;
  for (const auto* item : elements) {
    int64_t id = 0;
    if (const auto* c = dynamic_cast<const curve*>(item)) {
      w.writeOrLeaveOut(describeEntity(*c), [&] { id = refBoundedCurve(w, *c); });
    } else {
      id = w.refOrLeaveOut(*item);
    }
    if (id) ids.push_back(id);
  }
  return w.add(onlyCurvesAndPoints ? "GEOMETRIC_CURVE_SET" : "GEOMETRIC_SET", StepArgs().text(nameOf(e)).refs(ids));
}

}  // namespace cv5step
