#include "host/vx/vx_surface_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "host/vx/vx_bspline_basis.h"
#include "host/vx/vx_degree_choice.h"
#include "host/vx/vx_surface_grid.h"

namespace oxVX {

namespace {

constexpr int kMaxPoles = 4000;
// The fit meets this share of the tolerance at the points it checks, leaving
// room for the surface between them.
constexpr double kCheckedShare = 0.9;
constexpr int kTightenings = 6;
constexpr int kGridRounds = 4;
constexpr int kFillRounds = 3;
const double kUnknown = std::numeric_limits<double>::quiet_NaN();

struct Domain {
  double u0, u1, v0, v1;
};

// The grid's values with failed nodes filled in, and which were filled.
struct GridValues {
  std::vector<double> values;  // u rows of v nodes, three each
  std::vector<bool> filled;
};

// Failed nodes are interpolated along their grid line across v (or, failing
// that, across u) between the nearest known nodes; the fit then replaces
// these guesses.
bool fillGrid(const SurfaceGrid& grid, GridValues& out) {
  const size_t nu = grid.uCount(), nv = grid.vCount();
  out.values.assign(nu * nv * 3, 0.0);
  out.filled.assign(nu * nv, false);
  size_t known = 0;
  for (size_t k = 0; k < nu * nv; ++k) {
    if (grid.nodes[k]) {
      std::copy(grid.nodes[k]->begin(), grid.nodes[k]->end(), &out.values[k * 3]);
      ++known;
    } else {
      out.filled[k] = true;
    }
  }
  if (known < 4) return false;
  auto interpolate = [&](size_t k, size_t count, auto index, const std::vector<double>& params,
                         size_t at) {
    std::optional<size_t> below, above;
    for (size_t s = at; s-- > 0;)
      if (grid.nodes[index(s)]) {
        below = s;
        break;
      }
    for (size_t s = at + 1; s < count; ++s)
      if (grid.nodes[index(s)]) {
        above = s;
        break;
      }
    if (!below && !above) return false;
    if (!below || !above) {
      size_t from = index(below ? *below : *above);
      std::copy(&out.values[from * 3], &out.values[from * 3] + 3, &out.values[k * 3]);
      return true;
    }
    double w = (params[at] - params[*below]) / (params[*above] - params[*below]);
    for (int c = 0; c < 3; ++c)
      out.values[k * 3 + c] =
          (1.0 - w) * out.values[index(*below) * 3 + c] + w * out.values[index(*above) * 3 + c];
    return true;
  };
  for (size_t i = 0; i < nu; ++i)
    for (size_t j = 0; j < nv; ++j) {
      size_t k = i * nv + j;
      if (!out.filled[k]) continue;
      if (!interpolate(
              k, nv, [&](size_t s) { return i * nv + s; }, grid.vs, j) &&
          !interpolate(
              k, nu, [&](size_t s) { return s * nv + j; }, grid.us, i)) {
        size_t nearest = 0;
        while (!grid.nodes[nearest]) ++nearest;
        std::copy(&out.values[nearest * 3], &out.values[nearest * 3] + 3, &out.values[k * 3]);
      }
    }
  return true;
}

// The points one direction is fitted to: every grid line across it is one
// curve, the lines' midpoints between the grid lines are the checks.
class DirectionPoints : public FitPointProvider {
 public:
  DirectionPoints(FitPoints samples, FitPoints checks)
      : samples_(std::move(samples)), checks_(std::move(checks)) {}
  void build(FitPoints& samples, FitPoints& checks) override {
    samples = samples_;
    checks = checks_;
  }
  bool add(const std::vector<double>&) override { return false; }

