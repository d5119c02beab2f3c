/*
 * Samples a surface on a tensor grid of u and v lines and adds lines until the surface stays close
 * to the chords between neighbouring nodes. Every point goes through SurfaceProbe, whose cache
 * lets the midpoints tested for straying be reused when a line is inserted there.
 * sampleSurfaceGrid lays out the starting lines, then alternates passes over u and v, because
 * lines added in one direction give the other new places to stray. Nodes are stored as one row of
 * v nodes per u line, so the line vectors and the nodes must change together.
 */
#include "host/vx/vx_surface_grid.h"

#include <algorithm>
#include <cmath>

namespace oxVX {

namespace {

constexpr int kInitialIntervals = 8;
// Nine starting lines reach 513 after six full doublings. The limit is tested before a pass, so a
// pass that starts just below it may end well above.
constexpr size_t kMaxLines = 513;
constexpr int kMaxPasses = 16;
// The fit is checked between the grid lines, so they may leave their chords
// by a few tolerances.
constexpr double kSagittaTolerances = 4.0;

// Measures to the chord's midpoint, not to the nearest point of the chord, so uneven
// parameterisation counts too: points at 0, 1 and 4 on a straight line give 1.
double sagitta(const GridPoint& a, const GridPoint& m, const GridPoint& b) {
  double sum = 0.0;
  for (int c = 0; c < 3; ++c) {
    double d = m[c] - 0.5 * (a[c] + b[c]);
    sum += d * d;
  }
  return std::sqrt(sum);
}

// The line's nodes at t (u line when inU), and how many failed.
std::vector<std::optional<GridPoint>> probeLine(SurfaceProbe& probe,
                                                const std::vector<double>& across, double t,
                                                bool inU, int& failures) {
  std::vector<std::optional<GridPoint>> line;
  failures = 0;
  for (double s : across) {
    line.push_back(inU ? probe.node(t, s) : probe.node(s, t));
    if (!line.back()) ++failures;
  }
  return line;
}

// Needs the lines of the other direction in place, since the new line is probed at each of them.
void insertLine(SurfaceGrid& grid, SurfaceProbe& probe, double t, double low, double high,
                bool inU) {
  const std::vector<double>& across = inU ? grid.vs : grid.us;
  int failures = 0;
  double placed = t;
  std::vector<std::optional<GridPoint>> line = probeLine(probe, across, t, inU, failures);
  // A few failing nodes stay unknown; a line that fails widely is moved.
  static const double kOffsets[] = {1e-7, 1e-5, 1e-3};
  for (double offset : kOffsets) {
    // Up to a quarter of the nodes may fail: of 9 nodes, 2 failures are accepted and 3 make the
    // line move.
    if (static_cast<size_t>(failures) * 4 <= across.size()) break;
    for (double candidate : {t + offset * (high - low), t - offset * (high - low)}) {
      // Staying within low and high keeps a moved line from passing its neighbours.
      if (candidate < low || candidate > high) continue;
      int f = 0;
      std::vector<std::optional<GridPoint>> other = probeLine(probe, across, candidate, inU, f);
      if (f < failures) {
        failures = f;
        placed = candidate;
        line = std::move(other);
      }
    }
  }
  std::vector<double>& lines = inU ? grid.us : grid.vs;
  size_t at =
      static_cast<size_t>(std::lower_bound(lines.begin(), lines.end(), placed) - lines.begin());
  // A second line at the same parameter would make an interval of zero width.
  if (at < lines.size() && lines[at] == placed) return;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), placed);
  if (inU) {
    // Only us has grown, so vs still gives the row length of the stored nodes.
    grid.nodes.insert(grid.nodes.begin() + static_cast<std::ptrdiff_t>(at * grid.vs.size()),
                      line.begin(), line.end());
  } else {
    std::vector<std::optional<GridPoint>> nodes;
    nodes.reserve(grid.us.size() * grid.vs.size());
    // vs already holds the new line, while the stored nodes still have rows one shorter.
    size_t oldV = grid.vs.size() - 1;
    for (size_t i = 0; i < grid.us.size(); ++i) {
      for (size_t j = 0; j < grid.vs.size(); ++j) {
        if (j == at)
          nodes.push_back(line[i]);
        else
          nodes.push_back(grid.nodes[i * oldV + (j < at ? j : j - 1)]);
      }
    }
    grid.nodes = std::move(nodes);
  }
}

// The intervals of one direction whose midpoints stray from their chords.
std::vector<size_t> strayingIntervals(const SurfaceGrid& grid, SurfaceProbe& probe, double tolerance, bool inU) {
  const std::vector<double>& lines = inU ? grid.us : grid.vs;
  const std::vector<double>& across = inU ? grid.vs : grid.us;
  std::vector<size_t> straying;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    double mid = 0.5 * (lines[i] + lines[i + 1]);
    double worst = 0.0;
    for (size_t j = 0; j < across.size(); ++j) {
      const auto& a = inU ? grid.node(i, j) : grid.node(j, i);
      const auto& b = inU ? grid.node(i + 1, j) : grid.node(j, i + 1);
      std::optional<GridPoint> m = inU ? probe.at(mid, across[j]) : probe.at(across[j], mid);
      // Triples with an unknown point are skipped, so an interval without one complete triple
      // counts as straight and is not split.
      if (a && b && m) worst = std::max(worst, sagitta(*a, *m, *b));
    }
    if (worst > kSagittaTolerances * tolerance) straying.push_back(i);
  }
  return straying;
}

