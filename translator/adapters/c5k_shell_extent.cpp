#include "translator/adapters/c5k_shell_extent.h"

#include <algorithm>
#include <vector>

namespace oxTranslatorCATIA5 {

namespace {

using oxLinear::Point;
using oxLinear::Vector;
using namespace oxModelDefn;

// Points per edge: enough for the sign and size of a volume bounded by arcs.
constexpr int kSamplesPerEdge = 8;

// The loop as the bound runs it, each edge from its start, its last point
// left to the next edge.
std::vector<Point> boundPolygon(const face_bound& bound, bool faceForward) {
  std::vector<Point> polygon;
  auto loop = bound.getBoundary().dynamicCast<edge_loop>();
  if (!loop) return polygon;
  for (const auto& use : loop->getEdges()) {
    auto curveEdge = use ? use->getEdgeElement().dynamicCast<edge_curve>() : nullptr;
    if (!curveEdge) continue;
    std::vector<Point> points;
    const auto& geometry = curveEdge->getEdgeGeometry();
    if (geometry) {
      const double t0 = curveEdge->evalParam1(), t1 = curveEdge->evalParam2();
      for (int i = 0; i < kSamplesPerEdge; ++i) {
        Point p;
        if (geometry->evalPoint(t0 + (t1 - t0) * i / kSamplesPerEdge, p)) points.push_back(p);
      }
    } else if (curveEdge->getStartVertex()) {
      points.push_back(curveEdge->getStartVertex()->getPoint());
    }
    if (!use->getOrientation()) {
      // Run backwards from the edge's end vertex.
      if (curveEdge->getEndVertex()) points.push_back(curveEdge->getEndVertex()->getPoint());
      std::reverse(points.begin(), points.end());
      points.pop_back();
    }
    polygon.insert(polygon.end(), points.begin(), points.end());
  }
  if (bound.getOrientation() != faceForward) std::reverse(polygon.begin(), polygon.end());
  return polygon;
}

}  // namespace

bool C5K_ShellExtent::contains(const C5K_ShellExtent& other, double tolerance) const {
  if (empty || other.empty) return false;
  for (int k = 0; k < 3; ++k)
    if (other.low[k] < low[k] - tolerance || other.high[k] > high[k] + tolerance) return false;
  return true;
}

// A face's bounds run counter-clockwise about the way it faces, so fanning
// each face's bound polygons from one point of the face closes the shell into
// a polyhedron that faces as the shell does: its volume has the shell's sign.
// Edges only, no surface: cheap, and exact for planes.
C5K_ShellExtent measureShell(const connected_face_set& shell, const std::map<int32_t, Point>& apexes) {
  C5K_ShellExtent extent;
  std::vector<std::vector<std::vector<Point>>> faces;
  std::vector<const Point*> faceApexes;
  for (const auto& f : shell.getFaces()) {
    ox::Reference<face> element = f;
    bool forward = true;
    for (int depth = 0; depth < 16; ++depth) {
      auto nested = element.dynamicCast<oriented_face>();
      if (!nested) break;
      forward = forward == nested->getOrientation();
      element = nested->getFaceElement();
    }
    auto surfaceFace = element.dynamicCast<face_surface>();
    if (!surfaceFace) continue;
    // The bounds run about the face's own facing, whatever its surface's
    // normal: the same sense flag does not enter.
    std::vector<std::vector<Point>> polygons;
    for (const auto& bound : surfaceFace->getBounds()) {
      if (!bound) continue;
      std::vector<Point> polygon = boundPolygon(*bound, forward);
      if (polygon.size() >= 2) polygons.push_back(std::move(polygon));
    }
    faces.push_back(std::move(polygons));
    auto apex = apexes.find(f->getStepID());
    faceApexes.push_back(apex == apexes.end() ? nullptr : &apex->second);
  }
  for (const auto& polygons : faces)
    for (const auto& polygon : polygons)
      for (const Point& p : polygon) {
        if (extent.empty) {
          extent.low = extent.high = p;
          extent.empty = false;
          continue;
        }
        extent.low = Point(std::min(extent.low.x, p.x), std::min(extent.low.y, p.y), std::min(extent.low.z, p.z));
        extent.high = Point(std::max(extent.high.x, p.x), std::max(extent.high.y, p.y), std::max(extent.high.z, p.z));
      }
  if (extent.empty) return extent;
  // About the box's centre, so that far from the origin no digits are lost.
  const Point centre = extent.low + (extent.high - extent.low) * 0.5;
  double sixfold = 0.0;
  for (size_t k = 0; k < faces.size(); ++k) {
    const auto& polygons = faces[k];
    Vector apex(0, 0, 0);
    size_t n = 0;
    for (const auto& polygon : polygons)
      for (const Point& p : polygon) {
        apex = apex + (p - centre);
        ++n;
      }
    if (n == 0) continue;
    apex = faceApexes[k] ? *faceApexes[k] - centre : apex * (1.0 / static_cast<double>(n));
    for (const auto& polygon : polygons)
      for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector a = polygon[i] - centre, b = polygon[(i + 1) % polygon.size()] - centre;
        sixfold += oxLinear::dot(apex, oxLinear::cross(a, b));
      }
  }
  extent.signedVolume = sixfold / 6.0;
  return extent;
}

}  // namespace oxTranslatorCATIA5
