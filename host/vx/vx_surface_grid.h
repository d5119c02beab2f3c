#pragma once
// The tensor grid on which a surface source is sampled: u lines and v lines,
// halved where a line's midpoints leave their chords by more than the
// tolerance. A node where the source fails is extrapolated from points beside
// it; a line where that fails widely is moved a little aside, and nodes that
// still fail stay unknown.

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <optional>
#include <utility>
#include <vector>

#include "host/vx/vx_fit_sources.h"

namespace oxVX {

using GridPoint = std::array<double, 3>;

// Evaluations of a surface source over its domain, each (u, v) evaluated once.
class SurfaceProbe {
 public:
  SurfaceProbe(const vxSurfaceSource& source, double u0, double u1, double v0, double v1)
      : source_(source), u0_(u0), u1_(u1), v0_(v0), v1_(v1) {}
  std::optional<GridPoint> at(double u, double v);
  // The point at (u, v); where the source fails there, extrapolated from two
  // points a little aside (second-order accurate in the small offset).
  std::optional<GridPoint> node(double u, double v);
  int evaluations() const { return evaluations_; }

 private:
  const vxSurfaceSource& source_;
  double u0_, u1_, v0_, v1_;
  struct KeyHash {
    size_t operator()(const std::pair<double, double>& key) const {
      uint64_t a, b;
      std::memcpy(&a, &key.first, sizeof a);
      std::memcpy(&b, &key.second, sizeof b);
      return static_cast<size_t>(a * 0x9E3779B97F4A7C15ull ^
                                 (b + 0x632BE59BD9B4E019ull + (a << 6)));
    }
  };
  std::unordered_map<std::pair<double, double>, std::optional<GridPoint>, KeyHash> cache_;
  int evaluations_ = 0;
};

struct SurfaceGrid {
  std::vector<double> us, vs;                   // increasing
  std::vector<std::optional<GridPoint>> nodes;  // node (i, j) at i * vs.size() + j
  // False when the lines or the passes ran out before the midpoints came near
  // their chords: the surface (of a damaged record, say) is wild at every scale.
  bool settled = true;

  size_t uCount() const { return us.size(); }
  size_t vCount() const { return vs.size(); }
  const std::optional<GridPoint>& node(size_t i, size_t j) const {
    return nodes[i * vs.size() + j];
  }
};

SurfaceGrid sampleSurfaceGrid(SurfaceProbe& probe, double u0, double u1, double v0, double v1,
                              double tolerance);

// Inserts a u line (v line) at t, or a little aside within [low, high] when
// nodes fail there; the line is kept where the fewest nodes fail.
void insertULine(SurfaceGrid& grid, SurfaceProbe& probe, double t, double low, double high);
void insertVLine(SurfaceGrid& grid, SurfaceProbe& probe, double t, double low, double high);

}  // namespace oxVX