 private:
  FitPoints samples_, checks_;
};

struct DirectionData {
  FitPoints samples;  // params along the direction, all lines across side by side
  FitPoints checks;
  FixedEnds ends;
  bool closed = false;  // the held borders are one
};

// Data of the u direction (inU) or the v direction.
DirectionData directionData(const SurfaceGrid& grid, const GridValues& values, SurfaceProbe& probe,
                            bool inU, bool closed, const Domain& d, double tolerance) {
  const std::vector<double>& along = inU ? grid.us : grid.vs;
  const std::vector<double>& across = inU ? grid.vs : grid.us;
  const size_t n = along.size(), m = across.size();
  auto index = [&](size_t a, size_t b) {
    return inU ? a * grid.vCount() + b : b * grid.vCount() + a;
  };
  DirectionData data;
  data.samples.params = along;
  data.samples.values.resize(n * m * 3);
  for (size_t a = 0; a < n; ++a)
    for (size_t b = 0; b < m; ++b)
      for (int c = 0; c < 3; ++c)
        data.samples.values[(a * m + b) * 3 + c] = values.values[index(a, b) * 3 + c];
  for (size_t a = 0; a + 1 < n; ++a) {
    double mid = 0.5 * (along[a] + along[a + 1]);
    data.checks.params.push_back(mid);
    for (size_t b = 0; b < m; ++b) {
      std::optional<GridPoint> p = inU ? probe.at(mid, across[b]) : probe.at(across[b], mid);
      for (int c = 0; c < 3; ++c) data.checks.values.push_back(p ? (*p)[c] : kUnknown);
    }
  }
  // The border lines are held where the grid has them exactly; a closed
  // direction whose borders meet gets one common border.
  bool exact = along.front() == (inU ? d.u0 : d.v0) && along.back() == (inU ? d.u1 : d.v1);
  for (size_t b = 0; b < m && exact; ++b)
    exact = !values.filled[index(0, b)] && !values.filled[index(n - 1, b)];
  if (!exact) return data;
  const double* first = &data.samples.values[0];
  const double* last = &data.samples.values[(n - 1) * m * 3];
  data.ends.active = true;
  data.ends.first.assign(first, first + m * 3);
  data.ends.last.assign(last, last + m * 3);
  data.closed = closed && blockDeviation(first, last, static_cast<int>(m * 3), 3) <= tolerance;
  if (data.closed)
    for (size_t c = 0; c < m * 3; ++c)
      data.ends.first[c] = data.ends.last[c] = 0.5 * (first[c] + last[c]);
  return data;
}

std::optional<DegreeFit> fitDirection(const DirectionData& data, int columns, double start,
                                      double end, double tolerance, int degree) {
  KnotRefinementSetup setup;
  setup.start = start;
  setup.end = end;
  setup.columns = columns;
  setup.blockSize = 3;
  setup.tolerance = tolerance;
  setup.ends = data.ends;
  setup.maxPoles = kMaxPoles;
  setup.canAddSamples = false;
  DirectionPoints points(data.samples, data.checks);
  std::vector<int> degrees = degree > 0 ? std::vector<int>{degree} : defaultFitDegrees();
  return fitFewestPoles(setup, degrees, points);
}

// The tensor-product fit for fixed layouts: the u rows first, then their
// poles along v, which is the least-squares fit of the whole grid.
bool tensorFit(const SurfaceGrid& grid, const GridValues& values, const SplineLayout& uLayout,
               const SplineLayout& vLayout, const DirectionData& uData, const DirectionData& vData,
               vxCompactSurface& out) {
  const size_t nv = grid.vCount();
  FixedEnds uEnds = uData.ends;
  if (uEnds.active && !uData.closed) {
    // Filled guesses may have changed since the direction data were taken.
    const size_t n = grid.uCount();
    uEnds.first.assign(&values.values[0], &values.values[0] + nv * 3);
    uEnds.last.assign(&values.values[(n - 1) * nv * 3], &values.values[(n - 1) * nv * 3] + nv * 3);
  }
  std::vector<double> uPoles;
  if (!fitLeastSquares(uLayout, grid.us, values.values, static_cast<int>(nv * 3), uEnds, uPoles))
    return false;
  const size_t pu = static_cast<size_t>(uLayout.poleCount);
  std::vector<double> transposed(nv * pu * 3);
  for (size_t a = 0; a < pu; ++a)
    for (size_t j = 0; j < nv; ++j)
      for (int c = 0; c < 3; ++c) transposed[(j * pu + a) * 3 + c] = uPoles[(a * nv + j) * 3 + c];
  // Held v borders are the u fits of the border lines.
  FixedEnds vEnds;
  if (vData.ends.active) {
    const double* first = &transposed[0];
    const double* last = &transposed[(nv - 1) * pu * 3];
    vEnds.active = true;
    vEnds.first.assign(first, first + pu * 3);
    vEnds.last.assign(last, last + pu * 3);
    if (vData.closed)
      for (size_t c = 0; c < pu * 3; ++c)
        vEnds.first[c] = vEnds.last[c] = 0.5 * (first[c] + last[c]);
  }
  std::vector<double> vPoles;
  if (!fitLeastSquares(vLayout, grid.vs, transposed, static_cast<int>(pu * 3), vEnds, vPoles))
    return false;
  const size_t pv = static_cast<size_t>(vLayout.poleCount);
  std::vector<double> poles(pu * pv * 3);
  for (size_t b = 0; b < pv; ++b)
    for (size_t a = 0; a < pu; ++a)
      for (int c = 0; c < 3; ++c) poles[(a * pv + b) * 3 + c] = vPoles[(b * pu + a) * 3 + c];
  return out.set(uLayout.degree, vLayout.degree, uLayout.knots, vLayout.knots, uLayout.poleCount,
                 vLayout.poleCount, std::move(poles));
}

double distance(const GridPoint& a, const double b[3]) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

// Spans and basis values of a spline direction at a list of parameters.
struct DirectionBasis {
  int degree = 0;
  std::vector<int> spans;
  std::vector<double> values;  // degree+1 per parameter
};

DirectionBasis directionBasis(const std::vector<double>& knots, int degree, int count,
                              const std::vector<double>& params) {
  DirectionBasis b;
  b.degree = degree;
  b.spans.resize(params.size());
  b.values.resize(params.size() * (degree + 1));
  for (size_t i = 0; i < params.size(); ++i) {
    b.spans[i] = findKnotSpan(knots, degree, count, params[i]);
    evalBasis(knots, degree, b.spans[i], params[i], &b.values[i * (degree + 1)]);
  }
  return b;
}

// The grid lines and the lines halfway between them.
std::vector<double> withMidlines(const std::vector<double>& lines) {
  std::vector<double> all;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) all.push_back(0.5 * (lines[i - 1] + lines[i]));
    all.push_back(lines[i]);
  }
  return all;
}

