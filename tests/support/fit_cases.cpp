/*
 * Builds the shared tables of test curves and surfaces from closed formulas, pairing each with its
 * parameter range and the flags that tell a test what to expect. A curve lambda writes a point and
 * a unit tangent; a surface function writes a point and its first and second partial derivatives,
 * which are not normalised. Some cases return false at chosen parameters before writing anything,
 * so a caller must check the result before reading the outputs. fitCurveCases and fitSurfaceCases
 * build their table on the first call and hand out the same one afterwards.
 */
#include "tests/support/fit_cases.h"

#include <cmath>

namespace cv5test {

namespace {

constexpr double kPi = 3.14159265358979323846;

void set3(double* out, double x, double y, double z) {
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

// Scales v to length 1 in place; a zero vector is left as it is, which avoids a division by zero.
void unit(double* v) {
  double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (l > 0.0)
    for (int c = 0; c < 3; ++c) v[c] /= l;
}

// A circle of radius r about centre in the plane spanned by the unit vectors
// e1, e2; the parameter is the angle.
void circlePoint(const double centre[3], const double e1[3], const double e2[3], double r,
                 double angle, double p[3], double d[3]) {
  for (int c = 0; c < 3; ++c) {
    p[c] = centre[c] + r * (std::cos(angle) * e1[c] + std::sin(angle) * e2[c]);
    // The radius is left out of the derivative: with e1 and e2 perpendicular and of length 1, this
    // is already a unit tangent, so callers need no unit().
    d[c] = -std::sin(angle) * e1[c] + std::cos(angle) * e2[c];
  }
}

const double kCentre[3] = {1.0, 2.0, 3.0};
const double kE1[3] = {0.6, 0.8, 0.0};
const double kE2[3] = {0.0, 0.0, 1.0};

// Matches a small neighbourhood, not one exact value: a sample moved aside by more than 1e-4
// succeeds again.
bool near(double t, double at) { return std::fabs(t - at) < 1e-4; }

std::vector<FitCurveCase> makeCurveCases() {
  std::vector<FitCurveCase> cases;
  cases.push_back({"straight segment", 0.5, 3.5, 0,
                   [](double t, double p[3], double d[3]) {
                     set3(p, 1.0 + 4.0 * t, 2.0 - 2.0 * t, -3.0 + 1.0 * t);
                     set3(d, 4.0, -2.0, 1.0);
                     unit(d);
                     return true;
                   },
                   true});
  cases.push_back({"circular arc", 0.3, 2.1, 0, [](double t, double p[3], double d[3]) {
                     circlePoint(kCentre, kE1, kE2, 10.0, t, p, d);
                     return true;
                   }});
  cases.push_back({"full circle", 0.0, 2.0 * kPi, 2, [](double t, double p[3], double d[3]) {
                     circlePoint(kCentre, kE1, kE2, 25.0, t, p, d);
                     return true;
                   }});
  cases.push_back({"helix", 0.0, 4.0 * kPi, 0, [](double t, double p[3], double d[3]) {
                     // rise is the height gained per radian: 3 per turn, so the two turns end at z
                     // = 6.
                     const double r = 5.0, rise = 3.0 / (2.0 * kPi);
                     set3(p, r * std::cos(t), r * std::sin(t), rise * t);
                     set3(d, -r * std::sin(t), r * std::cos(t), rise);
                     unit(d);
                     return true;
                   }});
  // A straight run into an arc that leaves it at 60 degrees.
  cases.push_back({"sharp bend", 0.0, 1.0, 0, [](double t, double p[3], double d[3]) {
                     const double bend = 0.4;
                     if (t < bend) {
                       set3(p, 20.0 * t, 0.0, 0.0);
                       set3(d, 1.0, 0.0, 0.0);
                       return true;
                     }
                     // a0 is -30 degrees, where the arc's tangent in the xy plane points 60
                     // degrees up from the x axis.
                     const double r = 6.0, a0 = kPi / 3.0 - kPi / 2.0;
                     double a = a0 + (t - bend) * 2.5;
                     // The centre is placed so that the arc starts at (8, 0, 0), where the
                     // straight run ends (20 * 0.4): the position is continuous while the
                     // direction jumps.
                     double cx = 8.0 - r * std::cos(a0), cy = -r * std::sin(a0);
                     set3(p, cx + r * std::cos(a), cy + r * std::sin(a), 0.5 * (t - bend));
                     // The factor 2.5 is da/dt; without it x and y would be out of proportion to
                     // z, whose rate is 0.5.
                     set3(d, -r * std::sin(a) * 2.5, r * std::cos(a) * 2.5, 0.5);
                     unit(d);
                     return true;
                   }});
  cases.push_back({"closed loop", 0.0, 2.0 * kPi, 1, [](double t, double p[3], double d[3]) {
                     // A lemniscate lifted out of its plane.
                     set3(p, 12.0 * std::cos(t), 12.0 * std::sin(t) * std::cos(t),
                          2.0 * std::sin(t));
                     // 12 cos(2t) is the derivative of 12 sin(t) cos(t). The lift in z keeps the
                     // loop from crossing itself: t = pi/2 and t = 3pi/2 both have x = y = 0, but
                     // z = 2 and -2.
                     set3(d, -12.0 * std::sin(t), 12.0 * std::cos(2.0 * t), 2.0 * std::cos(t));
                     unit(d);
                     return true;
                   }});
  // Closure 2 claims a period, yet the arc stops at 270 degrees with its ends about 5.66 apart, so
  // the flag is no proof that the ends meet.
  cases.push_back(
      {"periodic flag on an open arc", 0.0, 1.5 * kPi, 2, [](double t, double p[3], double d[3]) {
         circlePoint(kCentre, kE1, kE2, 4.0, t, p, d);
         return true;
       }});
  // Fails at its first parameter, at a point of the first sampling grid and
  // inside an interval.
  cases.push_back({"fails at some samples", 0.0, 2.0, 0, [](double t, double p[3], double d[3]) {
                     if (near(t, 0.0) || near(t, 0.5) || near(t, 1.37)) return false;
                     set3(p, 8.0 * t, 3.0 * std::sin(2.0 * t), 1.5 * t * t);
                     set3(d, 8.0, 6.0 * std::cos(2.0 * t), 3.0 * t);
                     unit(d);
                     return true;
                   }});
  FitCurveCase never{"always fails", 0.0, 1.0, 0,
                     [](double, double[3], double[3]) { return false; }};
  never.alwaysFails = true;
  cases.push_back(never);
  return cases;
}

using SurfaceEval =
    std::function<bool(double, double, double*, double*, double*, double*, double*, double*)>;

// The flags keep their false defaults; a case that needs one sets it before push_back copies the
// case into the table.
FitSurfaceCase surfaceCase(const char* name, double u0, double u1, double v0, double v1,
                           SurfaceEval evaluate) {
  FitSurfaceCase c;
  c.name = name;
  c.uStart = u0;
  c.uEnd = u1;
  c.vStart = v0;
  c.vEnd = v1;
  c.evaluate = std::move(evaluate);
  return c;
}

bool torus(double u, double v, double* p, double* du, double* dv, double* duu, double* dvv,
           double* duv) {
  const double R = 20.0, r = 5.0;
  double w = R + r * std::cos(v);
  set3(p, w * std::cos(u), w * std::sin(u), r * std::sin(v));
  set3(du, -w * std::sin(u), w * std::cos(u), 0.0);
  set3(dv, -r * std::sin(v) * std::cos(u), -r * std::sin(v) * std::sin(u), r * std::cos(v));
  set3(duu, -w * std::cos(u), -w * std::sin(u), 0.0);
  set3(dvv, -r * std::cos(v) * std::cos(u), -r * std::cos(v) * std::sin(u), -r * std::sin(v));
  set3(duv, r * std::sin(v) * std::sin(u), -r * std::sin(v) * std::cos(u), 0.0);
  return true;
}

bool cylinder(double u, double v, double* p, double* du, double* dv, double* duu, double* dvv,
              double* duv) {
  const double r = 10.0;
  set3(p, r * std::cos(u), r * std::sin(u), v);
  set3(du, -r * std::sin(u), r * std::cos(u), 0.0);
  // v is the height itself, so the surface is straight in v and every second derivative involving
  // v is zero; the ruled flag rests on this.
  set3(dv, 0.0, 0.0, 1.0);
  set3(duu, -r * std::cos(u), -r * std::sin(u), 0.0);
  set3(dvv, 0.0, 0.0, 0.0);
  set3(duv, 0.0, 0.0, 0.0);
  return true;
}

// Straight lines from one skew line to another: a hyperbolic paraboloid.
bool twisted(double u, double v, double* p, double* du, double* dv, double* duu, double* dvv,
             double* duv) {
  // Rails (10u, 0, 0) and (10u, 10, 5 - 10u).
  set3(p, 10.0 * u, 10.0 * v, v * (5.0 - 10.0 * u));
  set3(du, 10.0, 0.0, -10.0 * v);
  set3(dv, 0.0, 10.0, 5.0 - 10.0 * u);
  set3(duu, 0.0, 0.0, 0.0);
  set3(dvv, 0.0, 0.0, 0.0);
  set3(duv, 0.0, 0.0, -10.0);
  return true;
}

// A spherical cap: the edge v = pi/2 is the pole, one point.
bool sphereCap(double u, double v, double* p, double* du, double* dv, double* duu, double* dvv,
               double* duv) {
  const double R = 15.0;
  set3(p, R * std::cos(v) * std::cos(u), R * std::cos(v) * std::sin(u), R * std::sin(v));
  // cos(v) falls to zero at the pole, so du vanishes there up to rounding and du x dv gives no
  // usable normal.
  set3(du, -R * std::cos(v) * std::sin(u), R * std::cos(v) * std::cos(u), 0.0);
  set3(dv, -R * std::sin(v) * std::cos(u), -R * std::sin(v) * std::sin(u), R * std::cos(v));
  set3(duu, -R * std::cos(v) * std::cos(u), -R * std::cos(v) * std::sin(u), 0.0);
  set3(dvv, -R * std::cos(v) * std::cos(u), -R * std::cos(v) * std::sin(u), -R * std::sin(v));
  set3(duv, R * std::sin(v) * std::sin(u), -R * std::sin(v) * std::cos(u), 0.0);
  return true;
}

bool wave(double u, double v, double* p, double* du, double* dv, double* duu, double* dvv,
          double* duv) {
  // Three failures: a spot at the corner (0, 0), the whole line u = 1.5 whatever v is, and a spot
  // around (2.2, 1.1) ten times wider than the first.
  if ((std::fabs(u - 0.0) < 1e-4 && std::fabs(v - 0.0) < 1e-4) || (std::fabs(u - 1.5) < 1e-4) ||
      (std::fabs(u - 2.2) < 1e-3 && std::fabs(v - 1.1) < 1e-3))
    return false;
  set3(p, 4.0 * u, 4.0 * v, 2.0 * std::sin(u) * std::cos(v));
  set3(du, 4.0, 0.0, 2.0 * std::cos(u) * std::cos(v));
  set3(dv, 0.0, 4.0, -2.0 * std::sin(u) * std::sin(v));
  set3(duu, 0.0, 0.0, -2.0 * std::sin(u) * std::cos(v));
  set3(dvv, 0.0, 0.0, -2.0 * std::sin(u) * std::cos(v));
  set3(duv, 0.0, 0.0, -2.0 * std::cos(u) * std::sin(v));
  return true;
}

// The wave again, with a hole around one grid node too wide to sample beside.
bool holedWave(double u, double v, double* p, double* du, double* dv, double* duu, double* dvv,
               double* duv) {
  // (1.125, 0.75) lies three eighths of the way across both ranges, 0 to 3 and 0 to 2; samples
  // within 0.02 of it fail.
  if ((u - 1.125) * (u - 1.125) + (v - 0.75) * (v - 0.75) < 0.02 * 0.02) return false;
  // Shifting the arguments leaves the derivatives valid, but it also moves the failures of wave:
  // here the line u = 0.5 and the spot (1.2, 0.1) fail as well.
  return wave(u + 1.0, v + 1.0, p, du, dv, duu, dvv, duv);
}

std::vector<FitSurfaceCase> makeSurfaceCases() {
  std::vector<FitSurfaceCase> cases;
  cases.push_back(surfaceCase("torus patch", 0.0, kPi / 2.0, 0.5, 2.5, torus));
  FitSurfaceCase cyl = surfaceCase("cylinder patch", 0.0, 3.0, -5.0, 15.0, cylinder);
  cyl.ruled = true;
  cases.push_back(cyl);
  FitSurfaceCase closed = surfaceCase("closed cylinder", 0.0, 2.0 * kPi, 0.0, 8.0, cylinder);
  closed.closedU = true;
  closed.ruled = true;
  cases.push_back(closed);
  FitSurfaceCase ruled = surfaceCase("twisted ruled patch", 0.0, 1.0, 0.0, 1.0, twisted);
  ruled.ruled = true;
  cases.push_back(ruled);
  cases.push_back(surfaceCase("degenerate edge", 0.0, kPi, 0.0, kPi / 2.0, sphereCap));
  cases.push_back(surfaceCase("fails at some samples", 0.0, 3.0, 0.0, 2.0, wave));
  FitSurfaceCase holed = surfaceCase("fails in a patch", 0.0, 3.0, 0.0, 2.0, holedWave);
  holed.holed = true;
  cases.push_back(holed);
  FitSurfaceCase never = surfaceCase(
      "always fails", 0.0, 1.0, 0.0, 1.0,
      [](double, double, double*, double*, double*, double*, double*, double*) { return false; });
  never.alwaysFails = true;
  cases.push_back(never);
  return cases;
}

}  // namespace

const std::vector<FitCurveCase>& fitCurveCases() {
  // Built once and constant from then on, so references to its cases stay valid, which
  // FitCurveSource needs because it keeps only a reference.
  static const std::vector<FitCurveCase> cases = makeCurveCases();
  return cases;
}

const std::vector<FitSurfaceCase>& fitSurfaceCases() {
  static const std::vector<FitSurfaceCase> cases = makeSurfaceCases();
  return cases;
}

}  // namespace cv5test
