/*
 * Builds law trees from a payload and evaluates them with their first two derivatives. Both halves
 * work by recursion on the kind: readTree picks the reader of a node and evalLawTree its
 * evaluator, and quotients and linear combinations call these again for their inner laws. Inner
 * results are joined by the quotient rule or as a weighted sum. The readers consume the payload in
 * sequence, so the order of their statements is the stored layout and must not change.
 */
#include "reader/cgm/cgm_law_trees.h"

#include <cmath>

#include "reader/util/cgr_exception.h"
#include "reader/util/null_id.h"

namespace {

// The smallest stored law: its kind alone.
constexpr int64_t kKindBytes = 2;

// Declared ahead because the readers of quotients and linear combinations call back into it.
void readTree(CC5CgmPayload& payload, CC5CgmLawTree& out, int depth);

std::unique_ptr<CC5CgmLawNode> readPolynomial(CC5CgmPayload& payload)
{
    auto law = std::make_unique<CC5CgmPolynomialLaw>();
    law->degree = payload.versionedCount();
    if (law->degree < 0)
        throw CC5CgrException("negative degree of a polynomial law");
    // One more coefficient than the degree: degree 3 has four, and degree 0 still has its
    // constant. The sum is formed in 64 bits because the largest int32 degree plus one would
    // overflow.
    law->coefficients = payload.float64s(int64_t(law->degree) + 1);
    law->further = payload.float64();
    return law;
}

std::unique_ptr<CC5CgmLawNode> readCosine(CC5CgmPayload& payload)
{
    auto law = std::make_unique<CC5CgmCosineLaw>();
    law->a = payload.float64();
    // The phase is stored before the frequency here, while the arctangent law has them the other
    // way round.
    law->phi = payload.float64();
    law->w = payload.float64();
    law->c = payload.float64();
    return law;
}

std::unique_ptr<CC5CgmLawNode> readQuotient(CC5CgmPayload& payload, int depth)
{
    auto law = std::make_unique<CC5CgmQuotientLaw>();
    // Both inner laws lie one level deeper than the quotient, and the numerator is stored first.
    readTree(payload, law->numerator, depth + 1);
    readTree(payload, law->denominator, depth + 1);
    return law;
}

std::unique_ptr<CC5CgmLawNode> readLinearCombination(CC5CgmPayload& payload, int depth)
{
    auto law = std::make_unique<CC5CgmLinearCombinationLaw>();
    law->count = payload.versionedCount();
    law->coefficients = payload.float64s(law->count);
    law->c = payload.float64();
    // The count has to be checked before the resize, as the cast to size_t would turn a negative
    // one into a huge size. Each term takes at least the two bytes of its kind.
    payload.requireEntries(law->count, kKindBytes);
    law->terms.resize(static_cast<size_t>(law->count));
    for (CC5CgmLawTree& term : law->terms)
        readTree(payload, term, depth + 1);
    return law;
}

std::unique_ptr<CC5CgmLawNode> readArctan(CC5CgmPayload& payload)
{
    auto law = std::make_unique<CC5CgmArctanLaw>();
    law->a = payload.float64();
    law->b = payload.float64();
    law->w = payload.float64();
    law->phi = payload.float64();
    law->c = payload.float64();
    return law;
}

void readTree(CC5CgmPayload& payload, CC5CgmLawTree& out, int depth)
{
    // Bounds the recursion, whose depth is set by the stored data. The outermost law has depth 1,
    // so 32 levels are read and the 33rd throws.
    if (depth > kMaxLawTreeDepth)
        throw CC5CgrException("law tree nested too deeply");
    out.kind = payload.int16();
    switch (out.kind) {
    case kLawPolynomial:
        out.node = readPolynomial(payload);
        break;
    case kLawCosine:
        out.node = readCosine(payload);
        break;
    case kLawQuotient:
        out.node = readQuotient(payload, depth);
        break;
    case kLawLinearCombination:
        out.node = readLinearCombination(payload, depth);
        break;
    case kLawArctan:
        out.node = readArctan(payload);
        break;
    default:
        // For a kind without a reader just its two bytes are consumed. The kind is kept, and a
        // node left from an earlier use of out is dropped, so that the evaluators answer kNullId.
        out.node.reset();
        break;
    }
}

void put(double* out, double value)
{
    if (out)
        *out = value;
}

}  // namespace

int64_t readLawTree(CC5CgmPayload& payload, CC5CgmLawTree& out)
{
    const int64_t start = payload.consumed();
    readTree(payload, out, 1);
    return payload.consumed() - start;
}

int32_t evalPolynomialLaw(const CC5CgmPolynomialLaw& law, double t, double* f, double* f1, double* f2)
{
    const std::vector<double>& c = law.coefficients;
    double value = 0, first = 0, second = 0;
    double power = 1, below = 0, twoBelow = 0;  // t^i, t^(i - 1), t^(i - 2)
    // Sums all three series in one pass. For c = {5, 0, 3} and t = 2 the last round has power = 4,
    // below = 2 and twoBelow = 1, which gives the value 5 + 12 = 17, first = 2 * 3 * 2 = 12 and
    // second = 2 * 1 * 3 * 1 = 6.
    for (size_t i = 0; i < c.size(); ++i) {
        const double n = static_cast<double>(i);
        value += c[i] * power;
        if (i >= 1)
            first += n * c[i] * below;
        if (i >= 2)
            second += n * (n - 1) * c[i] * twoBelow;
        // The powers move down oldest first; in another order a value would be overwritten before
        // it is passed on.
        twoBelow = below;
        below = power;
        power = power * t;
    }
    put(f, value);
    put(f1, first);
    put(f2, second);
    return 0;
}