// Largest deviation at the known nodes and between the grid lines; the grid
// intervals where it exceeds the tolerance are marked.
double surfaceDeviation(const vxCompactSurface& fit, const SurfaceGrid& grid, SurfaceProbe& probe,
                        double tolerance, std::vector<bool>& badU, std::vector<bool>& badV) {
  const size_t nu = grid.uCount(), nv = grid.vCount();
  badU.assign(nu - 1, false);
  badV.assign(nv - 1, false);
  const std::vector<double> us = withMidlines(grid.us), vs = withMidlines(grid.vs);
  // The points form a tensor grid, so each direction's basis is computed once.
  const int p = fit.getUDegree(), q = fit.getVDegree();
  DirectionBasis bu = directionBasis(fit.getUKnots(), p, fit.getUCount(), us);
  DirectionBasis bv = directionBasis(fit.getVKnots(), q, fit.getVCount(), vs);
  double worst = 0.0;
  for (size_t i = 0; i < us.size(); ++i) {
    bool midU = i % 2 == 1;
    for (size_t j = 0; j < vs.size(); ++j) {
      bool midV = j % 2 == 1;
      std::optional<GridPoint> point =
          midU || midV ? probe.at(us[i], vs[j]) : grid.node(i / 2, j / 2);
      if (!point) continue;
      double value[3] = {0.0, 0.0, 0.0};
      for (int a = 0; a <= p; ++a) {
        double na = bu.values[i * (p + 1) + a];
        for (int b = 0; b <= q; ++b) {
          const double* pole = fit.getPole(bu.spans[i] - p + a, bv.spans[j] - q + b);
          double w = na * bv.values[j * (q + 1) + b];
          for (int c = 0; c < 3; ++c) value[c] += w * pole[c];
        }
      }
      double d = distance(*point, value);
      worst = std::max(worst, d);
      if (d <= tolerance) continue;
      if (midU) badU[i / 2] = true;
      if (midV) badV[j / 2] = true;
      if (!midU && !midV) {
        if (i / 2 > 0) badU[i / 2 - 1] = true;
        if (i / 2 + 1 < nu) badU[i / 2] = true;
      }
    }
  }
  return worst;
}

