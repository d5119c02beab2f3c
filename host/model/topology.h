#pragma once
// Topology of a boundary representation: vertices at points, edges along
// curves between two vertices, loops of oriented edges, face bounds made of
// loops, and faces on surfaces inside their bounds.
//
// Orientation flags: every flag true means "as the element itself runs or
// faces". An oriented_edge with orientation false runs from the edge's end
// vertex to its start; a face_bound with orientation false runs its loop
// backwards; a face_surface with same sense false faces against its
// surface's normal du x dv; an oriented_face with orientation false faces
// against its face. The STEP writer keeps these meanings, and OCCT reads
// them back so: a face of an open shell over a plane with normal +z faces +z
// with orientation true and -z with orientation false. For a closed shell
// whose faces face out of the material OCCT computes a positive volume (it
// turns a closed shell that faces inwards outwards itself, so the sign of a
// volume read back cannot show a wrong flag; the faces of open shells can).

#include <cstdint>

#include "host/base/ox_containers.h"
#include "host/model/curve.h"
#include "host/model/points.h"
#include "host/model/surface.h"

namespace oxModelDefn {

class vertex : public representation_item {
 public:
  virtual oxLinear::Point getPoint() const = 0;
};

class vertex_point : public vertex {
 public:
  explicit vertex_point(const ox::Reference<point>& geometry) : geometry_(geometry) {}
  const ox::Reference<point>& getVertexGeometry() const { return geometry_; }
  oxLinear::Point getPoint() const override { return geometry_ ? geometry_->getPoint() : oxLinear::Point(); }

 private:
  ox::Reference<point> geometry_;
};

// A vertex at a point of space.
ox::Reference<vertex> createVertex(const oxLinear::Point& p);
ox::Reference<vertex> createVertex(const double xyz[3]);

class edge : public representation_item {
 public:
  virtual ox::Reference<vertex> getStartVertex() const = 0;
  virtual ox::Reference<vertex> getEndVertex() const = 0;
};

// An edge along a curve of space (or on a surface), from start to end. With
// same sense true the edge runs in the curve's direction.
class edge_curve : public edge {
 public:
  edge_curve(const ox::Reference<vertex>& start, const ox::Reference<vertex>& end, const ox::Reference<curve>& geometry,
             bool sameSense)
      : start_(start), end_(end), geometry_(geometry), same_sense_(sameSense) {}

  ox::Reference<vertex> getStartVertex() const override { return start_; }
  ox::Reference<vertex> getEndVertex() const override { return end_; }
  const ox::Reference<curve>& getEdgeGeometry() const { return geometry_; }
  bool getSameSense() const { return same_sense_; }

  // The curve's parameters at the start and at the end vertex: the curve's
  // own end parameters where the vertices lie on them, else the parameters
  // of the nearest points.
  double evalParam1() const;
  double evalParam2() const;
  // [smaller, larger] of the two vertex parameters.
  void getParametricDomain(parametric_domain& domain) const;

 private:
  double vertexParameter(const ox::Reference<vertex>& v, bool atStart) const;

  ox::Reference<vertex> start_, end_;
  ox::Reference<curve> geometry_;
  bool same_sense_;
};

class oriented_edge : public edge {
 public:
  oriented_edge(const ox::Reference<edge>& element, bool orientation) : element_(element), orientation_(orientation) {}
  const ox::Reference<edge>& getEdgeElement() const { return element_; }
  bool getOrientation() const { return orientation_; }
  ox::Reference<vertex> getStartVertex() const override;
  ox::Reference<vertex> getEndVertex() const override;

 private:
  ox::Reference<edge> element_;
  bool orientation_;
};

class loop : public representation_item {};

class edge_loop : public loop {
 public:
  explicit edge_loop(const ox::vector<ox::Reference<oriented_edge>>& edges) : edges_(edges) {}
  size_t getNumEdges() const { return edges_.size(); }
  const ox::Reference<oriented_edge>& getEdge(size_t i) const { return edges_[i]; }
  const ox::vector<ox::Reference<oriented_edge>>& getEdges() const { return edges_; }

 private:
  ox::vector<ox::Reference<oriented_edge>> edges_;
};

class vertex_loop : public loop {
 public:
  explicit vertex_loop(const ox::Reference<vertex>& v) : vertex_(v) {}
  const ox::Reference<vertex>& getLoopVertex() const { return vertex_; }

 private:
  ox::Reference<vertex> vertex_;
};

class face_bound : public representation_item {
 public:
  face_bound(const ox::Reference<loop>& boundary, bool orientation) : boundary_(boundary), orientation_(orientation) {}
  const ox::Reference<loop>& getBoundary() const { return boundary_; }
  bool getOrientation() const { return orientation_; }

 private:
  ox::Reference<loop> boundary_;
  bool orientation_;
};

class face_outer_bound : public face_bound {
 public:
  using face_bound::face_bound;
};

class face : public representation_item {
 public:
  virtual size_t getNumBoundaries() const = 0;
  virtual ox::Reference<face_bound> getBoundary(size_t i) const = 0;
  // The surface the face lies on; null when it has none.
  virtual ox::Reference<surface> getFaceGeometry() const = 0;
};

class face_surface : public face {
 public:
  face_surface(const ox::Reference<surface>& geometry, bool sameSense, const ox::vector<ox::Reference<face_bound>>& bounds)
      : geometry_(geometry), same_sense_(sameSense), bounds_(bounds) {}
  size_t getNumBoundaries() const override { return bounds_.size(); }
  ox::Reference<face_bound> getBoundary(size_t i) const override { return bounds_[i]; }
  ox::Reference<surface> getFaceGeometry() const override { return geometry_; }
  bool getSameSense() const { return same_sense_; }
  const ox::vector<ox::Reference<face_bound>>& getBounds() const { return bounds_; }

 private:
  ox::Reference<surface> geometry_;
  bool same_sense_;
  ox::vector<ox::Reference<face_bound>> bounds_;
};

class oriented_face : public face {
 public:
  oriented_face(const ox::Reference<face>& element, bool orientation) : element_(element), orientation_(orientation) {}
  const ox::Reference<face>& getFaceElement() const { return element_; }
  bool getOrientation() const { return orientation_; }
  size_t getNumBoundaries() const override { return element_ ? element_->getNumBoundaries() : 0; }
  ox::Reference<face_bound> getBoundary(size_t i) const override { return element_->getBoundary(i); }
  ox::Reference<surface> getFaceGeometry() const override {
    return element_ ? element_->getFaceGeometry() : nullptr;
  }

 private:
  ox::Reference<face> element_;
  bool orientation_;
};

}  // namespace oxModelDefn
