// Fit time and pole count of our curve and surface fitters over the table of
// test evaluators, beside OCCT's GeomAPI_PointsToBSpline and
// GeomAPI_PointsToBSplineSurface fed the samples our fit used and the same
// tolerance. Our time includes sampling the evaluator; OCCT's only fits the
// given points. Curves reach OCCT with our sample parameters, since a fit
// must follow the evaluator's parameter (callers trim by it); surfaces take
// OCCT's own parameterisation, its surface interface having no parameters.
// The goal: at most OCCT's poles and at most its time, case by case.
#include <benchmark/benchmark.h>

#include <GeomAPI_PointsToBSpline.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <cmath>
#include <map>
#include <string>

#include "host/vx/vx_curve_fit.h"
#include "host/vx/vx_surface_fit.h"
#include "tests/support/fit_cases.h"

namespace {

// Measures two spline fitters on the same cases and the same sample points. Our fitter runs once
// per case outside the timing to yield its samples; curveInput and surfaceInput turn them into
// OCCT arrays, judge OCCT's result against the evaluator and keep all this in a static map. The
// timed loops then repeat only the fit, and the counters are written after the loop. The
// benchmarks are registered before main runs and hold pointers to their cases, so the case tables
// must live as long as the run.
constexpr double kTolerance = 0.01;

using cv5test::FitCurveCase;
using cv5test::FitCurveSource;
using cv5test::FitSurfaceCase;
using cv5test::FitSurfaceSource;

// What our fit sampled, and the quality of OCCT's fit of those samples,
// found once per case (the timed loops only fit).
struct CurveInput {
  TColgp_Array1OfPnt points;
  TColStd_Array1OfReal params;
  double occtDeviation = -1.0;
};

// Fills the map entry on the first call for a case and finds it by the case's address afterwards.
// The entry is made before OCCT's fit is tried, so a failed fit is remembered too, with a
// deviation of -1. The reference returned stays good while other cases are added, since a std::map
// does not move its elements.
const CurveInput& curveInput(const FitCurveCase& c) {
  static std::map<const FitCurveCase*, CurveInput> inputs;
  auto found = inputs.find(&c);
  if (found != inputs.end()) return found->second;
  FitCurveSource source(c);
  oxVX::vxCompactSpline spline;
  oxVX::vxCurveFitReport report;
  oxVX::fitCurve(source, kTolerance, spline, &report);
  const int n = static_cast<int>(report.params.size());
  CurveInput& input = inputs[&c];
  // The arrays get bounds 1 to n, while the report counts from 0 and stores x, y, z in a row:
  // sample 2 is read from points[6] to points[8] and goes to index 3.
  input.points.Resize(1, n, false);
  input.params.Resize(1, n, false);
  for (int i = 0; i < n; ++i) {
    input.points.SetValue(
        i + 1, gp_Pnt(report.points[3 * i], report.points[3 * i + 1], report.points[3 * i + 2]));
    input.params.SetValue(i + 1, report.params[i]);
  }
  // Degrees 3 to 8 with C2 continuity; fitCurveOcct must use the same arguments, or the deviation
  // would belong to another curve than the one timed.
  GeomAPI_PointsToBSpline fit(input.points, input.params, 3, 8, GeomAbs_C2, kTolerance);
  if (!fit.IsDone()) return input;
  // OCCT's deviation at ten points per gap between the samples.
  double worst = 0.0;
  for (int i = 0; i + 1 < n; ++i)
    for (int k = 0; k < 10; ++k) {
      // Each gap is walked from its left sample up to nine tenths: between parameters 2 and 3, k =
      // 5 gives 2.5. The very last sample is not visited.
      double t = report.params[i] + (report.params[i + 1] - report.params[i]) * k / 10.0;
      double p[3], d[3];
      if (c.evaluate(t, p, d))
        worst = std::fmax(worst, fit.Curve()->Value(t).Distance(gp_Pnt(p[0], p[1], p[2])));
    }
  input.occtDeviation = worst;
  return input;
}

// The spline and the report are reused by each iteration, so the counters describe the last fit.
void fitCurveOurs(benchmark::State& state, const FitCurveCase* c) {
  FitCurveSource source(*c);
  oxVX::vxCompactSpline spline;
  oxVX::vxCurveFitReport report;
  for (auto _ : state)
    benchmark::DoNotOptimize(oxVX::fitCurve(source, kTolerance, spline, &report));
  state.counters["poles"] = spline.getPoleCount();
  state.counters["degree"] = spline.getDegree();
  state.counters["samples"] = static_cast<double>(report.params.size());
}

void fitCurveOcct(benchmark::State& state, const FitCurveCase* c) {
  // Fetched before the loop, so our own fit and the deviation check stay out of OCCT's time.
  const CurveInput& input = curveInput(*c);
  Handle(Geom_BSplineCurve) curve;
  for (auto _ : state) {
    GeomAPI_PointsToBSpline fit(input.points, input.params, 3, 8, GeomAbs_C2, kTolerance);
    if (fit.IsDone()) curve = fit.Curve();
  }
  if (curve.IsNull()) {
    state.SkipWithError("OCCT made no curve");
    return;
  }
  state.counters["poles"] = curve->NbPoles();
  state.counters["degree"] = curve->Degree();
  state.counters["samples"] = input.points.Length();
  state.counters["deviation"] = input.occtDeviation;
}

struct SurfaceInput {
  TColgp_Array2OfPnt points;
  bool complete = true;                // every node of our grid evaluated
  double gap[2] = {-1.0, -1.0};        // by parameterisation type
  double deviation[2] = {-1.0, -1.0};  // index parameters on a uniform grid only
};

// Gives the slot in gap and deviation: 1 for Approx_IsoParametric, 0 for another type.
int typeIndex(Approx_ParametrizationType type) { return type == Approx_IsoParametric ? 1 : 0; }

const SurfaceInput& surfaceInput(const FitSurfaceCase& c) {
  static std::map<const FitSurfaceCase*, SurfaceInput> inputs;
  auto found = inputs.find(&c);
  if (found != inputs.end()) return found->second;
  FitSurfaceSource source(c);
  oxVX::vxCompactSurface surface;
  oxVX::vxSurfaceFitReport report;
  oxVX::fitSurface(source, kTolerance, surface, &report);
  const int nu = static_cast<int>(report.us.size()), nv = static_cast<int>(report.vs.size());
  SurfaceInput& input = inputs[&c];
  input.points.Resize(1, nu, 1, nv, false);
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      // Nodes lie row by row with v running fastest: with nv = 5, node (2, 3) is number 13 and
      // starts at double 39.
      const double* p = &report.points[(static_cast<size_t>(i) * nv + j) * 3];
      // A NaN in x marks a node without a point; one such node is enough to give up OCCT's fits
      // for the case.
      input.complete = input.complete && !std::isnan(p[0]);
      input.points.SetValue(i + 1, j + 1, gp_Pnt(p[0], p[1], p[2]));
    }
  if (!input.complete) return input;
  // A grid is uniform when each node lies where equal steps would put it, compared after
  // multiplying by nu - 1 to avoid a division. Parameters 0, 1, 2 give 1 * 2 against 1 * 2 and
  // pass; 0, 0.5, 2 give 1 against 2 and fail.
  bool uniform = true;
  for (int i = 1; uniform && i < nu; ++i)
    uniform = std::fabs((report.us[i] - report.us[0]) * (nu - 1) -
                        i * (report.us[nu - 1] - report.us[0])) <
              1e-9 * (report.us[nu - 1] - report.us[0]) * nu;
  for (int j = 1; uniform && j < nv; ++j)
    uniform = std::fabs((report.vs[j] - report.vs[0]) * (nv - 1) -
                        j * (report.vs[nv - 1] - report.vs[0])) <
              1e-9 * (report.vs[nv - 1] - report.vs[0]) * nv;
  for (Approx_ParametrizationType type : {Approx_ChordLength, Approx_IsoParametric}) {
    GeomAPI_PointsToBSplineSurface fit(input.points, type, 3, 8, GeomAbs_C2, kTolerance);
    if (!fit.IsDone()) continue;
    const Handle(Geom_BSplineSurface)& result = fit.Surface();
    // Distance from the surface to OCCT's, at three points per grid interval.
    GeomAPI_ProjectPointOnSurf projector;
    // Measured to the nearest point of OCCT's surface, so a differing parameterisation does not
    // count as error.
    double gap = 0.0;
    for (int a = 0; a <= 3 * (nu - 1); ++a)
      for (int b = 0; b <= 3 * (nv - 1); ++b) {
        // a / 3 picks the interval and a % 3 the third within it: a = 7 is one third of the way
        // from us[2] to us[3]. At the last node the remainder is 0, so us[nu] is not read.
        double u = report.us[a / 3] +
                   (a % 3 ? (report.us[a / 3 + 1] - report.us[a / 3]) * (a % 3) / 3.0 : 0.0);
        double v = report.vs[b / 3] +
                   (b % 3 ? (report.vs[b / 3 + 1] - report.vs[b / 3]) * (b % 3) / 3.0 : 0.0);
        double p[3], d[5][3];
        if (!c.evaluate(u, v, p, d[0], d[1], d[2], d[3], d[4])) continue;
        projector.Init(gp_Pnt(p[0], p[1], p[2]), result);
        if (projector.NbPoints() > 0) gap = std::fmax(gap, projector.LowerDistance());
      }
    input.gap[typeIndex(type)] = gap;
    // With index parameters on a uniform grid OCCT works in our parameters
    // (up to scale), so its deviation can be checked like ours.
    if (type != Approx_IsoParametric || !uniform) continue;
    double U0, U1, V0, V1, worst = 0.0;
    result->Bounds(U0, U1, V0, V1);
    for (int a = 0; a <= 10 * (nu - 1); ++a)
      for (int b = 0; b <= 10 * (nv - 1); ++b) {
        // The same fraction of both ranges is compared: nu = 5 and a = 20 give s = 0.5, the middle
        // of uStart to uEnd and of U0 to U1.
        double s = a / (10.0 * (nu - 1)), t = b / (10.0 * (nv - 1));
        double u = c.uStart + s * (c.uEnd - c.uStart), v = c.vStart + t * (c.vEnd - c.vStart);
        double p[3], d[5][3];
        if (!c.evaluate(u, v, p, d[0], d[1], d[2], d[3], d[4])) continue;
        gp_Pnt q = result->Value(U0 + s * (U1 - U0), V0 + t * (V1 - V0));
        worst = std::fmax(worst, q.Distance(gp_Pnt(p[0], p[1], p[2])));
      }
    // Slot 0 stays at -1, so the chord-length benchmark shows no deviation.
    input.deviation[1] = worst;
  }
  return input;
}