bool splitGrid(SurfaceGrid& grid, SurfaceProbe& probe, const std::vector<bool>& badU,
               const std::vector<bool>& badV) {
  bool split = false;
  const std::vector<double> us = grid.us, vs = grid.vs;
  for (size_t i = badU.size(); i-- > 0;) {
    if (!badU[i]) continue;
    double mid = 0.5 * (us[i] + us[i + 1]), quarter = 0.25 * (us[i + 1] - us[i]);
    insertULine(grid, probe, mid, mid - quarter, mid + quarter);
    split = true;
  }
  for (size_t j = badV.size(); j-- > 0;) {
    if (!badV[j]) continue;
    double mid = 0.5 * (vs[j] + vs[j + 1]), quarter = 0.25 * (vs[j + 1] - vs[j]);
    insertVLine(grid, probe, mid, mid - quarter, mid + quarter);
    split = true;
  }
  return split;
}

void fillReport(const SurfaceGrid& grid, const SurfaceProbe& probe, double deviation,
                vxSurfaceFitReport& report) {
  report.us = grid.us;
  report.vs = grid.vs;
  report.points.clear();
  for (const auto& node : grid.nodes)
    for (int c = 0; c < 3; ++c) report.points.push_back(node ? (*node)[c] : kUnknown);
  report.evaluations = probe.evaluations();
  report.deviation = deviation;
}

bool readDomain(const vxSurfaceSource& source, double tolerance, Domain& d) {
  source.uDomain(d.u0, d.u1);
  source.vDomain(d.v0, d.v1);
  for (double x : {d.u0, d.u1, d.v0, d.v1})
    if (!std::isfinite(x)) return false;
  return d.u1 > d.u0 && d.v1 > d.v0 && tolerance > 0.0 && std::isfinite(tolerance);
}

bool fitGrid(const vxSurfaceSource& source, double tolerance, const Domain& d, SurfaceProbe& probe,
             SurfaceGrid grid, int uDegree, int vDegree, vxCompactSurface& out,
             vxSurfaceFitReport* report) {
  // A surface whose sampling never settled has no fit worth its (long) search.
  if (!grid.settled) return false;
  const double checked = kCheckedShare * tolerance;
  for (int round = 0; round < kGridRounds; ++round) {
    GridValues values;
    if (!fillGrid(grid, values)) return false;
    bool guessed =
        std::find(values.filled.begin(), values.filled.end(), true) != values.filled.end();
    std::vector<bool> badU, badV;
    double split = 0.9;  // share of the checked tolerance each direction may use
    for (int tightening = 0; tightening < kTightenings; ++tightening, split *= 0.7) {
      DirectionData uData =
          directionData(grid, values, probe, true, source.closedU(), d, tolerance);
      DirectionData vData =
          directionData(grid, values, probe, false, source.closedV(), d, tolerance);
      std::optional<DegreeFit> uFit = fitDirection(uData, static_cast<int>(grid.vCount() * 3), d.u0,
                                                   d.u1, split * checked, uDegree);
      std::optional<DegreeFit> vFit = fitDirection(vData, static_cast<int>(grid.uCount() * 3), d.v0,
                                                   d.v1, split * checked, vDegree);
      if (!uFit || !vFit) {
        // Too few lines for a direction's fit: sample it twice as densely.
        badU.assign(grid.uCount() - 1, !uFit);
        badV.assign(grid.vCount() - 1, !vFit);
        break;
      }
      vxCompactSurface fit;
      // Guessed nodes take the fit's value and the fit is repeated, so that
      // they stop pulling at it.
      for (int fill = 0; fill < (guessed ? kFillRounds : 1); ++fill) {
        if (!tensorFit(grid, values, uFit->fit.layout, vFit->fit.layout, uData, vData, fit))
          return false;
        for (size_t k = 0; guessed && k < values.filled.size(); ++k)
          if (values.filled[k])
            fit.evaluate(grid.us[k / grid.vCount()], grid.vs[k % grid.vCount()],
                         &values.values[k * 3]);
      }
      double deviation = surfaceDeviation(fit, grid, probe, checked, badU, badV);
      if (deviation <= checked) {
        out = std::move(fit);
        if (report) fillReport(grid, probe, deviation, *report);
        return true;
      }
    }
    if (!splitGrid(grid, probe, badU, badV)) return false;
  }
  return false;
}

