#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "reader/cgm/cgm_payload.h"

// Scalar laws of a parameter t, stored as small expression trees: polynomials,
// cosine and arctangent waves, quotients and linear combinations of laws. A tree
// is a kind and, for the kinds below, a node; any other kind has no node.

constexpr int16_t kLawPolynomial = 1;         // sum of c_i t^i
constexpr int16_t kLawCosine = 2;             // a cos(w t - phi) + c
constexpr int16_t kLawQuotient = 3;           // g / h
constexpr int16_t kLawLinearCombination = 4;  // c + sum of k_i f_i
constexpr int16_t kLawArctan = 7;             // a atan(b cos(w t + phi)) + c

// Laws nest no deeper than this; a deeper tree is a format error.
constexpr int kMaxLawTreeDepth = 32;
// Terms of a linear combination with a coefficient of at most this magnitude are left out.
constexpr double kNegligibleLawCoefficient = 1e-10;

struct CC5CgmLawNode {
    virtual ~CC5CgmLawNode() = default;
};

struct CC5CgmLawTree {
    int16_t kind = 0;
    std::unique_ptr<CC5CgmLawNode> node;  // null for a kind without content
};

struct CC5CgmPolynomialLaw : CC5CgmLawNode {
    int32_t degree = 0;
    std::vector<double> coefficients;  // degree + 1, constant first
    double further = 0;                // stored after them, takes no part
};

struct CC5CgmCosineLaw : CC5CgmLawNode {
    double a = 0, phi = 0, w = 0, c = 0;
};

struct CC5CgmQuotientLaw : CC5CgmLawNode {
    CC5CgmLawTree numerator;
    CC5CgmLawTree denominator;
};

struct CC5CgmLinearCombinationLaw : CC5CgmLawNode {
    int32_t count = 0;
    std::vector<double> coefficients;  // k_i
    double c = 0;
    std::vector<CC5CgmLawTree> terms;
};

struct CC5CgmArctanLaw : CC5CgmLawNode {
    double a = 0, b = 0, w = 0, phi = 0, c = 0;
};

// Reads one law tree from the payload; returns the bytes it took. Counts are
// int32 below release index 13 and compact integers from it on. A tree that
// runs past the payload, has a negative count or nests deeper than
// kMaxLawTreeDepth throws CC5CgrException.
int64_t readLawTree(CC5CgmPayload& payload, CC5CgmLawTree& out);

// Value and first and second derivatives at t; a null output is skipped.
// 0, or kNullId as each says.
int32_t evalPolynomialLaw(const CC5CgmPolynomialLaw& law, double t, double* f, double* f1, double* f2);
int32_t evalCosineLaw(const CC5CgmCosineLaw& law, double t, double* f, double* f1, double* f2);
int32_t evalArctanLaw(const CC5CgmArctanLaw& law, double t, double* f, double* f1, double* f2);
// kNullId when either law fails.
int32_t evalQuotientLaw(const CC5CgmQuotientLaw& law, double t, double* f, double* f1, double* f2);
// The terms whose coefficient is not negligible are evaluated. kNullId when there
// is no term, none was evaluated (the outputs then hold c and zeros) or one of
// them failed.
int32_t evalLinearCombinationLaw(const CC5CgmLinearCombinationLaw& law, double t, double* f, double* f1,
                                 double* f2);

// By the tree's kind; kNullId for a kind without a node.
int32_t evalLawTree(const CC5CgmLawTree& law, double t, double* f, double* f1, double* f2);

// The node of a tree when it is of the given law type, else null.
template <typename Law>
const Law* lawNode(const CC5CgmLawTree& law, int16_t kind)
{
    return law.kind == kind ? dynamic_cast<const Law*>(law.node.get()) : nullptr;
}
