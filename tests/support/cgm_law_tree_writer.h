#pragma once

#include <cstdint>
#include <vector>

#include "tests/support/cgm_stream_writer.h"

// Law trees for fixtures of law curves: a kind, its numbers in stored order and
// its sub-laws, written as the reader stores them.
namespace cv5test {

struct LawFixture {
    int16_t kind = 0;
    std::vector<double> numbers;  // kind 1: coefficients then the further double; kind 4: k_i then c
    std::vector<LawFixture> laws;  // kind 3: numerator and denominator; kind 4: the terms
};

LawFixture polynomialLaw(const std::vector<double>& coefficients, double further = 0);
LawFixture cosineLaw(double a, double phi, double w, double c);
LawFixture quotientLaw(const LawFixture& numerator, const LawFixture& denominator);
LawFixture linearCombinationLaw(const std::vector<double>& k, double c, const std::vector<LawFixture>& terms);
LawFixture arctanLaw(double a, double b, double w, double phi, double c);
// A kind without content: only its two bytes are stored.
LawFixture bareLaw(int16_t kind);

// Counts are compact integers from release index 13 on, int32 before.
CgmPayloadWriter& writeLawTree(CgmPayloadWriter& out, const LawFixture& law, bool compactCounts = true);

}  // namespace cv5test
