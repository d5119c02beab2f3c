/*
 * Searches a law for parameters where f' vanishes, then evaluates the law there and at both ends
 * to get its range. searchTree picks the method by kind: polynomial roots, a closed form for
 * waves, sampling with bisection for the rest. A linear combination may hand its one remaining
 * term back to searchTree, so the search recurses. Each search returns an ExtremaSearch, which
 * listOf turns into a plain list for the find functions. The range functions look at its status
 * and tooMany before they use its points, except for polynomials, which go straight to polyRange.
 */
#include "reader/cgm/cgm_law_extrema.h"

#include <algorithm>
#include <cmath>

#include "reader/numerics/polynomial_range.h"
#include "reader/util/null_id.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Samples of f' per expected stationary point, and at least this many in all.
constexpr double kSamplesPerWave = 16;
// Sets the sample count up to three waves, where 16 * (3 + 1) = 64; beyond that kSamplesPerWave
// decides.
constexpr double kFewestSamples = 64;
// A cap, since the bisection normally ends earlier, when no double is left between its two bounds.
constexpr int kBisectionSteps = 200;
// Beyond this magnitude consecutive wave numbers are no longer distinct doubles.
constexpr double kLargestWaveNumber = 4503599627370496.0;  // 2^52

// The result of one search. When status is nonzero, points may hold those found before the
// failure, so check status and tooMany before using the list.
struct ExtremaSearch {
    int32_t status = 0;    // the failure code of an evaluation
    bool tooMany = false;  // more extrema than the list may hold
    std::vector<double> points;
};

// Declared ahead because searchLinearCombination and searchTree call each other.
ExtremaSearch searchTree(const CC5CgmLawTree& law, double t0, double t1);

// The parameters t = (k pi + shift) / w strictly inside (t0, t1), increasing.
ExtremaSearch periodicExtrema(double w, double shift, double t0, double t1)
{
    ExtremaSearch search;
    // The negated comparison also turns away NaN bounds, and w == 0 would divide by zero below.
    if (!(t0 < t1) || w == 0)
        return search;
    // The ends of the interval as wave numbers; min and max are needed because a negative w swaps
    // them. With w = 2, shift = 0 and [0, 4], x runs from 0 to 2.546, so k goes from 0 to 3 and
    // gives t = 0, 1.571, 3.142 and 4.712, of which the two middle ones are kept.
    const double x0 = (t0 * w - shift) / kPi, x1 = (t1 * w - shift) / kPi;
    const double low = std::floor(std::min(x0, x1)), high = std::ceil(std::max(x0, x1));
    // Written as negated tests so that NaN and infinite wave numbers end here too. The magnitude
    // limit keeps k += 1 advancing; without it the loop below might not end.
    if (!(high - low <= kMaxLawExtrema) || !(std::fabs(low) < kLargestWaveNumber) ||
        !(std::fabs(high) < kLargestWaveNumber)) {
        search.tooMany = true;
        return search;
    }
    for (double k = low; k <= high; k += 1) {
        const double t = (k * kPi + shift) / w;
        // Rounding outward with floor and ceil brings in candidates outside the interval, and an
        // extremum exactly at an end is not interior.
        if (t0 < t && t < t1)
            search.points.push_back(t);
    }
    // With a negative w, t falls as k rises.
    std::sort(search.points.begin(), search.points.end());
    return search;
}

// How many stationary points the law may have over [t0, t1], roughly: what sets
// the density of the samples of f'.
double lawWaves(const CC5CgmLawTree& law, double t0, double t1)
{
    // A polynomial of degree n has at most n - 1 stationary points, so the degree is a sufficient
    // estimate.
    if (const auto* node = lawNode<CC5CgmPolynomialLaw>(law, kLawPolynomial))
        return node->degree;
    // Stationary points of a wave lie pi / |w| apart. For w = 2 over a length of 4 this gives 2 *
    // 4 / pi + 1, about 3.5.
    if (const auto* node = lawNode<CC5CgmCosineLaw>(law, kLawCosine))
        return std::fabs(node->w) * (t1 - t0) / kPi + 1;
    if (const auto* node = lawNode<CC5CgmArctanLaw>(law, kLawArctan))
        return std::fabs(node->w) * (t1 - t0) / kPi + 1;
    // The slope of g / h vanishes with g' h - g h', which mixes the waves of both laws, hence the
    // doubled sum.
    if (const auto* node = lawNode<CC5CgmQuotientLaw>(law, kLawQuotient))
        return 2 * (lawWaves(node->numerator, t0, t1) + lawWaves(node->denominator, t0, t1)) + 1;
    if (const auto* node = lawNode<CC5CgmLinearCombinationLaw>(law, kLawLinearCombination)) {
        double waves = 1;
        for (size_t i = 0; i < node->terms.size(); ++i)
            if (std::fabs(node->coefficients[i]) > kNegligibleLawCoefficient)
                waves += lawWaves(node->terms[i], t0, t1);
        return waves;
    }
    return 0;
}

