#include "host/step/pcurve_space_curve.h"

#include "host/step/step_write_error.h"

namespace cv5step {

namespace {

using namespace oxModelDefn;

constexpr int kSamples = 64;  // intervals between the points sampled

// The cubic of one span with end points p0, p1 and tangents t0, t1 (by the
// span's own parameter) at s in [0, 1].
oxLinear::Point hermite(const oxLinear::Point& p0, const oxLinear::Vector& t0, const oxLinear::Point& p1,
                        const oxLinear::Vector& t1, double s) {
  const double s2 = s * s, s3 = s2 * s;
  const oxLinear::Vector a = p0 - oxLinear::Point(), b = p1 - oxLinear::Point();
  const oxLinear::Vector v =
      a * (2 * s3 - 3 * s2 + 1) + t0 * (s3 - 2 * s2 + s) + b * (3 * s2 - 2 * s3) + t1 * (s3 - s2);
  return oxLinear::Point() + v;
}

}  // namespace

ox::Reference<b_spline_curve> pcurveSpaceCurve(const bounded_pcurve& e, double start, double end) {
  ox::vector<oxLinear::Point> points;
  ox::vector<oxLinear::Vector> tangents;  // by the parameter over [0, 1]
  for (int i = 0; i <= kSamples; ++i) {
    const double t = start + (end - start) * i / kSamples;
    oxLinear::Point p;
    oxLinear::Vector d;
    if (!e.evalPoint(t, p, &d)) throw StepWriteError("a parameter curve cannot be evaluated on its surface");
    points.append(p);
    tangents.append(d * (end - start));
  }
  // Spans of step intervals each, halved until the cubic of every span
  // passes within the tolerance of the points sampled inside it.
  int step = kSamples;
  for (; step > 1; step /= 2) {
    const double length = static_cast<double>(step) / kSamples;
    bool near = true;
    for (int i = 0; near && i < kSamples; i += step)
      for (int k = 1; near && k < step; ++k) {
        const oxLinear::Point q = hermite(points[i], tangents[i] * length, points[i + step],
                                          tangents[i + step] * length, static_cast<double>(k) / step);
        near = oxLinear::distance(q, points[i + k]) <= kPcurveSpaceCurveTolerance;
      }
    if (near) break;
  }
  ox::vector<oxLinear::Point> used;
  ox::vector<oxLinear::Vector> usedTangents;
  ox::vector<double> parameters;
  for (int i = 0; i <= kSamples; i += step) {
    used.append(points[i]);
    usedTangents.append(tangents[i]);
    parameters.append(static_cast<double>(i) / kSamples);
  }
  const bool closed =
      oxLinear::distance(points[0], points[kSamples]) <= 1e-9 * (1.0 + oxLinear::distance(points[0], {}));
  ox::Reference<b_spline_curve> space = create_b_spline_curve_interpolating_points_derivatives(
      3, closed, 3, used, usedTangents, usedTangents, parameters, 0);
  if (!space) throw StepWriteError("a parameter curve has no curve in space");
  return space;
}

}  // namespace cv5step
