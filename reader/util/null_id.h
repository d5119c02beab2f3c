#pragma once

#include <cstdint>

// The id the library gives for a missing object, a failed lookup and an absent index.
constexpr int32_t kNullId = INT32_MIN + 1;  // 0x80000001

// The null id as the answer of an accessor whose result is a double (a mapped
// parameter, a factor): callers compare it with kNullId.
constexpr double kNullIdValue = static_cast<double>(kNullId);