// The zeros of f' strictly inside (t0, t1): f' sampled at evenly spaced
// parameters, each change of sign narrowed by bisection.
template <typename Slope>
ExtremaSearch sampledStationaryPoints(Slope slope, double waves, double t0, double t1)
{
    ExtremaSearch search;
    if (!(t0 < t1))
        return search;
    // NaN counts as too many as well. The limit also keeps the cast to int in range: at most 16 *
    // 10001 = 160016 samples.
    if (!(waves <= kMaxLawExtrema)) {
        search.tooMany = true;
        return search;
    }
    // Density matters because two changes of sign between neighbouring samples cancel out and go
    // unseen.
    const auto samples = static_cast<int>(std::max(kFewestSamples, kSamplesPerWave * (waves + 1)));
    const double step = (t1 - t0) / samples;
    double a = t0, da = 0;
    // The slope at t0 serves as the first sign to compare with; t0 itself is never recorded, being
    // no interior point.
    if ((search.status = slope(a, da)) != 0)
        return search;
    for (int j = 1; j <= samples; ++j) {
        // The last sample is t1 itself, so that rounding in j * step cannot move it off the end.
        const double b = j == samples ? t1 : t0 + j * step;
        double db = 0;
        if ((search.status = slope(b, db)) != 0)
            return search;
        // A sample that hits a zero is recorded as it is. Since da is then 0, the next interval
        // sees no change of sign and does not report the point twice. A zero without a change of
        // sign gets in as well, which does no harm to a range, as the law is merely evaluated
        // there.
        if (db == 0 && j < samples) {
            search.points.push_back(b);
        } else if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            // The bracket keeps slopes of opposite sign at low and high, with dlow the slope at
            // low.
            double low = a, high = b, dlow = da;
            for (int k = 0; k < kBisectionSteps; ++k) {
                const double middle = (low + high) / 2;
                // The midpoint has rounded onto an end, so low and high are neighbouring doubles
                // and cannot be narrowed further.
                if (middle <= low || middle >= high)
                    break;
                double dm = 0;
                if ((search.status = slope(middle, dm)) != 0)
                    return search;
                if (dm == 0) {
                    // Closing the bracket on the zero makes the mean taken after the loop return
                    // exactly this parameter.
                    low = high = middle;
                    break;
                }
                // The same sign as at low means that the change of sign lies in the upper half, so
                // low moves up; otherwise high moves down.
                if ((dm < 0) == (dlow < 0)) {
                    low = middle;
                    dlow = dm;
                } else {
                    high = middle;
                }
            }
            search.points.push_back((low + high) / 2);
        }
        a = b;
        da = db;
    }
    return search;
}

ExtremaSearch searchPolynomial(const CC5CgmPolynomialLaw& law, double t0, double t1)
{
    ExtremaSearch search;
    polyStationaryPoints(law.coefficients.data(), law.degree, t0, t1, search.points);
    // Puts the roots in increasing order, whatever order they were added in.
    std::sort(search.points.begin(), search.points.end());
    return search;
}

ExtremaSearch searchQuotient(const CC5CgmQuotientLaw& law, double t0, double t1)
{
    const auto slope = [&law](double t, double& d1) { return evalQuotientLaw(law, t, nullptr, &d1, nullptr); };
    // The same estimate as in lawWaves, which takes a tree and not a bare quotient.
    const double waves = 2 * (lawWaves(law.numerator, t0, t1) + lawWaves(law.denominator, t0, t1)) + 1;
    return sampledStationaryPoints(slope, waves, t0, t1);
}

