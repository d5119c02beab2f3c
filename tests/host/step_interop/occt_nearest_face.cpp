/*
 * Finds the face of an OCCT shape nearest to a point, and lists faces whose boundary runs over
 * more than a period of their surface. The constructor numbers the faces and edges and boxes them;
 * surfaces, sampled boundaries and curves are built when a query first needs them. A query passes
 * over parts by their boxes, measures the rest through toFace and toEdge, and widens its reach
 * until something is found. Queries write to the shared Index, so an earlier one sets where the
 * search of a later one starts.
 */
#include "tests/host/step_interop/occt_nearest_face.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_Surface.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <ShapeAnalysis_Curve.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

namespace cv5test {

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();

// An axis-aligned box, whose distance to a point is at most that of anything inside it. For a box
// from 0 to 1 along each axis, the point (4, 5, 0.5) is 3, 4 and 0 away, so 5 in all. An empty box
// is infinitely far, which makes searches pass it over.
struct Box {
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool empty = true;

  double distanceTo(const gp_Pnt& p) const {
    if (empty) return kInfinite;
    const double c[3] = {p.X(), p.Y(), p.Z()};
    double s = 0;
    for (int k = 0; k < 3; ++k) {
      const double d = c[k] < lo[k] ? lo[k] - c[k] : c[k] > hi[k] ? c[k] - hi[k] : 0;
      s += d * d;
    }
    return std::sqrt(s);
  }
};

Box boxOf(const TopoDS_Shape& shape) {
  Bnd_Box b;
  // From the geometry, not from a triangulation the shape may not have.
  BRepBndLib::Add(shape, b, false);
  Box box;
  if (b.IsVoid()) return box;
  b.Get(box.lo[0], box.lo[1], box.lo[2], box.hi[0], box.hi[1], box.hi[2]);
  box.empty = false;
  return box;
}

const char* surfaceKind(GeomAbs_SurfaceType type) {
  switch (type) {
    case GeomAbs_Plane: return "plane";
    case GeomAbs_Cylinder: return "cylinder";
    case GeomAbs_Cone: return "cone";
    case GeomAbs_Sphere: return "sphere";
    case GeomAbs_Torus: return "torus";
    case GeomAbs_BezierSurface: return "Bezier surface";
    case GeomAbs_BSplineSurface: return "B-spline surface";
    case GeomAbs_SurfaceOfRevolution: return "surface of revolution";
    case GeomAbs_SurfaceOfExtrusion: return "surface of extrusion";
    case GeomAbs_OffsetSurface: return "offset surface";
    default: return "other surface";
  }
}

// The boundary of a face in its surface's parameters, as the segments of its
// p-curves sampled densely. A foot is in the face when a ray from it crosses
// the boundary an odd number of times, in some period of the surface. OCCT's
// classifiers, which resolve every point near the boundary exactly, take
// seconds per face there; the vertices near the boundary are near its edges,
// which give their distance, so a sampled boundary is enough.
class SampledBoundary {
 public:
  explicit SampledBoundary(const TopoDS_Face& face) {
    const Handle(Geom_Surface) s = BRep_Tool::Surface(face);
    if (s->IsUPeriodic()) period_[0] = s->UPeriod();
    if (s->IsVPeriodic()) period_[1] = s->VPeriod();
    // The explorer comes to a seam edge twice, once in each orientation, and the orientation
    // selects which of its two p-curves is returned. Edges from an indexed map, which ignores
    // orientation, would give one side of the seam and leave the boundary open.
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
      double first = 0, last = 0;
      const Handle(Geom2d_Curve) c = BRep_Tool::CurveOnSurface(TopoDS::Edge(e.Current()), face, first, last);
      if (c.IsNull()) continue;
      const int n = std::max(64, 8 * Geom2dAdaptor_Curve(c, first, last).NbIntervals(GeomAbs_C2));
      gp_Pnt2d previous = c->Value(first);
      for (int k = 1; k <= n; ++k) {
        const gp_Pnt2d next = c->Value(first + (last - first) * k / n);
        segments_.push_back({previous.X(), previous.Y(), next.X(), next.Y()});
        previous = next;
      }
    }
  }

