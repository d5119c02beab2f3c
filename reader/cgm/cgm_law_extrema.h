#pragma once

#include <cstdint>
#include <vector>

#include "reader/cgm/cgm_law_trees.h"

// Interior extrema and value ranges of laws over an interval [t0, t1].
//
// The extremum functions give, in increasing order, the parameters strictly
// inside (t0, t1) where the law may take an interior minimum or maximum, and
// return their number. Polynomials use the real roots of f'; cosine and
// arctangent waves their closed forms. A linear combination with one term that
// counts takes that term's extrema. Quotients and other linear combinations
// take the stationary points of the whole law: f' is sampled densely for the
// law's number of waves and every change of sign is narrowed by bisection.
// A search that would give more than kMaxLawExtrema parameters, or whose wave
// has no frequency, gives none.
//
// The range functions take the law's values at t0, at t1 and at the extrema;
// 0, or the failure code of an evaluation. A wave with too many extrema for the
// list has the whole range of its wave; a quotient or linear combination with
// too many fails with kNullId.

constexpr int32_t kMaxLawExtrema = 10000;

int32_t findPolynomialLawExtrema(const CC5CgmPolynomialLaw& law, double t0, double t1, std::vector<double>& out);
int32_t findCosineLawExtrema(const CC5CgmCosineLaw& law, double t0, double t1, std::vector<double>& out);
int32_t findQuotientLawExtrema(const CC5CgmQuotientLaw& law, double t0, double t1, std::vector<double>& out);
int32_t findLinearCombinationLawExtrema(const CC5CgmLinearCombinationLaw& law, double t0, double t1,
                                        std::vector<double>& out);
int32_t findArctanLawExtrema(const CC5CgmArctanLaw& law, double t0, double t1, std::vector<double>& out);
// By the tree's kind; none for a kind without a node.
int32_t findLawTreeExtrema(const CC5CgmLawTree& law, double t0, double t1, std::vector<double>& out);

int32_t evalPolynomialLawRange(const CC5CgmPolynomialLaw& law, double t0, double t1, double* min, double* max);
int32_t evalCosineLawRange(const CC5CgmCosineLaw& law, double t0, double t1, double* min, double* max);
int32_t evalQuotientLawRange(const CC5CgmQuotientLaw& law, double t0, double t1, double* min, double* max);
int32_t evalLinearCombinationLawRange(const CC5CgmLinearCombinationLaw& law, double t0, double t1, double* min,
                                      double* max);
int32_t evalArctanLawRange(const CC5CgmArctanLaw& law, double t0, double t1, double* min, double* max);
// By the tree's kind; kNullId for a kind without a node.
int32_t evalLawTreeRange(const CC5CgmLawTree& law, double t0, double t1, double* min, double* max);
