/*
 * Decodes circles, ellipses, parabolas and hyperbolas lying in a surface's parameter plane, and
 * answers queries about them by record index. The decoders copy the fields in stream order and
 * keep start and end as raw record parameters. Conversion happens at query time: for each conic,
 * the start and end getters and the public conversion function share one formula, so their results
 * agree. The inverse functions lead back to record parameters. A failed lookup gives kNullId, or
 * kNullIdValue from the functions that return a parameter directly.
 */
#include "reader/cgm/cgm_conic_edge_records.h"

#include <cmath>

#include "reader/cgm/cgm_conic_angle.h"
#include "reader/cgm/cgm_form_output.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/numerics/inverse_hyperbolic.h"
#include "reader/util/null_id.h"

namespace {

// Returns 0 even when out is null, so the patch index getters can also serve as a plain test of
// the record's type.
int32_t writeSpans(const std::array<int32_t, 2>& spans, int32_t out[2])
{
    if (out) {
        out[0] = spans[0];
        out[1] = spans[1];
    }
    return 0;
}

// Near t = 0 the fourth root tends to sqrt(2), so the result is close to t, and it keeps the sign
// of t. For focalParameter 1 and t = sqrt(12), q * q + 4 is 16, its fourth root is 2, and the
// result is sqrt(6). focalParameter must not be zero.
double parabolaParam(const CC5CgmParabolicEdgeForm& parabola, double t)
{
    const double q = t / parabola.focalParameter;
    return std::sqrt(2.0) * t / std::pow(q * q + 4.0, 0.25);
}

// Solves t = semiImagAxis * sinh(s) for s; semiAxis plays no part. With semiImagAxis 2, t = 2
// gives arcSinh(1), about 0.8814.
double hyperbolaParam(const CC5CgmHyperbolicEdgeForm& hyperbola, double t)
{
    return arcSinh(t / hyperbola.semiImagAxis);
}

}  // namespace

// The order of the reads is the record layout, so swapping two reads of the same size would
// silently exchange their values. No field is checked here, and the result is never null.
std::unique_ptr<CC5CgmDecodedForm> decodeCircularEdgeRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto circle = std::make_unique<CC5CgmCircularEdgeForm>();
    payload.float64s(2, circle->center.data());
    for (int32_t& span : circle->spans)
        span = payload.int32();
    circle->radius = payload.float64();
    circle->start = payload.float64();
    circle->end = payload.float64();
    circle->factor = payload.float64();
    return circle;
}

// Unlike a circle, an ellipse has two radii and an axis angle ahead of start; the span pair still
// comes right after the center.
std::unique_ptr<CC5CgmDecodedForm> decodeEllipticalEdgeRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto ellipse = std::make_unique<CC5CgmEllipticalEdgeForm>();
    payload.float64s(2, ellipse->center.data());
    for (int32_t& span : ellipse->spans)
        span = payload.int32();
    ellipse->majorRadius = payload.float64();
    ellipse->minorRadius = payload.float64();
    ellipse->axisAngle = payload.float64();
    ellipse->start = payload.float64();
    ellipse->end = payload.float64();
    ellipse->factor = payload.float64();
    return ellipse;
}

// This layout has no span pair and no factor: the parameter conversion needs focalParameter alone.
std::unique_ptr<CC5CgmDecodedForm> decodeParabolicEdgeRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto parabola = std::make_unique<CC5CgmParabolicEdgeForm>();
    payload.float64s(2, parabola->vertex.data());
    payload.float64s(2, parabola->xAxis.data());
    payload.float64s(2, parabola->yAxis.data());
    parabola->focalParameter = payload.float64();
    parabola->start = payload.float64();
    parabola->end = payload.float64();
    return parabola;
}

std::unique_ptr<CC5CgmDecodedForm> decodeHyperbolicEdgeRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto hyperbola = std::make_unique<CC5CgmHyperbolicEdgeForm>();
    payload.float64s(2, hyperbola->center.data());
    payload.float64s(2, hyperbola->xAxis.data());
    payload.float64s(2, hyperbola->yAxis.data());
    // Keep these two reads in this order: only semiImagAxis enters the parameter conversion, so
    // exchanging them would alter the converted parameters.
    hyperbola->semiAxis = payload.float64();
    hyperbola->semiImagAxis = payload.float64();
    hyperbola->start = payload.float64();
    hyperbola->end = payload.float64();
    return hyperbola;
}

int32_t getCircularEdgeCenter(int32_t i, double out[2])
{
    const auto* circle = getCgmDecodedForm<CC5CgmCircularEdgeForm>(i);
    return circle ? writeFormValues(circle->center.data(), 2, out) : kNullId;
}

int32_t getCircularEdgeRadius(int32_t i, double* out)
{
    const auto* circle = getCgmDecodedForm<CC5CgmCircularEdgeForm>(i);
    return circle ? writeFormValue(circle->radius, out) : kNullId;
}

int32_t getCircularEdgePatchIndices(int32_t i, int32_t out[2])
{
    const auto* circle = getCgmDecodedForm<CC5CgmCircularEdgeForm>(i);
    return circle ? writeSpans(circle->spans, out) : kNullId;
}