  bool contains(const gp_Pnt2d& uv) const {
    for (int i = -1; i <= 1; ++i)
      for (int j = -1; j <= 1; ++j) {
        // Shifts are tried along periodic directions alone. On a cylinder whose boundary runs from
        // u = 6 to 7, a foot at u = 0.1 lies outside as it stands but inside at 0.1 + 2 pi = 6.38.
        if ((i && !period_[0]) || (j && !period_[1])) continue;
        if (oddCrossings(uv.X() + i * period_[0], uv.Y() + j * period_[1])) return true;
      }
    return false;
  }

 private:
  bool oddCrossings(double u, double v) const {
    bool inside = false;
    for (const auto& s : segments_) {
      // A segment counts when exactly one end is above v. An end right at v thus counts once where
      // the boundary passes through, and level segments drop out, which keeps the divisor below
      // from being zero. From (2, 0) to (4, 2) with v = 1 the crossing is at u = 3.
      if ((s[1] > v) == (s[3] > v)) continue;
      const double at = s[0] + (v - s[1]) * (s[2] - s[0]) / (s[3] - s[1]);
      if (at > u) inside = !inside;
    }
    return inside;
  }

  std::vector<std::array<double, 4>> segments_;
  double period_[2] = {0, 0};
};

}  // namespace

// The arrays are parallel, by face or by edge, and hold what OCCT numbers i at place i - 1. A null
// surface or curve has not been needed yet; the flag beside a last foot tells whether there is
// one.
struct NearestFaces::Index {
  std::vector<Box> faceBoxes, edgeBoxes;
  std::vector<Handle(ShapeAnalysis_Surface)> surfaces;
  std::vector<std::unique_ptr<SampledBoundary>> boundaries;
  std::vector<std::pair<gp_Pnt2d, bool>> lastFeet;
  std::vector<std::unique_ptr<BRepAdaptor_Curve>> curves;
  std::vector<bool> curveless;
  std::vector<int> edgeFaces;  // a face that the edge bounds
};

NearestFaces::NearestFaces(const TopoDS_Shape& shape, double reach) : index_(new Index), reach_(reach), size_(0) {
  TopExp::MapShapes(shape, TopAbs_FACE, faces_);
  TopExp::MapShapes(shape, TopAbs_EDGE, edges_);
  index_->faceBoxes.resize(static_cast<size_t>(faces_.Extent()));
  index_->surfaces.resize(index_->faceBoxes.size());
  index_->boundaries.resize(index_->faceBoxes.size());
  index_->lastFeet.resize(index_->faceBoxes.size());
  for (int i = 1; i <= faces_.Extent(); ++i) index_->faceBoxes[static_cast<size_t>(i - 1)] = boxOf(faces_(i));
  index_->edgeBoxes.resize(static_cast<size_t>(edges_.Extent()));
  index_->curves.resize(index_->edgeBoxes.size());
  index_->curveless.resize(index_->edgeBoxes.size(), false);
  for (int i = 1; i <= edges_.Extent(); ++i) {
    const TopoDS_Edge& e = TopoDS::Edge(edges_(i));
    if (BRep_Tool::Degenerated(e) || !BRep_Tool::IsGeometric(e)) {
      index_->curveless[static_cast<size_t>(i - 1)] = true;
      continue;
    }
    index_->edgeBoxes[static_cast<size_t>(i - 1)] = boxOf(e);
  }
  index_->edgeFaces.resize(index_->edgeBoxes.size(), 0);
  for (int i = 1; i <= faces_.Extent(); ++i)
    for (TopExp_Explorer e(faces_(i), TopAbs_EDGE); e.More(); e.Next()) {
      const int edge = edges_.FindIndex(e.Current());
      // Zero stands for no face yet, as the map's numbers start at 1. An edge shared by two faces
      // keeps the lower number, since the faces are visited in that order.
      if (edge > 0 && !index_->edgeFaces[static_cast<size_t>(edge - 1)]) index_->edgeFaces[static_cast<size_t>(edge - 1)] = i;
    }
  const Box whole = boxOf(shape);
  if (!whole.empty)
    size_ = std::hypot(whole.hi[0] - whole.lo[0], whole.hi[1] - whole.lo[1], whole.hi[2] - whole.lo[2]);
}

