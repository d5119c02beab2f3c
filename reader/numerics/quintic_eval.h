#pragma once
// Value, first and second derivative of quintics in the power basis (c[i] multiplies t^i).
// A null output is skipped. Both return 0.

#include <cstdint>

int32_t evalQuintic3d(const double cx[6], const double cy[6], const double cz[6], double t,
                      double P[3], double D1[3], double D2[3]);

int32_t evalQuintic(const double c[6], double t, double* v, double* d1, double* d2);
