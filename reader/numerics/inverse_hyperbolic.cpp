/*
 * Evaluates three inverse hyperbolic functions directly through logarithms and square roots,
 * keeping no state.
 */
#include "reader/numerics/inverse_hyperbolic.h"

#include <cmath>

double arcSinh(double x) { return std::log(std::sqrt(x * x + 1.0) + x); }

double arcCosh(double x) { return std::log(std::sqrt(x * x - 1.0) + x); }

double arcTanh(double x) { return 0.5 * std::log((1.0 + x) / (1.0 - x)); }
