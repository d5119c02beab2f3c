#pragma once
// Fits a compact surface to a surface source within a distance tolerance,
// over exactly the source's domain and with its parameters. The source is
// sampled on a tensor grid; each direction gets its knots and degree from a
// fit of all grid lines at once, and the tensor-product fit is checked at the
// grid and between its lines.

#include <vector>

#include "host/vx/vx_compact_surface.h"
#include "host/vx/vx_fit_sources.h"

namespace oxVX {

struct vxSurfaceFitReport {
  std::vector<double> us, vs;  // the grid fitted
  std::vector<double>
      points;  // three coordinates per node (u rows of v nodes); NaN where it failed
  int evaluations = 0;
  double deviation = 0.0;  // largest at the nodes and between the grid lines
};

// uDegree and vDegree fix the degrees; -1 lets the fit choose. False, with
// out emptied, for an empty or unbounded domain, a grid with fewer than four
// known nodes, or no fit within the tolerance.
bool fitSurface(const vxSurfaceSource& source, double tolerance, vxCompactSurface& out,
                vxSurfaceFitReport* report = nullptr, int uDegree = -1, int vDegree = -1);

// As fitSurface, but a surface straight in one direction gets degree 1 with
// one span in it; a surface straight in neither is fitted as any other.
bool fitRuledSurface(const vxSurfaceSource& source, double tolerance, vxCompactSurface& out,
                     vxSurfaceFitReport* report = nullptr);

}  // namespace oxVX
