#pragma once
// STEP instances of the topology: vertices, edges, loops, bounds, faces,
// shells, solids, surface models and geometric sets. Orientation flags are
// written as the model holds them (see host/model/topology.h), except that
// an oriented face becomes its face (turned over for orientation false),
// since OCCT reads no oriented face in a shell; a face on a surface that is
// written facing the other way (transposed parameters) turns its same-sense
// flag.

#include <cstdint>

#include "host/model/shells.h"
#include "host/model/topology.h"
#include "host/step/step_writer.h"

namespace cv5step {

int64_t writeVertexPoint(StepWriter& w, const oxModelDefn::vertex_point& e);
int64_t writeEdgeCurve(StepWriter& w, const oxModelDefn::edge_curve& e);
int64_t writeOrientedEdge(StepWriter& w, const oxModelDefn::oriented_edge& e);
int64_t writeEdgeLoop(StepWriter& w, const oxModelDefn::edge_loop& e);
int64_t writeVertexLoop(StepWriter& w, const oxModelDefn::vertex_loop& e);
int64_t writeFaceBound(StepWriter& w, const oxModelDefn::face_bound& e);
int64_t writeFaceSurface(StepWriter& w, const oxModelDefn::face_surface& e);
int64_t writeOrientedFace(StepWriter& w, const oxModelDefn::oriented_face& e);
int64_t writeConnectedFaceSet(StepWriter& w, const oxModelDefn::connected_face_set& e);
int64_t writeManifoldSolidBrep(StepWriter& w, const oxModelDefn::manifold_solid_brep& e);
int64_t writeShellBasedSurfaceModel(StepWriter& w, const oxModelDefn::shell_based_surface_model& e);
int64_t writeGeometricSet(StepWriter& w, const oxModelDefn::geometric_set& e);

}  // namespace cv5step