// True when every line of the grid along v (inV) or u is straight and
// evenly parameterised within the tolerance.
bool straightLines(const SurfaceGrid& grid, bool inV, double tolerance) {
  const size_t nu = grid.uCount(), nv = grid.vCount();
  const size_t lines = inV ? nu : nv, points = inV ? nv : nu;
  const std::vector<double>& along = inV ? grid.vs : grid.us;
  for (size_t l = 0; l < lines; ++l) {
    const auto& first = inV ? grid.node(l, 0) : grid.node(0, l);
    const auto& last = inV ? grid.node(l, nv - 1) : grid.node(nu - 1, l);
    if (!first || !last) return false;
    for (size_t k = 1; k + 1 < points; ++k) {
      const auto& p = inV ? grid.node(l, k) : grid.node(k, l);
      if (!p) continue;
      double w = (along[k] - along.front()) / (along.back() - along.front());
      double line[3];
      for (int c = 0; c < 3; ++c) line[c] = (1.0 - w) * (*first)[c] + w * (*last)[c];
      if (distance(*p, line) > tolerance) return false;
    }
  }
  return true;
}

}  // namespace

bool fitSurface(const vxSurfaceSource& source, double tolerance, vxCompactSurface& out,
                vxSurfaceFitReport* report, int uDegree, int vDegree) {
  out.clear();
  Domain d{};
  if (!readDomain(source, tolerance, d)) return false;
  SurfaceProbe probe(source, d.u0, d.u1, d.v0, d.v1);
  SurfaceGrid grid = sampleSurfaceGrid(probe, d.u0, d.u1, d.v0, d.v1, tolerance);
  return fitGrid(source, tolerance, d, probe, std::move(grid), uDegree, vDegree, out, report);
}

bool fitRuledSurface(const vxSurfaceSource& source, double tolerance, vxCompactSurface& out,
                     vxSurfaceFitReport* report) {
  out.clear();
  Domain d{};
  if (!readDomain(source, tolerance, d)) return false;
  SurfaceProbe probe(source, d.u0, d.u1, d.v0, d.v1);
  SurfaceGrid grid = sampleSurfaceGrid(probe, d.u0, d.u1, d.v0, d.v1, tolerance);
  // A quarter of the tolerance leaves the rest to the rails' fit.
  if (straightLines(grid, true, 0.25 * tolerance) &&
      fitGrid(source, tolerance, d, probe, grid, -1, 1, out, report))
    return true;
  if (straightLines(grid, false, 0.25 * tolerance) &&
      fitGrid(source, tolerance, d, probe, grid, 1, -1, out, report))
    return true;
  return fitGrid(source, tolerance, d, probe, std::move(grid), -1, -1, out, report);
}

}  // namespace oxVX
