#pragma once
// Inverse hyperbolic functions by their logarithmic forms, without domain tests: arguments
// outside the domain give NaN or infinities.

double arcSinh(double x);  // log(sqrt(x^2 + 1) + x)
double arcCosh(double x);  // log(sqrt(x^2 - 1) + x), x >= 1
double arcTanh(double x);  // 0.5 log((1 + x) / (1 - x)), |x| < 1