// The stored value is an arc length, converted on each call: radius 2, factor 1 and start 3 give
// an angle of 1.5.
int32_t getCircularEdgeStartParam(int32_t i, double* out)
{
    const auto* circle = getCgmDecodedForm<CC5CgmCircularEdgeForm>(i);
    return circle ? writeFormValue(circleAngle(*circle, circle->start), out) : kNullId;
}

int32_t getCircularEdgeEndParam(int32_t i, double* out)
{
    const auto* circle = getCgmDecodedForm<CC5CgmCircularEdgeForm>(i);
    return circle ? writeFormValue(circleAngle(*circle, circle->end), out) : kNullId;
}

// Accepts a t outside start and end, and does not wrap the angle into one turn.
double recordParamToCircularEdgeParam(int32_t i, double t)
{
    const auto* circle = getCgmDecodedForm<CC5CgmCircularEdgeForm>(i);
    return circle ? circleAngle(*circle, t) : kNullIdValue;
}

double circularEdgeParamToRecordParam(int32_t i, double angle)
{
    const auto* circle = getCgmDecodedForm<CC5CgmCircularEdgeForm>(i);
    return circle ? circleRecordParam(*circle, angle) : kNullIdValue;
}

int32_t getEllipticalEdgeCenter(int32_t i, double out[2])
{
    const auto* ellipse = getCgmDecodedForm<CC5CgmEllipticalEdgeForm>(i);
    return ellipse ? writeFormValues(ellipse->center.data(), 2, out) : kNullId;
}

int32_t getEllipticalEdgeMajorRadius(int32_t i, double* out)
{
    const auto* ellipse = getCgmDecodedForm<CC5CgmEllipticalEdgeForm>(i);
    return ellipse ? writeFormValue(ellipse->majorRadius, out) : kNullId;
}

int32_t getEllipticalEdgeMinorRadius(int32_t i, double* out)
{
    const auto* ellipse = getCgmDecodedForm<CC5CgmEllipticalEdgeForm>(i);
    return ellipse ? writeFormValue(ellipse->minorRadius, out) : kNullId;
}

int32_t getEllipticalEdgeAxisAngle(int32_t i, double* out)
{
    const auto* ellipse = getCgmDecodedForm<CC5CgmEllipticalEdgeForm>(i);
    return ellipse ? writeFormValue(ellipse->axisAngle, out) : kNullId;
}

int32_t getEllipticalEdgePatchIndices(int32_t i, int32_t out[2])
{
    const auto* ellipse = getCgmDecodedForm<CC5CgmEllipticalEdgeForm>(i);
    return ellipse ? writeSpans(ellipse->spans, out) : kNullId;
}

// The divisor combines both radii: 3 and 4 give 5, so a start of 10 with factor 1 becomes 2.
int32_t getEllipticalEdgeStartParam(int32_t i, double* out)
{
    const auto* ellipse = getCgmDecodedForm<CC5CgmEllipticalEdgeForm>(i);
    return ellipse ? writeFormValue(ellipseAngle(*ellipse, ellipse->start), out) : kNullId;
}

int32_t getEllipticalEdgeEndParam(int32_t i, double* out)
{
    const auto* ellipse = getCgmDecodedForm<CC5CgmEllipticalEdgeForm>(i);
    return ellipse ? writeFormValue(ellipseAngle(*ellipse, ellipse->end), out) : kNullId;
}

double recordParamToEllipticalEdgeParam(int32_t i, double t)
{
    const auto* ellipse = getCgmDecodedForm<CC5CgmEllipticalEdgeForm>(i);
    return ellipse ? ellipseAngle(*ellipse, t) : kNullIdValue;
}

// With radii 3 and 4 and factor 1, angle 2 gives back the record parameter 10.
double ellipticalEdgeParamToRecordParam(int32_t i, double angle)
{
    const auto* ellipse = getCgmDecodedForm<CC5CgmEllipticalEdgeForm>(i);
    return ellipse ? ellipseRecordParam(*ellipse, angle) : kNullIdValue;
}

int32_t getParabolicEdgeVertex(int32_t i, double out[2])
{
    const auto* parabola = getCgmDecodedForm<CC5CgmParabolicEdgeForm>(i);
    return parabola ? writeFormValues(parabola->vertex.data(), 2, out) : kNullId;
}

// The vector comes back as stored, without normalization.
int32_t getParabolicEdgeXAxis(int32_t i, double out[2])
{
    const auto* parabola = getCgmDecodedForm<CC5CgmParabolicEdgeForm>(i);
    return parabola ? writeFormValues(parabola->xAxis.data(), 2, out) : kNullId;
}

int32_t getParabolicEdgeYAxis(int32_t i, double out[2])
{
    const auto* parabola = getCgmDecodedForm<CC5CgmParabolicEdgeForm>(i);
    return parabola ? writeFormValues(parabola->yAxis.data(), 2, out) : kNullId;
}

