/*
 * Builds curves, surfaces and B-rep topology from points, vectors and radii. Circles and several
 * surfaces are wrapped in a reparametrisation, so that callers can use the reader's parameters.
 * NeutralBrep keeps vertices and edges and hands out their indices; bound and face turn these into
 * loops and faces, and solidOf or surfaceModelOf collects the faces in a shell. makeBox goes
 * through all these steps for a solid.
 */
#include "tests/support/neutral_shapes.h"

#include <cmath>

#include "host/model/conics.h"

namespace cv5test {

using namespace oxModelDefn;

ox::Reference<trimmed_curve> lineSegment(const Point& a, const Point& b) {
  // The length goes into the line's vector, so parameter 0 is a and 1 is b whatever their
  // distance. The points must differ, or there is no direction.
  Vector d = b - a;
  double length = d.length();
  ox::Reference<line> l = new line(new cartesian_point(a), new vector(new direction(d), length));
  return new trimmed_curve(l, 0.0, 1.0, true);
}

ox::Reference<trimmed_curve> circularArc(const Point& c, const Vector& x, const Vector& y, double radius, double t0,
                                         double t1) {
  // With x as reference direction and x cross y as axis, angle 0 lies on x and angles grow towards
  // y.
  ox::Reference<circle> k = new circle(create_axis2_placement_3d(c, oxLinear::cross(x, y), x), radius);
  ox::Reference<reparametrised_curve> r = new reparametrised_curve(k);
  // Maps the circle's 0 to 360 degrees onto 0 to 2 pi, so a t0 of pi / 2 means the point at 90
  // degrees.
  r->mapDomain(0.0, 360.0, 0.0, 6.283185307179586);
  // The last argument is the sense: an arc from pi to 0 runs against the circle, and equal angles
  // count as forward.
  return new trimmed_curve(r, t0, t1, t1 >= t0);
}

ox::Reference<surface> planeSurface(const Point& origin, const Vector& u, const Vector& v) {
  // The normal is u cross v, so swapping u and v turns the plane over; makeBox uses this for
  // inward planes.
  return new plane(create_axis2_placement_3d(origin, oxLinear::cross(u, v), u));
}

ox::Reference<surface> cylinderSurface(const Point& origin, const Vector& x, const Vector& y, double radius) {
  return reparameteriseToRadians(
      new cylindrical_surface(create_axis2_placement_3d(origin, oxLinear::cross(x, y), x), radius));
}

ox::Reference<surface> coneSurface(const Point& origin, const Vector& x, const Vector& z, double radius,
                                   double semiAngle) {
  ox::Reference<reparametrised_surface> r =
      new reparametrised_surface(new conical_surface(create_axis2_placement_3d(origin, z, x), radius, semiAngle));
  r->mapUDomain(0.0, 360.0, 0.0, 2 * oxLinear::pi);
  // One unit of axial height is 1 / cos(semiAngle) along the slant. For a half angle of pi / 3 the
  // cosine is 0.5, so v = 2 lies at height 1. The angle must stay below pi / 2.
  r->mapVDomain(0.0, 1.0, 0.0, 1.0 / std::cos(semiAngle));
  return r;
}

ox::Reference<surface> sphereSurface(const Point& centre, const Vector& x, const Vector& z, double radius) {
  ox::Reference<surface> q =
      reparameteriseToRadians(new spherical_surface(create_axis2_placement_3d(centre, z, x), radius));
  // The cast relies on reparameteriseToRadians returning a reparametrised_surface. It is needed to
  // set the latitude range, which runs from pole to pole and not over a full turn.
  q.dynamicCast<reparametrised_surface>()->mapVDomain(-90.0, 90.0, -oxLinear::pi / 2, oxLinear::pi / 2);
  return q;
}

ox::Reference<surface> torusSurface(const Point& centre, const Vector& x, const Vector& z, double major, double minor,
                                    double vStart, double vEnd) {
  // A torus whose major radius does not exceed the minor one cuts itself, and the sign of major
  // then picks the part: 2 with 5 gives the outer one, -2 with 5 the inner one. The radii are
  // passed on without sign.
  bool degenerate = std::fabs(major) <= std::fabs(minor);
  bool outer = !(degenerate && major < 0.0);
  ox::Reference<reparametrised_surface> w = new reparametrised_surface(new toroidal_surface(
      create_axis2_placement_3d(centre, z, x), std::fabs(major), std::fabs(minor), degenerate, outer));
  w->mapUDomain(0.0, 360.0, 0.0, 2 * oxLinear::pi);
  // The range in degrees lies one turn back and is 0.001 wider at both ends: a v range of 0 to pi
  // is mapped from -360.001 to -179.999.
  w->mapVDomain(oxLinear::toDegrees(vStart) - 360.0 - 0.001, oxLinear::toDegrees(vEnd) - 360.0 + 0.001, vStart, vEnd);
  return w;
}

ox::Reference<surface> extrusionSurface(const ox::Reference<curve>& profile, const Vector& d) {
  double length = d.length();
  // As the vector keeps the length of d, v = 1 is the profile moved by the whole of d.
  return new surface_of_linear_extrusion(profile, new vector(new direction(d), length));
}

ox::Reference<surface> revolutionSurface(const ox::Reference<curve>& profile, const Point& origin, const Vector& axis) {
  ox::Reference<reparametrised_surface> w = new reparametrised_surface(
      new surface_of_revolution(profile, new axis1_placement(new cartesian_point(origin), new direction(axis))));
  // A STEP surface of revolution has the angle as its first parameter, so the two are swapped to
  // get the reader's order.
  w->transposeSurface(true);
  return reparameteriseToRadians(w);
}

int NeutralBrep::addVertex(const Point& p) {
  // Indices start at 0 and stay valid, since nothing is removed.
  vertices_.push_back(createVertex(p));
  return static_cast<int>(vertices_.size()) - 1;
}

int NeutralBrep::addEdge(int a, int b, const ox::Reference<curve>& geometry) {
  // Both numbers must come from earlier addVertex calls, because vertex does no range check. The
  // same holds for edge numbers in bound.
  edges_.push_back(new edge_curve(vertex(a), vertex(b), geometry, true));
  return static_cast<int>(edges_.size()) - 1;
}

int NeutralBrep::addLineEdge(int a, int b) {
  return addEdge(a, b, lineSegment(vertex(a)->getPoint(), vertex(b)->getPoint()));
}

ox::Reference<face_bound> NeutralBrep::bound(const std::vector<Use>& uses, bool outer, bool orientation) const {
  ox::vector<ox::Reference<oriented_edge>> edges;
  // Each use wraps the shared edge in a new oriented_edge, so two loops can run along one edge in
  // opposite directions. The uses must be in loop order.
  for (const Use& u : uses) edges.append(new oriented_edge(edges_[static_cast<size_t>(u.edge)], u.forward));
  ox::Reference<edge_loop> loop = new edge_loop(edges);
  if (outer) return new face_outer_bound(loop, orientation);
  return new face_bound(loop, orientation);
}

ox::Reference<face_surface> NeutralBrep::face(const ox::Reference<surface>& s,
                                              const std::vector<ox::Reference<face_bound>>& bounds) {
  ox::vector<ox::Reference<face_bound>> list;
  for (const auto& b : bounds) list.append(b);
  // The sense is fixed at true; a face is reversed through the flag of the oriented_face around
  // it.
  return new face_surface(s, true, list);
}

namespace {

ox::vector<ox::Reference<face>> orientedFaces(const std::vector<std::pair<ox::Reference<face>, bool>>& faces) {
  ox::vector<ox::Reference<face>> list;
  for (const auto& f : faces) list.append(new oriented_face(f.first, f.second));
  return list;
}

}  // namespace

ox::Reference<manifold_solid_brep> solidOf(const std::vector<std::pair<ox::Reference<face>, bool>>& faces) {
  // Nothing here checks that the shell is closed, so the caller has to pass a complete set of
  // faces.
  return new manifold_solid_brep(new closed_shell(orientedFaces(faces)));
}

ox::Reference<shell_based_surface_model> surfaceModelOf(const std::vector<std::pair<ox::Reference<face>, bool>>& faces) {
  ox::Reference<shell_based_surface_model> model = new shell_based_surface_model;
  model->addShell(new open_shell(orientedFaces(faces)));
  return model;
}

// Corners numbered by bits: bit 0 x, bit 1 y, bit 2 z. Each face lists its
// corners counter-clockwise seen from outside.
ox::Reference<manifold_solid_brep> makeBox(const Point& corner, double a, double b, double c, bool inwardPlanes,
                                           bool orientation) {
  NeutralBrep brep;
  for (int i = 0; i < 8; ++i) {
    // Corner 5 has bits 0 and 2 set, so it lies at corner + (a, 0, c).
    brep.addVertex({corner.x + ((i & 1) ? a : 0.0), corner.y + ((i & 2) ? b : 0.0), corner.z + ((i & 4) ? c : 0.0)});
  }
  // The corner order and the axes must agree: for z = 0 the loop 0, 2, 3, 1 first goes along y,
  // and y cross x gives -z.
  struct Side {
    int corners[4];
    Vector u, v;  // the plane's axes; u x v points out
  } sides[] = {
      {{0, 2, 3, 1}, {0, 1, 0}, {1, 0, 0}},  // z = 0, normal -z
      {{4, 5, 7, 6}, {1, 0, 0}, {0, 1, 0}},  // z = c
      {{0, 1, 5, 4}, {1, 0, 0}, {0, 0, 1}},  // y = 0, normal -y
      {{2, 6, 7, 3}, {0, 0, 1}, {1, 0, 0}},  // y = b
      {{0, 4, 6, 2}, {0, 0, 1}, {0, 1, 0}},  // x = 0, normal -x
      {{1, 3, 7, 5}, {0, 1, 0}, {0, 0, 1}},  // x = a
  };
  // Indexed by start and end corner; holds the edge number, or -1 while no edge was made in that
  // direction.
  std::vector<std::vector<int>> edgeOf(8, std::vector<int>(8, -1));
  std::vector<std::pair<ox::Reference<face>, bool>> faces;
  for (const Side& s : sides) {
    std::vector<NeutralBrep::Use> uses;
    for (int k = 0; k < 4; ++k) {
      int from = s.corners[k], to = s.corners[(k + 1) % 4];
      // The neighbouring side has already made this edge the other way: z = 0 makes 0 to 2, and x
      // = 0 reuses it from 2 to 0. The 24 uses thus share 12 edges, which works because neighbours
      // run opposite ways.
      if (edgeOf[to][from] >= 0) {
        uses.push_back({edgeOf[to][from], false});
      } else {
        edgeOf[from][to] = brep.addLineEdge(from, to);
        uses.push_back({edgeOf[from][to], true});
      }
    }
    Point origin = brep.vertex(s.corners[0])->getPoint();
    ox::Reference<surface> plane = inwardPlanes ? planeSurface(origin, s.v, s.u) : planeSurface(origin, s.u, s.v);
    // Seen from the plane's normal the loop runs the other way round on an inward plane.
    faces.push_back({NeutralBrep::face(plane, {brep.bound(uses, true, !inwardPlanes)}), orientation});
  }
  return solidOf(faces);
}

}  // namespace cv5test
