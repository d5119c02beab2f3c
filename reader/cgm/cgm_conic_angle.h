#pragma once

#include <cmath>

// Circles and ellipses, as space arcs and as edges in a surface's parameter
// space alike, store their parameter as an arc length t scaled by the record's
// factor: the angle is t / r * factor, with r the radius of a circle and
// sqrt(a^2 + b^2) for an ellipse of radii a and b. Form has radius (circles) or
// majorRadius and minorRadius (ellipses), and factor.

template <class Form>
double circleAngle(const Form& circle, double t)
{
    return t / circle.radius * circle.factor;
}

template <class Form>
double circleRecordParam(const Form& circle, double angle)
{
    return angle * circle.radius / circle.factor;
}

template <class Form>
double ellipseScale(const Form& ellipse)
{
    return std::sqrt(ellipse.majorRadius * ellipse.majorRadius + ellipse.minorRadius * ellipse.minorRadius);
}

template <class Form>
double ellipseAngle(const Form& ellipse, double t)
{
    return t / ellipseScale(ellipse) * ellipse.factor;
}

template <class Form>
double ellipseRecordParam(const Form& ellipse, double angle)
{
    return angle * ellipseScale(ellipse) / ellipse.factor;
}