void fitSurfaceOurs(benchmark::State& state, const FitSurfaceCase* c, bool ruled) {
  FitSurfaceSource source(*c);
  oxVX::vxCompactSurface surface;
  oxVX::vxSurfaceFitReport report;
  for (auto _ : state)
    benchmark::DoNotOptimize(ruled ? oxVX::fitRuledSurface(source, kTolerance, surface, &report)
                                   : oxVX::fitSurface(source, kTolerance, surface, &report));
  state.counters["poles"] = surface.getUCount() * surface.getVCount();
  state.counters["samples"] = static_cast<double>(report.us.size() * report.vs.size());
}

void fitSurfaceOcct(benchmark::State& state, const FitSurfaceCase* c,
                    Approx_ParametrizationType type) {
  const SurfaceInput& input = surfaceInput(*c);
  if (!input.complete) {
    state.SkipWithError("our grid has unknown nodes");
    return;
  }
  Handle(Geom_BSplineSurface) result;
  for (auto _ : state) {
    GeomAPI_PointsToBSplineSurface fit(input.points, type, 3, 8, GeomAbs_C2, kTolerance);
    if (fit.IsDone()) result = fit.Surface();
  }
  if (result.IsNull()) {
    state.SkipWithError("OCCT made no surface");
    return;
  }
  state.counters["poles"] = result->NbUPoles() * result->NbVPoles();
  state.counters["samples"] = input.points.Size();
  state.counters["gap"] = input.gap[typeIndex(type)];
  if (input.deviation[typeIndex(type)] >= 0.0)
    state.counters["deviation"] = input.deviation[typeIndex(type)];
}

