/*
 * Builds law trees by value and flattens them depth first into a payload. The factory functions
 * put the numbers in the order that writeLawTree copies out unchanged, so both must be edited
 * together. The kind decides whether a count is stored and whether sub-laws follow.
 */
#include "tests/support/cgm_law_tree_writer.h"

namespace cv5test {

LawFixture polynomialLaw(const std::vector<double>& coefficients, double further)
{
    LawFixture law{1, coefficients, {}};
    law.numbers.push_back(further);
    return law;
}

LawFixture cosineLaw(double a, double phi, double w, double c)
{
    return {2, {a, phi, w, c}, {}};
}

LawFixture quotientLaw(const LawFixture& numerator, const LawFixture& denominator)
{
    return {3, {}, {numerator, denominator}};
}

LawFixture linearCombinationLaw(const std::vector<double>& k, double c, const std::vector<LawFixture>& terms)
{
    LawFixture law{4, k, terms};
    law.numbers.push_back(c);
    return law;
}

LawFixture arctanLaw(double a, double b, double w, double phi, double c)
{
    return {7, {a, b, w, phi, c}, {}};
}

LawFixture bareLaw(int16_t kind)
{
    return {kind, {}, {}};
}

CgmPayloadWriter& writeLawTree(CgmPayloadWriter& out, const LawFixture& law, bool compactCounts)
{
    out.int16(law.kind);
    switch (law.kind) {
    case 1:
        // The numbers hold the coefficients plus the further double, so size minus 2 is the
        // degree: coefficients {1, 2, 3} and a further 0 make four numbers and a stored 2.
        out.versionedCount(static_cast<int32_t>(law.numbers.size()) - 2, compactCounts).float64s(law.numbers);
        break;
    case 4:
        // The count comes from the terms, while the numbers hold one value more, the constant: two
        // terms give a stored 2 and three doubles.
        out.versionedCount(static_cast<int32_t>(law.laws.size()), compactCounts).float64s(law.numbers);
        for (const LawFixture& term : law.laws)
            writeLawTree(out, term, compactCounts);
        break;
    case 3:
        for (const LawFixture& part : law.laws)
            writeLawTree(out, part, compactCounts);
        break;
    default:
        out.float64s(law.numbers);
        break;
    }
    return out;
}

}  // namespace cv5test
