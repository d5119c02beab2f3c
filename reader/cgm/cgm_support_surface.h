#pragma once

#include <cstdint>

// Procedural surfaces that stand on a support surface, their first reference:
// the support is evaluated through the record evaluation entry points.

// The support surface of record i: its first reference when that is a surface
// record and i has been decoded; kNullId otherwise.
int32_t getSupportSurfaceRecord(int32_t i);

// For the surfaces whose geometry is their support's (offset, fillet, draft,
// chamfer and spec surfaces): the support's evaluation and range at the same
// parameters.
int32_t evalSupportSurfaceDerivs(int32_t i, double u, double v, double P[3], double Du[3], double Dv[3],
                                 double Duu[3], double Duv[3], double Dvv[3]);
int32_t getSupportSurfaceUMin(int32_t i, double* out);
int32_t getSupportSurfaceUMax(int32_t i, double* out);
int32_t getSupportSurfaceVMin(int32_t i, double* out);
int32_t getSupportSurfaceVMax(int32_t i, double* out);
