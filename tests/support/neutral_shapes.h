#pragma once
// Neutral geometry and B-rep topology built the way the translator's
// builders and adapters build them (reader parameters: angles in radians,
// cone heights along the slant), for tests of the model and its writers.

#include <utility>
#include <vector>

#include "host/model/bounded_curves.h"
#include "host/model/derived_surfaces.h"
#include "host/model/elementary_surfaces.h"
#include "host/model/shells.h"
#include "host/model/swept_surfaces.h"

namespace cv5test {

using oxLinear::Point;
using oxLinear::Vector;

// Curves as the curve builder makes them from reader curves.
// The segment from a to b: trimmed_curve(line(a, b - a), 0, 1).
ox::Reference<oxModelDefn::trimmed_curve> lineSegment(const Point& a, const Point& b);
// The arc of centre c in the plane of x and y (unit, perpendicular) from
// angle t0 to t1 (radians): a circle reparametrised to radians, trimmed.
ox::Reference<oxModelDefn::trimmed_curve> circularArc(const Point& c, const Vector& x, const Vector& y, double radius,
                                                     double t0, double t1);

// Surfaces as the surface builder makes them (untrimmed).
ox::Reference<oxModelDefn::surface> planeSurface(const Point& origin, const Vector& u, const Vector& v);
ox::Reference<oxModelDefn::surface> cylinderSurface(const Point& origin, const Vector& x, const Vector& y, double radius);
ox::Reference<oxModelDefn::surface> coneSurface(const Point& origin, const Vector& x, const Vector& z, double radius,
                                                double semiAngle);
ox::Reference<oxModelDefn::surface> sphereSurface(const Point& centre, const Vector& x, const Vector& z, double radius);
ox::Reference<oxModelDefn::surface> torusSurface(const Point& centre, const Vector& x, const Vector& z, double major,
                                                 double minor, double vStart, double vEnd);
ox::Reference<oxModelDefn::surface> extrusionSurface(const ox::Reference<oxModelDefn::curve>& profile,
                                                     const Vector& direction);
// The reader's revolution: profile parameter in u, angle (radians) in v.
ox::Reference<oxModelDefn::surface> revolutionSurface(const ox::Reference<oxModelDefn::curve>& profile,
                                                      const Point& origin, const Vector& axis);

// Vertices and edges shared by number, as the loop adapter shares them
// through the processed-id map, and faces as the face adapters make them.
class NeutralBrep {
 public:
  int addVertex(const Point& p);
  // An edge from vertex a to vertex b along geometry, which runs from a to b.
  int addEdge(int a, int b, const ox::Reference<oxModelDefn::curve>& geometry);
  int addLineEdge(int a, int b);

  // One use of an edge in a loop: forward runs from its start vertex.
  struct Use {
    int edge;
    bool forward;
  };
  ox::Reference<oxModelDefn::face_bound> bound(const std::vector<Use>& uses, bool outer, bool orientation = true) const;
  // face_surface(surface, true, bounds), as every face adapter makes it.
  static ox::Reference<oxModelDefn::face_surface> face(const ox::Reference<oxModelDefn::surface>& surface,
                                                      const std::vector<ox::Reference<oxModelDefn::face_bound>>& bounds);

  const ox::Reference<oxModelDefn::vertex>& vertex(int i) const { return vertices_[static_cast<size_t>(i)]; }

 private:
  std::vector<ox::Reference<oxModelDefn::vertex>> vertices_;
  std::vector<ox::Reference<oxModelDefn::edge_curve>> edges_;
};

// A solid over a closed shell of oriented faces, each with the given flag.
ox::Reference<oxModelDefn::manifold_solid_brep> solidOf(
    const std::vector<std::pair<ox::Reference<oxModelDefn::face>, bool>>& faces);
// A surface model of one open shell.
ox::Reference<oxModelDefn::shell_based_surface_model> surfaceModelOf(
    const std::vector<std::pair<ox::Reference<oxModelDefn::face>, bool>>& faces);

// The a x b x c box with a corner at corner, its faces on planes whose
// normals point out of it (into it with inwardPlanes), each oriented face
// with the flag orientation.
ox::Reference<oxModelDefn::manifold_solid_brep> makeBox(const Point& corner, double a, double b, double c,
                                                        bool inwardPlanes = false, bool orientation = true);

}  // namespace cv5test