NearestFaces::~NearestFaces() = default;

// The foot is sought on the whole surface, regardless of where the face ends; the sampled boundary
// then decides whether it counts. Outside it the result is infinite, and the edges have to supply
// the distance.
double NearestFaces::toFace(int face, const gp_Pnt& p, double reach) {
  const size_t k = static_cast<size_t>(face - 1);
  try {
    const TopoDS_Face& f = TopoDS::Face(faces_(face));
    if (index_->surfaces[k].IsNull()) {
      index_->surfaces[k] = new ShapeAnalysis_Surface(BRep_Tool::Surface(f));
      index_->boundaries[k] = std::make_unique<SampledBoundary>(f);
    }
    // Points come in runs along a face: Newton's method from the last foot
    // finds a near one fast; a foot farther than the reach is sought again
    // by the whole search.
    gp_Pnt2d uv = index_->lastFeet[k].second
                      ? index_->surfaces[k]->NextValueOfUV(index_->lastFeet[k].first, p, 1e-7, reach)
                      : index_->surfaces[k]->ValueOfUV(p, 1e-7);
    // Gap belongs to the projection just made, so it is read before this surface projects another
    // point. The foot is kept even if it falls outside the face, as a start for the next point.
    const double gap = index_->surfaces[k]->Gap();
    index_->lastFeet[k] = {uv, true};
    return index_->boundaries[k]->contains(uv) ? gap : kInfinite;
  } catch (const Standard_Failure&) {
    ++failed_;
    return kInfinite;
  }
}

double NearestFaces::toEdge(int edge, const gp_Pnt& p) {
  const size_t k = static_cast<size_t>(edge - 1);
  if (index_->curveless[k]) return kInfinite;
  try {
    if (!index_->curves[k]) index_->curves[k] = std::make_unique<BRepAdaptor_Curve>(TopoDS::Edge(edges_(edge)));
    gp_Pnt foot;
    double param = 0;
    return ShapeAnalysis_Curve().Project(*index_->curves[k], p, 1e-7, foot, param);
  } catch (const Standard_Failure&) {
    ++failed_;
    return kInfinite;
  }
}

NearestFace NearestFaces::within(const gp_Pnt& p, double reach, Parts parts) {
  NearestFace best;
  double distance = kInfinite;
  for (int i = 1; parts != Parts::edges && i <= faces_.Extent(); ++i) {
    // Nothing in a box is nearer than the box itself, so a face is passed over when its box lies
    // beyond the reach or the best distance so far: with 0.2 found, a box 0.3 away is not
    // measured.
    if (index_->faceBoxes[static_cast<size_t>(i - 1)].distanceTo(p) > std::min(reach, distance)) continue;
    const double d = toFace(i, p, reach);
    if (d < distance) distance = d, best.face = i;
  }
  // The faces on either side of an edge may both leave a foot on the edge
  // just outside: the edges give the distance there.
  int nearestEdge = 0;
  double edgeDistance = kInfinite;
  for (int i = 1; parts != Parts::feet && i <= edges_.Extent(); ++i) {
    if (index_->edgeBoxes[static_cast<size_t>(i - 1)].distanceTo(p) > std::min(reach, std::min(distance, edgeDistance)))
      continue;
    const double d = toEdge(i, p);
    if (d < edgeDistance) edgeDistance = d, nearestEdge = i;
  }
  // On a tie the face found by its foot stays. When an edge wins, the answer is the face recorded
  // for it, or 0 if it bounds none.
  if (edgeDistance < distance) {
    distance = edgeDistance;
    best.face = index_->edgeFaces[static_cast<size_t>(nearestEdge - 1)];
  }
  // A face beyond the reach may still be in best, but then the distance keeps its initial value.
  // nearest takes a negative distance as nothing found, so the distance is what tells, not the
  // face.
  if (distance <= reach) best.distance = distance;
  return best;
}