std::string label(const std::string& name) {
  std::string s = name;
  for (char& ch : s)
    if (ch == ' ') ch = '_';
  return s;
}

// The initialiser is there for its side effect; the value only gives it something to initialise. A
// case gets three surface benchmarks, or four when it is ruled, and cases flagged alwaysFails get
// none.
const bool registered = [] {
  for (const FitCurveCase& c : cv5test::fitCurveCases()) {
    if (c.alwaysFails) continue;
    benchmark::RegisterBenchmark(("curve/" + label(c.name) + "/cv5").c_str(), fitCurveOurs, &c)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("curve/" + label(c.name) + "/occt").c_str(), fitCurveOcct, &c)
        ->Unit(benchmark::kMicrosecond);
  }
  for (const FitSurfaceCase& c : cv5test::fitSurfaceCases()) {
    if (c.alwaysFails) continue;
    benchmark::RegisterBenchmark(("surface/" + label(c.name) + "/cv5").c_str(), fitSurfaceOurs, &c,
                                 false)
        ->Unit(benchmark::kMicrosecond);
    if (c.ruled)
      benchmark::RegisterBenchmark(("surface/" + label(c.name) + "/cv5_ruled").c_str(),
                                   fitSurfaceOurs, &c, true)
          ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("surface/" + label(c.name) + "/occt").c_str(), fitSurfaceOcct, &c,
                                 Approx_ChordLength)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("surface/" + label(c.name) + "/occt_iso").c_str(), fitSurfaceOcct,
                                 &c, Approx_IsoParametric)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
