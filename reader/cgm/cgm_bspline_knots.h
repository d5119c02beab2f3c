#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "reader/cgm/cgm_payload.h"

// The knots of a B-spline record in one direction: the degree, the distinct knots
// with their multiplicities as stored, and the expanded knot vector that repeats
// each distinct knot by its multiplicity.
struct CC5CgmKnotSequence {
    int32_t degree = 0;
    std::array<int32_t, 2> words{};
    int32_t distinctCount = 0;
    int32_t spanNumberOffset = 0;
    std::vector<double> knots;  // distinct
    std::vector<int32_t> multiplicities;
    int32_t flatCount = 0;  // the sum of the multiplicities
    std::vector<double> flatKnots;

    int32_t order() const { return degree + 1; }
    int32_t poleCount() const { return flatCount - degree - 1; }
};

// Reads degree, two words, count, span-number offset, distinct knots and
// multiplicities. False when they can carry no B-spline that the evaluators hold:
// a degree outside 0 to 28, fewer than two distinct knots, a multiplicity below 1,
// or no pole. The knots are expanded only by expandKnotSequence, once the caller
// has checked the poles against the payload.
bool readKnotSequence(CC5CgmPayload& payload, CC5CgmKnotSequence& sequence);

void expandKnotSequence(CC5CgmKnotSequence& sequence);