NearestFace NearestFaces::nearestFace(const gp_Pnt& p) { return nearest(p, Parts::facesAndEdges); }

NearestFace NearestFaces::nearestEdge(const gp_Pnt& p) { return nearest(p, Parts::edges); }

NearestFace NearestFaces::footWithin(const gp_Pnt& p, double reach) { return within(p, reach, Parts::feet); }

NearestFace NearestFaces::nearest(const gp_Pnt& p, Parts parts) {
  NearestFace found;
  // A small reach lets the boxes rule out more, so the search starts small and grows eightfold.
  // From 1 with a shape of size 10 the rounds use 1, 8 and 64; as 64 exceeds twice the size, the
  // search ends there even without a result. The first reach has to be above zero, or it would not
  // grow.
  for (double reach = reach_; found.distance < 0; reach *= 8) {
    found = within(p, reach, parts);
    if (reach > 2 * size_ && found.distance < 0) break;
  }
  return found;
}

std::string NearestFaces::describe(int face) const {
  if (face < 1 || face > faces_.Extent()) return "no face";
  const TopoDS_Face& f = TopoDS::Face(faces_(face));
  GProp_GProps props;
  BRepGProp::SurfaceProperties(f, props);
  char text[160];
  std::snprintf(text, sizeof text, "face %d (%s, area %.4g)", face,
                surfaceKind(GeomAdaptor_Surface(BRep_Tool::Surface(f)).GetType()), props.Mass());
  return text;
}

std::vector<std::string> facesSpanningMoreThanAPeriod(const TopoDS_Shape& shape) {
  std::vector<std::string> found;
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(shape, TopAbs_FACE, faces);
  for (int i = 1; i <= faces.Extent(); ++i) {
    const TopoDS_Face& f = TopoDS::Face(faces(i));
    const Handle(Geom_Surface) s = BRep_Tool::Surface(f);
    if (s.IsNull() || (!s->IsUPeriodic() && !s->IsVPeriodic())) continue;
    // The range the p-curves sweep, sampled: the boxes of B-spline p-curves
    // are those of their poles, wider than the curves.
    double lo[2] = {kInfinite, kInfinite}, hi[2] = {-kInfinite, -kInfinite};
    for (TopExp_Explorer e(f, TopAbs_EDGE); e.More(); e.Next()) {
      double first = 0, last = 0;
      const Handle(Geom2d_Curve) c = BRep_Tool::CurveOnSurface(TopoDS::Edge(e.Current()), f, first, last);
      if (c.IsNull()) continue;
      constexpr int kSamples = 64;
      for (int k = 0; k <= kSamples; ++k) {
        const gp_Pnt2d uv = c->Value(first + (last - first) * k / kSamples);
        lo[0] = std::min(lo[0], uv.X()), hi[0] = std::max(hi[0], uv.X());
        lo[1] = std::min(lo[1], uv.Y()), hi[1] = std::max(hi[1], uv.Y());
      }
    }
    for (int d = 0; d < 2; ++d) {
      const bool periodic = d == 0 ? s->IsUPeriodic() : s->IsVPeriodic();
      // A face without p-curves still has its infinite start values, low above high, and drops out
      // here.
      if (!periodic || !(hi[d] > lo[d])) continue;
      const double period = d == 0 ? s->UPeriod() : s->VPeriod();
      // A face going once round spans exactly one period, and rounding must not get it listed: for
      // 2 pi the limit is about 6.2831916 instead of 6.2831853.
      if (hi[d] - lo[d] > period * (1 + 1e-6)) {
        char text[160];
        std::snprintf(text, sizeof text, "face %d: its boundary spans %c from %.4f to %.4f, more than the period %.4f", i,
                      d == 0 ? 'u' : 'v', lo[d], hi[d], period);
        found.push_back(text);
      }
    }
  }
  return found;
}

}  // namespace cv5test
