#pragma once
// The distance of points to the nearest face of a shape read by OCCT, fast
// enough for every vertex of a part's tessellation: the faces and edges whose
// bounding boxes come near a point are its candidates; the point is projected
// onto each candidate face's surface and the foot classified in the face
// against its boundary sampled in the parameter plane, and projected onto
// each candidate edge. The least of these is the distance to a point of some
// face (up to the sampling of the boundaries, next to which the edges answer),
// and it is the true distance wherever the nearest point is a foot inside a
// face or a point of a face's boundary.

#include <memory>
#include <string>
#include <vector>

#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

namespace cv5test {

struct NearestFace {
  double distance = -1;  // negative when no face could be measured
  int face = 0;          // index of the face in faces(), 1-based; 0 when none
};

class NearestFaces {
 public:
  // reach: the distance within which the nearest face is sought first; farther
  // points are sought again with ever larger boxes.
  NearestFaces(const TopoDS_Shape& shape, double reach);
  ~NearestFaces();
  NearestFaces(const NearestFaces&) = delete;
  NearestFaces& operator=(const NearestFaces&) = delete;

  NearestFace nearestFace(const gp_Pnt& p);
  // The nearest foot inside a face within reach of p, without the edges;
  // distance negative when there is none.
  NearestFace footWithin(const gp_Pnt& p, double reach);
  // The nearest point of the faces' edges (their curves in space); the face
  // answered is one that the edge bounds.
  NearestFace nearestEdge(const gp_Pnt& p);
  const TopTools_IndexedMapOfShape& faces() const { return faces_; }
  // The kind of the face's surface and its area, for messages.
  std::string describe(int face) const;
  // The number of projections that OCCT could not make (it threw).
  size_t failedProjections() const { return failed_; }

 private:
  struct Index;
  double toFace(int face, const gp_Pnt& p, double reach);
  double toEdge(int edge, const gp_Pnt& p);
  enum class Parts { facesAndEdges, edges, feet };
  NearestFace nearest(const gp_Pnt& p, Parts parts);
  NearestFace within(const gp_Pnt& p, double reach, Parts parts);

  TopTools_IndexedMapOfShape faces_, edges_;
  std::unique_ptr<Index> index_;
  double reach_;
  double size_;
  size_t failed_ = 0;
};

// The faces of the shape whose boundary, on a surface periodic in u or v,
// spans more than one period of that parameter (a boundary that crosses the
// seam must run in one continuous range): one line each.
std::vector<std::string> facesSpanningMoreThanAPeriod(const TopoDS_Shape& shape);

}  // namespace cv5test