ExtremaSearch searchLinearCombination(const CC5CgmLinearCombinationLaw& law, double t0, double t1)
{
    // Indices of the terms that count, chosen by the same threshold as in
    // evalLinearCombinationLaw, so that search and evaluation see the same sum.
    std::vector<size_t> counting;
    double waves = 1;
    for (size_t i = 0; i < law.terms.size(); ++i) {
        if (std::fabs(law.coefficients[i]) > kNegligibleLawCoefficient) {
            counting.push_back(i);
            waves += lawWaves(law.terms[i], t0, t1);
        }
    }
    // A constant has no extrema, and one scaled term has the term's.
    if (counting.empty())
        return {};
    // The slope of k f + c is k f' with k not 0, so its zeros are those of f. For 5 cos(2 t) + 1
    // the search thus uses the closed form of the cosine and needs no samples.
    if (counting.size() == 1)
        return searchTree(law.terms[counting[0]], t0, t1);
    const auto slope = [&law](double t, double& d1) {
        return evalLinearCombinationLaw(law, t, nullptr, &d1, nullptr);
    };
    return sampledStationaryPoints(slope, waves, t0, t1);
}

ExtremaSearch searchTree(const CC5CgmLawTree& law, double t0, double t1)
{
    if (const auto* node = lawNode<CC5CgmPolynomialLaw>(law, kLawPolynomial))
        return searchPolynomial(*node, t0, t1);
    if (const auto* node = lawNode<CC5CgmCosineLaw>(law, kLawCosine))
        return periodicExtrema(node->w, node->phi, t0, t1);
    // The cosine law has w t - phi = k pi at its extrema, so its shift is phi; here w t + phi = k
    // pi, so the shift is -phi.
    if (const auto* node = lawNode<CC5CgmArctanLaw>(law, kLawArctan))
        return periodicExtrema(node->w, -node->phi, t0, t1);
    if (const auto* node = lawNode<CC5CgmQuotientLaw>(law, kLawQuotient))
        return searchQuotient(*node, t0, t1);
    if (const auto* node = lawNode<CC5CgmLinearCombinationLaw>(law, kLawLinearCombination))
        return searchLinearCombination(*node, t0, t1);
    return {};
}

// Gives either the complete list or none: points from a failed search are dropped. A result of 0
// therefore does not tell a law without extrema from a search that gave up.
int32_t listOf(ExtremaSearch search, std::vector<double>& out)
{
    out.clear();
    if (search.status == 0 && !search.tooMany)
        out = std::move(search.points);
    return static_cast<int32_t>(out.size());
}

// min and max of the law's values at t0, t1 and the extrema.
template <typename Value>
int32_t rangeOver(Value value, double t0, double t1, const std::vector<double>& extrema, double* min, double* max)
{
    // The value at t0 seeds both bounds. min and max are written after the last evaluation has
    // succeeded, so a failure leaves the caller's variables as they were.
    double low = 0;
    int32_t status = value(t0, low);
    if (status != 0)
        return status;
    double high = low;
    std::vector<double> points{t1};
    points.insert(points.end(), extrema.begin(), extrema.end());
    for (double t : points) {
        double f = 0;
        if ((status = value(t, f)) != 0)
            return status;
        low = std::min(low, f);
        high = std::max(high, f);
    }
    if (min)
        *min = low;
    if (max)
        *max = high;
    return 0;
}

// The law's value at t through its evaluator.
template <typename Law>
auto valueOf(const Law& law, int32_t (*evaluate)(const Law&, double, double*, double*, double*))
{
    // The closure holds the law by reference and must not outlive it.
    return [&law, evaluate](double t, double& f) { return evaluate(law, t, &f, nullptr, nullptr); };
}

// A wave a g + c with more extrema than the list holds runs through all of
// c +- |a| bound, where g runs over [-bound, bound].
template <typename Law>
int32_t wholeWaveRange(const Law& law, double bound, double* min, double* max)
{
    // The magnitude of a is taken so that min stays below max for a negative a: a = -3, c = 1 and
    // bound 1 give [-2, 4].
    const double half = std::fabs(law.a) * bound;
    if (min)
        *min = law.c - half;
    if (max)
        *max = law.c + half;
    return 0;
}

// The range from a search of the whole law, which fails when it found too many.
template <typename Value>
int32_t searchedRange(Value value, const ExtremaSearch& search, double t0, double t1, double* min, double* max)
{
    // An evaluation failure keeps its own code; kNullId here stands for too many extrema.
    if (search.status != 0)
        return search.status;
    if (search.tooMany)
        return kNullId;
    return rangeOver(value, t0, t1, search.points, min, max);
}

}  // namespace

