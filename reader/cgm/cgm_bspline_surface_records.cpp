/*
 * Turns the payload of a B-spline surface record into a form ready for evaluation, then answers
 * queries on it by record index. Decoding reads both knot sequences, the poles, optional weights
 * and a tail in stream order, settles the rational flag, and only then expands the knots and lays
 * out the pole rows. Span and range queries work on the distinct knots, while evaluation works on
 * the flat knots and the row pointers. A failed lookup gives kNullId, or kNullIdValue where a
 * parameter is returned.
 */
#include "reader/cgm/cgm_bspline_surface_records.h"

#include <algorithm>
#include <cmath>

#include "reader/cgm/cgm_breakpoint_spans.h"
#include "reader/cgm/cgm_form_output.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/numerics/nurbs_surface.h"
#include "reader/util/null_id.h"

namespace {

constexpr double kUnitWeightTolerance = 1e-8;
constexpr int16_t kTailWithWords = 1;
constexpr int16_t kTailPlain = 0;

const CC5CgmBSplineSurfaceForm* surfaceAt(int32_t i)
{
    return getCgmDecodedForm<CC5CgmBSplineSurfaceForm>(i);
}

// Any kind but the two known ones returns null before the payload is touched, and the decoder
// still keeps the surface, so tail must be tested before use.
std::unique_ptr<CC5CgmBSplineSurfaceTail> readTail(CC5CgmPayload& payload, int16_t kind)
{
    if (kind != kTailPlain && kind != kTailWithWords)
        return nullptr;
    auto tail = std::make_unique<CC5CgmBSplineSurfaceTail>();
    tail->word = payload.int32();
    payload.float64s(8, tail->values.data());
    if (kind == kTailWithWords) {
        tail->firstWord = payload.int16();
        tail->firstByte = payload.byte();
        tail->secondWord = payload.int16();
        tail->secondByte = payload.byte();
    }
    return tail;
}

bool allWeightsUnit(const std::vector<double>& weights)
{
    return std::all_of(weights.begin(), weights.end(),
                       [](double w) { return std::fabs(w - 1.0) <= kUnitWeightTolerance; });
}

// Needs the final rational flag, which fixes whether a row holds three or four values per pole.
// With mu = 2 and mv = 3, pole (1, 2) is n = 5, so its coordinates come from poles[15] to
// poles[17] and its weight from weights[5]. Coordinates go in as stored, not multiplied by the
// weight.
void buildPoleRows(CC5CgmBSplineSurfaceForm& surface)
{
    const auto mu = static_cast<size_t>(surface.uKnots.poleCount());
    const auto mv = static_cast<size_t>(surface.vKnots.poleCount());
    const bool rational = surface.evaluatedRational();
    surface.poleRows.assign(mu, {});
    surface.rowPointers.clear();
    for (size_t iu = 0; iu < mu; ++iu) {
        std::vector<double>& row = surface.poleRows[iu];
        for (size_t iv = 0; iv < mv; ++iv) {
            const size_t n = iu * mv + iv;
            row.insert(row.end(), surface.poles.begin() + static_cast<std::ptrdiff_t>(3 * n),
                       surface.poles.begin() + static_cast<std::ptrdiff_t>(3 * n + 3));
            if (rational)
                row.push_back(surface.weights[n]);
        }
        // Taken only once the row is full, because growing a row can move its storage. Changing
        // poleRows later would leave these pointers stale.
        surface.rowPointers.push_back(row.data());
    }
}

// The pointer handed out belongs to the decoded form, so the caller must not free it or use it
// after the form is gone. A failed lookup sets *out to null.
int32_t writeKnotBuffer(const CC5CgmKnotSequence* knots, const double** out)
{
    if (out)
        *out = knots ? knots->flatKnots.data() : nullptr;
    return knots ? knots->flatCount : kNullId;
}

int32_t copyFlatKnots(const CC5CgmKnotSequence* knots, std::vector<double>& out)
{
    out = knots ? knots->flatKnots : std::vector<double>();
    return knots ? knots->flatCount : kNullId;
}

const CC5CgmKnotSequence* uKnotsOf(int32_t i)
{
    const auto* surface = surfaceAt(i);
    return surface ? &surface->uKnots : nullptr;
}

const CC5CgmKnotSequence* vKnotsOf(int32_t i)
{
    const auto* surface = surfaceAt(i);
    return surface ? &surface->vKnots : nullptr;
}

// Needs the expanded knots. They are never empty after a successful decode, since two distinct
// knots of multiplicity 1 or more are required. Over knots 0 to 1, a t of 1.2 becomes 1.
double clampToKnots(const CC5CgmKnotSequence& knots, double t)
{
    return std::min(std::max(t, knots.flatKnots.front()), knots.flatKnots.back());
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodeBSplineSurfaceRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto surface = std::make_unique<CC5CgmBSplineSurfaceForm>();
    // V follows U in the payload, so U must be read first; V is not attempted when U is rejected.
    if (!readKnotSequence(payload, surface->uKnots) || !readKnotSequence(payload, surface->vKnots))
        return nullptr;
    surface->rationalFlag = payload.int16();
    // Formed in 64 bits because the product of two int32 pole counts can exceed 32 bits. The 24
    // below is the size of one pole, three doubles.
    const int64_t poleCount = int64_t(surface->uKnots.poleCount()) * surface->vKnots.poleCount();
    payload.requireEntries(poleCount, 24);
    surface->poles = payload.float64s(3 * poleCount);
    if (surface->rationalFlag != 0)
        surface->weights = payload.float64s(poleCount);
    for (int16_t& w : surface->words)
        w = payload.int16();
    payload.float64s(8, surface->values.data());
    surface->tailKind = payload.int16();
    surface->tail = readTail(payload, surface->tailKind);
    // Must run before buildPoleRows, which would otherwise append the weights to the rows. The
    // weights stay in the form, so copyBSplineSurfaceWeights still returns them.
    if (surface->rationalFlag != 0 && allWeightsUnit(surface->weights))
        surface->rationalFlag = kCgmUnitWeightsFlag;
    expandKnotSequence(surface->uKnots);
    expandKnotSequence(surface->vKnots);
    buildPoleRows(*surface);
    return surface;
}

int32_t getBSplineSurfaceUSpanCount(int32_t i)
{
    const auto* knots = uKnotsOf(i);
    // Multiplicities do not matter here: distinct knots 0, 0.5 and 1 give 2 spans.
    return knots ? knots->distinctCount - 1 : kNullId;
}

int32_t getBSplineSurfaceVSpanCount(int32_t i)
{
    const auto* knots = vKnotsOf(i);
    return knots ? knots->distinctCount - 1 : kNullId;
}

int32_t getBSplineSurfaceUMin(int32_t i, double* out)
{
    const auto* knots = uKnotsOf(i);
    return knots ? writeFormValue(knots->knots.front(), out) : kNullId;
}

int32_t getBSplineSurfaceUMax(int32_t i, double* out)
{
    const auto* knots = uKnotsOf(i);
    return knots ? writeFormValue(knots->knots.back(), out) : kNullId;
}

int32_t getBSplineSurfaceVMin(int32_t i, double* out)
{
    const auto* knots = vKnotsOf(i);
    return knots ? writeFormValue(knots->knots.front(), out) : kNullId;
}

int32_t getBSplineSurfaceVMax(int32_t i, double* out)
{
    const auto* knots = vKnotsOf(i);
    return knots ? writeFormValue(knots->knots.back(), out) : kNullId;
}

int32_t getBSplineSurfaceUDegree(int32_t i)
{
    const auto* knots = uKnotsOf(i);
    return knots ? knots->degree : kNullId;
}

int32_t getBSplineSurfaceVDegree(int32_t i)
{
    const auto* knots = vKnotsOf(i);
    return knots ? knots->degree : kNullId;
}

int32_t getBSplineSurfaceUFlatKnotCount(int32_t i)
{
    const auto* knots = uKnotsOf(i);
    return knots ? knots->flatCount : kNullId;
}

int32_t getBSplineSurfaceVFlatKnotCount(int32_t i)
{
    const auto* knots = vKnotsOf(i);
    return knots ? knots->flatCount : kNullId;
}

int32_t getBSplineSurfaceUFlatKnots(int32_t i, const double** out)
{
    return writeKnotBuffer(uKnotsOf(i), out);
}

int32_t getBSplineSurfaceVFlatKnots(int32_t i, const double** out)
{
    return writeKnotBuffer(vKnotsOf(i), out);
}

int32_t copyBSplineSurfaceUFlatKnots(int32_t i, std::vector<double>& out)
{
    return copyFlatKnots(uKnotsOf(i), out);
}

int32_t copyBSplineSurfaceVFlatKnots(int32_t i, std::vector<double>& out)
{
    return copyFlatKnots(vKnotsOf(i), out);
}

int32_t copyBSplineSurfacePoles(int32_t i, std::vector<double>& out)
{
    const auto* surface = surfaceAt(i);
    out = surface ? surface->poles : std::vector<double>();
    return surface ? static_cast<int32_t>(surface->poles.size() / 3) : kNullId;
}

int32_t isBSplineSurfaceRational(int32_t i)
{
    const auto* surface = surfaceAt(i);
    // Unit weights still answer non-zero, 100, although evaluation then takes the polynomial path.
    return surface ? surface->rationalFlag : kNullId;
}

int32_t copyBSplineSurfaceWeights(int32_t i, std::vector<double>& out)
{
    const auto* surface = surfaceAt(i);
    out = surface ? surface->weights : std::vector<double>();
    return surface ? static_cast<int32_t>(surface->weights.size()) : kNullId;
}

int32_t findBSplineSurfaceSpanU(int32_t i, double u, double* offset)
{
    const auto* knots = uKnotsOf(i);
    return knots ? findBreakpointSpan(knots->knots, u, offset) : kNullId;
}

int32_t findBSplineSurfaceSpanV(int32_t i, double v, double* offset)
{
    const auto* knots = vKnotsOf(i);
    return knots ? findBreakpointSpan(knots->knots, v, offset) : kNullId;
}

double spanToBSplineSurfaceParamU(int32_t i, double offset, int32_t span)
{
    const auto* knots = uKnotsOf(i);
    return knots ? breakpointSpanToParam(knots->knots, offset, span) : kNullIdValue;
}

double spanToBSplineSurfaceParamV(int32_t i, double offset, int32_t span)
{
    const auto* knots = vKnotsOf(i);
    return knots ? breakpointSpanToParam(knots->knots, offset, span) : kNullIdValue;
}

int32_t mapBSplineSurfaceSpanIndexU(int32_t i, int32_t span)
{
    const auto* knots = uKnotsOf(i);
    // The span is not range-checked: a stored offset of 10 and span 2 give 12.
    return knots ? knots->spanNumberOffset + span : kNullId;
}

int32_t mapBSplineSurfaceSpanIndexV(int32_t i, int32_t span)
{
    const auto* knots = vKnotsOf(i);
    return knots ? knots->spanNumberOffset + span : kNullId;
}

// Results go to local buffers and are copied out only after the evaluator succeeds, so a failure
// leaves the caller's arrays untouched.
int32_t evalBSplineSurfaceDerivs(int32_t i, double u, double v, double P[3], double Du[3], double Dv[3],
                                 double Duu[3], double Duv[3], double Dvv[3])
{
    const auto* surface = surfaceAt(i);
    if (!surface)
        return kNullId;
    const CC5CgmKnotSequence& uk = surface->uKnots;
    const CC5CgmKnotSequence& vk = surface->vKnots;
    const double cu = clampToKnots(uk, u);
    const double cv = clampToKnots(vk, v);
    double point[3];
    double first[6];   // Su, Sv
    double second[9];  // Suu, Suv, Svv
    // Asking for one partial derivative brings in all of its order, as they share one buffer; an
    // order nobody wants is passed as null.
    double* d1 = (Du || Dv) ? first : nullptr;
    double* d2 = (Duu || Duv || Dvv) ? second : nullptr;
    const double* const* rows = surface->rowPointers.data();
    const int32_t status =
        surface->evaluatedRational()
            ? rationalSurfaceDerivs(rows, uk.flatCount, uk.flatKnots.data(), uk.order(), vk.flatCount,
                                    vk.flatKnots.data(), vk.order(), cu, cv, point, d1, d2)
            : surfaceDerivs(rows, uk.flatCount, uk.flatKnots.data(), uk.order(), vk.flatCount, vk.flatKnots.data(),
                            vk.order(), cu, cv, point, d1, d2);
    if (status != 0)
        return kNullId;
    writeFormValues(point, 3, P);
    if (d1) {
        writeFormValues(first, 3, Du);
        writeFormValues(first + 3, 3, Dv);
    }
    if (d2) {
        writeFormValues(second, 3, Duu);
        writeFormValues(second + 3, 3, Duv);
        writeFormValues(second + 6, 3, Dvv);
    }
    return 0;
}
