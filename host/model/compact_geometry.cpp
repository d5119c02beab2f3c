/*
 * Converts flat arrays of knots and coordinates into distinct knots with multiplicities and into
 * point objects, each in a single pass that keeps the input order.
 */
#include "host/model/compact_geometry.h"

namespace oxModelDefn {

gathered_knots gatherKnots(const std::vector<double>& expanded) {
  gathered_knots g;
  for (double k : expanded) {
    // Exact equality with the last kept knot decides: 0 0 0 1 2 2 becomes knots 0 1 2 with
    // multiplicities 3 1 2.
    if (!g.knots.isEmpty() && g.knots[g.knots.size() - 1] == k) {
      ++g.multiplicities[g.multiplicities.size() - 1];
    } else {
      g.knots.append(k);
      g.multiplicities.append(1);
    }
  }
  return g;
}

ox::vector<ox::Reference<cartesian_point>> polesAsPoints(const std::vector<double>& poles,
                                                         int32_t dimension) {
  ox::vector<ox::Reference<cartesian_point>> points;
  if (dimension < 1 || dimension > 3) return points;
  points.reserve(poles.size() / static_cast<size_t>(dimension));
  // Leftover coordinates that do not fill a pole are dropped: 7 values at dimension 3 give 2
  // points.
  for (size_t i = 0; i + static_cast<size_t>(dimension) <= poles.size();
       i += static_cast<size_t>(dimension)) {
    if (dimension == 3)
      points.append(new cartesian_point(poles[i], poles[i + 1], poles[i + 2]));
    else
      points.append(new cartesian_point(poles[i], dimension == 2 ? poles[i + 1] : 0.0));
  }
  return points;
}

}  // namespace oxModelDefn