int32_t evalCosineLaw(const CC5CgmCosineLaw& law, double t, double* f, double* f1, double* f2)
{
    const double x = law.w * t - law.phi;
    // The local c is the cosine, while law.c is the constant of the law.
    const double c = std::cos(x), s = std::sin(x);
    put(f, law.a * c + law.c);
    put(f1, -law.a * law.w * s);
    put(f2, -law.a * law.w * law.w * c);
    return 0;
}

int32_t evalArctanLaw(const CC5CgmArctanLaw& law, double t, double* f, double* f1, double* f2)
{
    const double x = law.w * t + law.phi;
    const double c = std::cos(x), s = std::sin(x);
    // The denominator from the derivative of atan; it is at least 1, so the divisions below cannot
    // meet a zero.
    const double d = 1 + law.b * law.b * c * c;
    put(f, law.a * std::atan(law.b * c) + law.c);
    put(f1, -law.a * law.b * law.w * s / d);
    // From the quotient rule on s / d with d' = -2 b^2 w c s; d + 2 b^2 s^2 then shortens to 1 +
    // b^2 (1 + s^2).
    put(f2, -law.a * law.b * law.w * law.w * c * (1 + law.b * law.b * (1 + s * s)) / (d * d));
    return 0;
}

int32_t evalQuotientLaw(const CC5CgmQuotientLaw& law, double t, double* f, double* f1, double* f2)
{
    if (!f && !f1 && !f2)
        return 0;
    // The second derivative is built from g' and h' too, so they are fetched even when f1 is null.
    const bool firstWanted = f1 || f2;
    double g = 0, g1 = 0, g2 = 0, h = 0, h1 = 0, h2 = 0;
    // A failure of either law returns before anything is written to the outputs.
    if (evalLawTree(law.numerator, t, &g, firstWanted ? &g1 : nullptr, f2 ? &g2 : nullptr) != 0 ||
        evalLawTree(law.denominator, t, &h, firstWanted ? &h1 : nullptr, f2 ? &h2 : nullptr) != 0)
        return kNullId;
    put(f, g / h);
    put(f1, (g1 * h - g * h1) / (h * h));
    // For t^2 / t at t = 2, g = 4, g1 = 4, g2 = 2, h = 2, h1 = 1 and h2 = 0 give (4 - 8 - 0) / 4 +
    // 8 / 8 = 0, as the slope is constantly 1.
    put(f2, (h * g2 - 2 * g1 * h1 - g * h2) / (h * h) + 2 * g * h1 * h1 / (h * h * h));
    return 0;
}

int32_t evalLinearCombinationLaw(const CC5CgmLinearCombinationLaw& law, double t, double* f, double* f1,
                                 double* f2)
{
    if (law.count < 1)
        return kNullId;
    // The constant enters the value alone and adds nothing to the derivatives.
    double value = law.c, first = 0, second = 0;
    bool evaluated = false, failed = false;
    for (size_t i = 0; i < law.terms.size(); ++i) {
        const double k = law.coefficients[i];
        if (std::fabs(k) <= kNegligibleLawCoefficient)
            continue;
        evaluated = true;
        double g = 0, g1 = 0, g2 = 0;
        if (evalLawTree(law.terms[i], t, &g, f1 ? &g1 : nullptr, f2 ? &g2 : nullptr) != 0) {
            // A term that cannot be evaluated leaves the sum without it: a failure
            // even when later terms succeed.
            failed = true;
            continue;
        }
        value += k * g;
        // A derivative that was not asked for stays 0 in g1 or g2, so it can be added without a
        // test.
        first += k * g1;
        second += k * g2;
    }
    // Unlike the quotient, the sum is written even when the result is kNullId, so callers must
    // check the status before they use the outputs.
    put(f, value);
    put(f1, first);
    put(f2, second);
    return evaluated && !failed ? 0 : kNullId;
}

int32_t evalLawTree(const CC5CgmLawTree& law, double t, double* f, double* f1, double* f2)
{
    if (const auto* node = lawNode<CC5CgmPolynomialLaw>(law, kLawPolynomial))
        return evalPolynomialLaw(*node, t, f, f1, f2);
    if (const auto* node = lawNode<CC5CgmCosineLaw>(law, kLawCosine))
        return evalCosineLaw(*node, t, f, f1, f2);
    if (const auto* node = lawNode<CC5CgmQuotientLaw>(law, kLawQuotient))
        return evalQuotientLaw(*node, t, f, f1, f2);
    if (const auto* node = lawNode<CC5CgmLinearCombinationLaw>(law, kLawLinearCombination))
        return evalLinearCombinationLaw(*node, t, f, f1, f2);
    if (const auto* node = lawNode<CC5CgmArctanLaw>(law, kLawArctan))
        return evalArctanLaw(*node, t, f, f1, f2);
    return kNullId;
}
