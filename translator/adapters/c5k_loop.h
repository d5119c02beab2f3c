#pragma once
// The adapter of a face's boundary loop: collects one oriented edge per edge
// use that the edge adapters hand in, sharing edge curves and vertices
// between faces through the importer's processed-ID map (keyed by the edge's
// and the vertex's record index), and gives its face the bound made of them.

#include "host/base/ox_reference.h"
#include "host/base/ox_containers.h"
#include "host/model/curve.h"
#include "host/model/surface.h"
#include "host/model/topology.h"
#include "reader/entities/c5_export_entity.h"

class CC5Entity;

namespace oxTranslatorCATIA5 {

class C5K_Loop : public CC5ExportEntity {
 public:
  C5K_Loop();
  ~C5K_Loop() override;
  // Takes the face's basis surface from the face's adapter; 0 refuses the
  // loop (not a loop, no edge use, a face without loops).
  int beginExport() override;
  // Builds the bound and hands it to the face's adapter; 1 when built.
  int endExport() override;

  // One edge use: its curve as the edge adapter converted it. Answers the
  // number of oriented edges collected, 0 when the edge is refused.
  int addLoopEdge(CC5Entity* edgeEntity, const ox::Reference<oxModelDefn::curve>& edgeCurve, bool sense);
  // A use of an edge whose edge curve another use made already: the number
  // of oriented edges collected, 0 when the edge has none yet.
  int addSharedEdge(CC5Entity* edgeEntity);
  ox::Reference<oxModelDefn::face_bound> buildEdgeLoop();

  const ox::Reference<oxModelDefn::face_bound>& getBound() const { return bound_; }
  const ox::Reference<oxModelDefn::surface>& getSurface() const { return surface_; }

 private:
  ox::vector<ox::Reference<oxModelDefn::oriented_edge>> edges_;
  ox::Reference<oxModelDefn::surface> surface_;
  ox::Reference<oxModelDefn::face_bound> bound_;
  bool built_ = false;
};

}  // namespace oxTranslatorCATIA5
