#pragma once
// Chooses the degree of a fit: every candidate degree is refined to the
// tolerance and the one with the fewest poles wins, a later degree only when
// it has strictly fewer (so a candidate is abandoned once it has as many).

#include <optional>
#include <vector>

#include "host/vx/vx_knot_refinement.h"

namespace oxVX {

// The points a fit works on; the provider may sample more where asked.
class FitPointProvider {
 public:
  virtual ~FitPointProvider() = default;
  virtual void build(FitPoints& samples, FitPoints& checks) = 0;
  // Adds samples at (or close to) the parameters; false when none was added.
  virtual bool add(const std::vector<double>& params) = 0;
};

struct DegreeFit {
  int degree = 0;
  KnotRefinementResult fit;
};

// The degree tried first sets the pole count the others must beat.
inline const std::vector<int>& defaultFitDegrees() {
  static const std::vector<int> degrees{3, 5, 4, 6, 7, 1};
  return degrees;
}

// setup.degree and setup.maxPoles are set per candidate (maxPoles bounds the
// first one).
std::optional<DegreeFit> fitFewestPoles(KnotRefinementSetup setup, const std::vector<int>& degrees,
                                        FitPointProvider& points);

}  // namespace oxVX
