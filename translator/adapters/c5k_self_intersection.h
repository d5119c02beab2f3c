#pragma once
// The self-intersection value that the adapters hand the neutral model's
// creators for every B-spline curve and surface they fit or copy, every
// composite curve and every offset surface. None of these is checked for
// crossing itself: a fit keeps only within its tolerance of the samples, and
// a copy of stored poles, a join of segments or an offset knows no more than
// its parts. The model reads the value as not checked and writes it as
// unknown.

#include <cstdint>

namespace oxTranslatorCATIA5 {

inline constexpr int32_t kSelfIntersectionUnchecked = 1;

}  // namespace oxTranslatorCATIA5
