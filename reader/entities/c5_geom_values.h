#pragma once

#include <cmath>
#include <cstdint>

#include "reader/util/null_id.h"

// The geometry classes answer -1e38 for a parameter, radius or length that the
// record layer cannot supply. The record layer itself reports a failure as a
// kNullId status or a kNullIdValue result, and a map whose divisor is 0 gives an
// infinity or NaN: the classes turn all of these into -1e38.

constexpr double kGeomMissingValue = -1e38;
constexpr double kGeomPi = 3.14159265358979323846;
constexpr double kGeomTwoPi = 2 * kGeomPi;

inline bool isGeomMissingValue(double value)
{
    return std::fabs(value - kGeomMissingValue) < 1e-10;
}

// A value computed by the record layer, or -1e38 when it failed.
inline double checkedGeomValue(double value)
{
    if (value == kNullIdValue || !std::isfinite(value))
        return kGeomMissingValue;
    return value;
}

// A value that a record getter wrote, or -1e38 when the getter failed.
inline double checkedGeomValue(int32_t status, double value)
{
    return status == 0 ? checkedGeomValue(value) : kGeomMissingValue;
}

// A parameter range that can be walked: both ends known and finite.
inline bool isUsableGeomRange(double t0, double t1)
{
    return std::isfinite(t0) && std::isfinite(t1) && !isGeomMissingValue(t0) && !isGeomMissingValue(t1);
}

// 1 when a record getter that writes a vector succeeded, else 0.
inline int geomVectorStatus(int32_t status)
{
    return status == 0 ? 1 : 0;
}

// The number a record getter writes, or -1e38 when it fails.
inline double geomRecordValue(int32_t (*getter)(int32_t, double*), int32_t record)
{
    double value = 0;
    const int32_t status = getter(record, &value);
    return checkedGeomValue(status, value);
}