int32_t findPolynomialLawExtrema(const CC5CgmPolynomialLaw& law, double t0, double t1, std::vector<double>& out)
{
    return listOf(searchPolynomial(law, t0, t1), out);
}

int32_t findCosineLawExtrema(const CC5CgmCosineLaw& law, double t0, double t1, std::vector<double>& out)
{
    return listOf(periodicExtrema(law.w, law.phi, t0, t1), out);
}

int32_t findQuotientLawExtrema(const CC5CgmQuotientLaw& law, double t0, double t1, std::vector<double>& out)
{
    return listOf(searchQuotient(law, t0, t1), out);
}

int32_t findLinearCombinationLawExtrema(const CC5CgmLinearCombinationLaw& law, double t0, double t1,
                                        std::vector<double>& out)
{
    return listOf(searchLinearCombination(law, t0, t1), out);
}

int32_t findArctanLawExtrema(const CC5CgmArctanLaw& law, double t0, double t1, std::vector<double>& out)
{
    return listOf(periodicExtrema(law.w, -law.phi, t0, t1), out);
}

int32_t findLawTreeExtrema(const CC5CgmLawTree& law, double t0, double t1, std::vector<double>& out)
{
    return listOf(searchTree(law, t0, t1), out);
}

int32_t evalPolynomialLawRange(const CC5CgmPolynomialLaw& law, double t0, double t1, double* min, double* max)
{
    double low = 0, high = 0;
    polyRange(law.coefficients.data(), law.degree, t0, t1, low, high);
    if (min)
        *min = low;
    if (max)
        *max = high;
    return 0;
}

int32_t evalCosineLawRange(const CC5CgmCosineLaw& law, double t0, double t1, double* min, double* max)
{
    const ExtremaSearch search = periodicExtrema(law.w, law.phi, t0, t1);
    // A wave with w = 0 does not come this way: its search is empty, and the values at the two
    // ends give the constant.
    if (search.tooMany)
        return wholeWaveRange(law, 1.0, min, max);
    return rangeOver(valueOf(law, evalCosineLaw), t0, t1, search.points, min, max);
}

int32_t evalQuotientLawRange(const CC5CgmQuotientLaw& law, double t0, double t1, double* min, double* max)
{
    return searchedRange(valueOf(law, evalQuotientLaw), searchQuotient(law, t0, t1), t0, t1, min, max);
}

int32_t evalLinearCombinationLawRange(const CC5CgmLinearCombinationLaw& law, double t0, double t1, double* min,
                                      double* max)
{
    // Even when the extrema come from a single term, the values are those of the whole law, so its
    // coefficient and c enter the range.
    return searchedRange(valueOf(law, evalLinearCombinationLaw), searchLinearCombination(law, t0, t1), t0, t1, min,
                         max);
}

int32_t evalArctanLawRange(const CC5CgmArctanLaw& law, double t0, double t1, double* min, double* max)
{
    const ExtremaSearch search = periodicExtrema(law.w, -law.phi, t0, t1);
    // atan is odd and increasing and the cosine stays within [-1, 1], so atan(b cos x) stays
    // within atan(|b|). With a = 2, b = 1 and c = 0 the range is [-pi / 2, pi / 2].
    if (search.tooMany)
        return wholeWaveRange(law, std::atan(std::fabs(law.b)), min, max);
    return rangeOver(valueOf(law, evalArctanLaw), t0, t1, search.points, min, max);
}

int32_t evalLawTreeRange(const CC5CgmLawTree& law, double t0, double t1, double* min, double* max)
{
    if (const auto* node = lawNode<CC5CgmPolynomialLaw>(law, kLawPolynomial))
        return evalPolynomialLawRange(*node, t0, t1, min, max);
    if (const auto* node = lawNode<CC5CgmCosineLaw>(law, kLawCosine))
        return evalCosineLawRange(*node, t0, t1, min, max);
    if (const auto* node = lawNode<CC5CgmQuotientLaw>(law, kLawQuotient))
        return evalQuotientLawRange(*node, t0, t1, min, max);
    if (const auto* node = lawNode<CC5CgmLinearCombinationLaw>(law, kLawLinearCombination))
        return evalLinearCombinationLawRange(*node, t0, t1, min, max);
    if (const auto* node = lawNode<CC5CgmArctanLaw>(law, kLawArctan))
        return evalArctanLawRange(*node, t0, t1, min, max);
    // min and max stay unwritten for a kind without a node.
    return kNullId;
}