// Splits the intervals of one direction whose midpoints stray from the
// chords; true when any was split. A direction that strays with all its
// lines used is unsettled.
bool refineDirection(SurfaceGrid& grid, SurfaceProbe& probe, double tolerance, bool inU) {
  const std::vector<size_t> splits = strayingIntervals(grid, probe, tolerance, inU);
  if (splits.empty()) return false;
  // A copy, because the insertions below shift the grid's own vector while the split indices refer
  // to the old one.
  const std::vector<double> lines = inU ? grid.us : grid.vs;
  if (lines.size() >= kMaxLines) {
    grid.settled = false;
    return false;
  }
  for (size_t k = splits.size(); k-- > 0;) {
    size_t i = splits[k];
    // A moved line stays in the middle half of its interval: between 0 and 1 it may lie from 0.25
    // to 0.75.
    double quarter = 0.25 * (lines[i + 1] - lines[i]);
    double mid = 0.5 * (lines[i] + lines[i + 1]);
    if (inU)
      insertULine(grid, probe, mid, mid - quarter, mid + quarter);
    else
      insertVLine(grid, probe, mid, mid - quarter, mid + quarter);
  }
  return true;
}

}  // namespace

// Failures are cached as well, so a repeated query neither evaluates again nor raises the count.
// Keys match only on exactly equal parameters.
std::optional<GridPoint> SurfaceProbe::at(double u, double v) {
  auto key = std::make_pair(u, v);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  ++evaluations_;
  double p[3] = {0.0, 0.0, 0.0};
  std::optional<GridPoint> value;
  if (source_.evaluate(u, v, p) && std::isfinite(p[0]) && std::isfinite(p[1]) &&
      std::isfinite(p[2]))
    value = GridPoint{p[0], p[1], p[2]};
  cache_.emplace(key, value);
  return value;
}

// Replaces a failed point by linear extrapolation from two points beside it, nearest offsets
// first. The result is not cached, so at() still reports a failure there.
std::optional<GridPoint> SurfaceProbe::node(double u, double v) {
  std::optional<GridPoint> p = at(u, v);
  if (p) return p;
  static const double kOffsets[] = {1e-7, 1e-5, 1e-3};
  static const int kDirections[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  const double du = (u1_ - u0_) / 8.0, dv = (v1_ - v0_) / 8.0;
  for (double offset : kOffsets) {
    for (const auto& dir : kDirections) {
      double u1 = u + dir[0] * offset * du, v1 = v + dir[1] * offset * dv;
      double u2 = u + 2.0 * dir[0] * offset * du, v2 = v + 2.0 * dir[1] * offset * dv;
      // The farther point lies inside the domain only if the nearer one does, so one test covers
      // both.
      if (u2 < u0_ || u2 > u1_ || v2 < v0_ || v2 > v1_) continue;
      std::optional<GridPoint> a = at(u1, v1), b = at(u2, v2);
      if (!a || !b) continue;
      GridPoint q;
      // With 3 one step away and 5 two steps away, this gives 1.
      for (int c = 0; c < 3; ++c) q[c] = 2.0 * (*a)[c] - (*b)[c];
      return q;
    }
  }
  return std::nullopt;
}

void insertULine(SurfaceGrid& grid, SurfaceProbe& probe, double t, double low, double high) {
  insertLine(grid, probe, t, low, high, true);
}

void insertVLine(SurfaceGrid& grid, SurfaceProbe& probe, double t, double low, double high) {
  insertLine(grid, probe, t, low, high, false);
}

SurfaceGrid sampleSurfaceGrid(SurfaceProbe& probe, double u0, double u1, double v0, double v1,
                              double tolerance) {
  SurfaceGrid grid;
  // The last line takes v1 itself, as rounding could miss it and the fit holds borders only where
  // they equal the domain's ends.
  for (int j = 0; j <= kInitialIntervals; ++j)
    grid.vs.push_back(j == kInitialIntervals ? v1 : v0 + (v1 - v0) * j / kInitialIntervals);
  double du = (u1 - u0) / kInitialIntervals, dv = (v1 - v0) / kInitialIntervals;
  for (int i = 0; i <= kInitialIntervals; ++i) {
    double u = i == kInitialIntervals ? u1 : u0 + du * i;
    insertULine(grid, probe, u, std::max(u0, u - 0.5 * du), std::min(u1, u + 0.5 * du));
  }
  // v lines that fail widely are moved aside like the u lines were.
  for (size_t j = 0; j < grid.vs.size(); ++j) {
    size_t failures = 0;
    for (size_t i = 0; i < grid.us.size(); ++i) failures += grid.node(i, j) ? 0 : 1;
    if (failures * 4 <= grid.us.size()) continue;
    double v = grid.vs[j];
    // The line leaves both vs and the nodes before it is inserted again, since insertLine derives
    // the row length from vs. It moves by far less than an interval, so it returns to index j and
    // the loop visits each line once.
    SurfaceGrid without = grid;
    without.vs.erase(without.vs.begin() + static_cast<std::ptrdiff_t>(j));
    without.nodes.clear();
    for (size_t i = 0; i < grid.us.size(); ++i)
      for (size_t k = 0; k < grid.vs.size(); ++k)
        if (k != j) without.nodes.push_back(grid.node(i, k));
    insertVLine(without, probe, v, std::max(v0, v - 0.5 * dv), std::min(v1, v + 0.5 * dv));
    grid = std::move(without);
  }
  bool split = true;
  for (int pass = 0; pass < kMaxPasses && split; ++pass) {
    bool splitU = refineDirection(grid, probe, tolerance, true);
    bool splitV = refineDirection(grid, probe, tolerance, false);
    split = splitU || splitV;
  }
  // The last pass split: its new intervals decide.
  if (split && (!strayingIntervals(grid, probe, tolerance, true).empty() ||
                !strayingIntervals(grid, probe, tolerance, false).empty()))
    grid.settled = false;
  return grid;
}

}  // namespace oxVX
