#include "reader/numerics/knot_span.h"

#include <cmath>
#include <cstddef>

namespace {

// Widening of each span in the list lookup, smaller than the span tolerance so that a
// parameter on a shared knot falls into the left span.
constexpr double kLookupSlack = 1e-11;

bool knotsDiffer(double a, double b) { return std::fabs(a - b) > kKnotTolerance; }

}  // namespace

int32_t knotSpanIndices(int32_t nk, const double* knots, std::vector<int32_t>& list) {
  list.clear();
  if (nk <= 0) return 0;
  list.reserve(static_cast<std::size_t>(nk));
  double prev = knots[0];
  for (int32_t i = 1; i < nk; ++i) {
    if (knotsDiffer(knots[i], prev)) {
      list.push_back(i - 1);
      prev = knots[i];
    }
  }
  list.shrink_to_fit();
  return static_cast<int32_t>(list.size());
}

int32_t findKnotSpan(const double* knots, int32_t m, const int32_t* list, double t) {
  if (m <= 0) return kNullId;
  int32_t lo = 0;
  int32_t hi = m - 1;
  while (lo <= hi) {
    const int32_t mid = (lo + hi) / 2;
    const int32_t j = list[mid];
    if (t < knots[j] - kLookupSlack) {
      hi = mid - 1;
    } else if (t < knots[j + 1] + kLookupSlack) {
      return mid;
    } else {
      lo = mid + 1;
    }
  }
  if (t <= knots[list[0]]) return 0;
  if (t >= knots[list[m - 1] + 1]) return m - 1;
  return kNullId;
}

int32_t locateKnotSpan(int32_t nk, const double* knots, double t) {
  // f: last index of the run of knots equal to the first one.
  int32_t f = 0;
  for (int32_t i = 1; i < nk; ++i) {
    if (knotsDiffer(knots[i], knots[0])) {
      f = i - 1;
      break;
    }
  }
  // l: start of the last non-empty span.
  int32_t l = nk - 2;
  for (int32_t j = nk - 2; j >= 0; --j) {
    if (knotsDiffer(knots[j], knots[nk - 1])) {
      l = j;
      break;
    }
  }
  int32_t lo = f;
  int32_t hi = l;
  int32_t m = f;
  while (lo <= hi) {
    const int32_t mid = (lo + hi) / 2;
    m = mid;
    if (t < knots[mid]) {
      hi = mid - 1;
    } else if (t <= knots[mid + 1]) {
      break;
    } else {
      lo = mid + 1;
    }
  }
  if (m <= f) return f;
  if (m >= l) return l;
  // Inside a run of equal knots the span that starts after the run holds t.
  for (int32_t j = m + 1; j <= l + 1; ++j) {
    if (knotsDiffer(knots[j], knots[m])) return j - 1;
  }
  return l;
}
