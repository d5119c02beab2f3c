#pragma once

#include <cstdint>

// Getters of decoded forms write into the caller's variables; a null pointer
// skips that output. Both return 0.

inline int32_t writeFormValues(const double* values, int n, double* out)
{
    if (out)
        for (int k = 0; k < n; ++k)
            out[k] = values[k];
    return 0;
}

inline int32_t writeFormValue(double value, double* out)
{
    if (out)
        *out = value;
    return 0;
}