int32_t getParabolicEdgeFocalParameter(int32_t i, double* out)
{
    const auto* parabola = getCgmDecodedForm<CC5CgmParabolicEdgeForm>(i);
    return parabola ? writeFormValue(parabola->focalParameter, out) : kNullId;
}

double recordParamToParabolicEdgeParam(int32_t i, double t)
{
    const auto* parabola = getCgmDecodedForm<CC5CgmParabolicEdgeForm>(i);
    return parabola ? parabolaParam(*parabola, t) : kNullIdValue;
}

double parabolicEdgeParamToRecordParam(int32_t i, double sigma)
{
    const auto* parabola = getCgmDecodedForm<CC5CgmParabolicEdgeForm>(i);
    if (!parabola)
        return kNullIdValue;
    // Inverts parabolaParam. Raising its formula to the fourth power gives a quadratic in the
    // square of t, whose non-negative root is used; the leading sigma restores the sign. For
    // focalParameter 1 and sigma = sqrt(6), q2 is 6, the inner root is sqrt(36 + 64) = 10, (10 +
    // 6) / 2 is 8, and sqrt(6) / 2 * sqrt(8) gives back sqrt(12).
    const double q = sigma / parabola->focalParameter;
    const double q2 = q * q;
    return sigma / 2.0 * std::sqrt((std::sqrt(q2 * q2 + 64.0) + q2) / 2.0);
}

// The conversion increases with t, so a start below the end stays below it.
int32_t getParabolicEdgeStartParam(int32_t i, double* out)
{
    const auto* parabola = getCgmDecodedForm<CC5CgmParabolicEdgeForm>(i);
    return parabola ? writeFormValue(parabolaParam(*parabola, parabola->start), out) : kNullId;
}

int32_t getParabolicEdgeEndParam(int32_t i, double* out)
{
    const auto* parabola = getCgmDecodedForm<CC5CgmParabolicEdgeForm>(i);
    return parabola ? writeFormValue(parabolaParam(*parabola, parabola->end), out) : kNullId;
}

int32_t getHyperbolicEdgeCenter(int32_t i, double out[2])
{
    const auto* hyperbola = getCgmDecodedForm<CC5CgmHyperbolicEdgeForm>(i);
    return hyperbola ? writeFormValues(hyperbola->center.data(), 2, out) : kNullId;
}

int32_t getHyperbolicEdgeXAxis(int32_t i, double out[2])
{
    const auto* hyperbola = getCgmDecodedForm<CC5CgmHyperbolicEdgeForm>(i);
    return hyperbola ? writeFormValues(hyperbola->xAxis.data(), 2, out) : kNullId;
}

int32_t getHyperbolicEdgeYAxis(int32_t i, double out[2])
{
    const auto* hyperbola = getCgmDecodedForm<CC5CgmHyperbolicEdgeForm>(i);
    return hyperbola ? writeFormValues(hyperbola->yAxis.data(), 2, out) : kNullId;
}

int32_t getHyperbolicEdgeSemiAxis(int32_t i, double* out)
{
    const auto* hyperbola = getCgmDecodedForm<CC5CgmHyperbolicEdgeForm>(i);
    return hyperbola ? writeFormValue(hyperbola->semiAxis, out) : kNullId;
}

int32_t getHyperbolicEdgeSemiImagAxis(int32_t i, double* out)
{
    const auto* hyperbola = getCgmDecodedForm<CC5CgmHyperbolicEdgeForm>(i);
    return hyperbola ? writeFormValue(hyperbola->semiImagAxis, out) : kNullId;
}

double recordParamToHyperbolicEdgeParam(int32_t i, double t)
{
    const auto* hyperbola = getCgmDecodedForm<CC5CgmHyperbolicEdgeForm>(i);
    return hyperbola ? hyperbolaParam(*hyperbola, t) : kNullIdValue;
}

// With semiImagAxis 2, s = 0.8814 gives about 2. sinh grows exponentially, and past an absolute s
// of about 710 it overflows a double to infinity.
double hyperbolicEdgeParamToRecordParam(int32_t i, double s)
{
    const auto* hyperbola = getCgmDecodedForm<CC5CgmHyperbolicEdgeForm>(i);
    return hyperbola ? hyperbola->semiImagAxis * std::sinh(s) : kNullIdValue;
}

int32_t getHyperbolicEdgeStartParam(int32_t i, double* out)
{
    const auto* hyperbola = getCgmDecodedForm<CC5CgmHyperbolicEdgeForm>(i);
    return hyperbola ? writeFormValue(hyperbolaParam(*hyperbola, hyperbola->start), out) : kNullId;
}

// arcSinh is increasing, so a positive semiImagAxis keeps the order of start and end, while a
// negative one would reverse it.
int32_t getHyperbolicEdgeEndParam(int32_t i, double* out)
{
    const auto* hyperbola = getCgmDecodedForm<CC5CgmHyperbolicEdgeForm>(i);
    return hyperbola ? writeFormValue(hyperbolaParam(*hyperbola, hyperbola->end), out) : kNullId;
}
