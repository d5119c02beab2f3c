/*
 * Decodes parameter map records and evaluates them by a form number that selects an identity,
 * linear, affine or piecewise linear rule. Evaluation and interval queries first go through
 * mapWithForm, which lets the formulas index the form's data without further checks. The
 * PointOnCurve functions follow a record's first reference to its map and query that.
 */
#include "reader/cgm/cgm_param_map_records.h"

#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"

namespace {

constexpr int16_t kIdentity = 1;
constexpr int16_t kLinear = 2;
constexpr int16_t kAffine = 3;
constexpr int16_t kPiecewise = 5;

// Serves both as the number of doubles the decoder reads and as the test for a known form: 0 makes
// mapWithForm refuse the map.
int formDataCount(int16_t form)
{
    switch (form) {
    case kIdentity:
        return 3;
    case kLinear:
    case kPiecewise:
        return 5;
    case kAffine:
        return 7;
    default:
        return 0;
    }
}

const CC5CgmParamMapForm* mapWithForm(int32_t i)
{
    const auto* map = getCgmDecodedForm<CC5CgmParamMapForm>(i);
    if (!map || formDataCount(map->form) == 0)
        return nullptr;
    // A piecewise map needs a segment to interpolate in.
    if (map->form == kPiecewise && map->a.size() < 2)
        return nullptr;
    return map;
}

// The piecewise segment of t: the first i from 1 with t <= A[i], else the last.
size_t segmentOf(const CC5CgmParamMapForm& map, double t)
{
    // Needs at least two points, which mapWithForm ensures; with none, m - 1 would wrap around.
    // For A = 0, 1, 3, t = 1 gives segment 1 and t = 2 gives 2. A t of -4 gives 1 and a t of 9
    // gives 2, so evalParamMap extends the end segments beyond the table.
    const size_t m = map.a.size();
    for (size_t i = 1; i < m; ++i)
        if (t <= map.a[i])
            return i;
    return m - 1;
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodeParamMapRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto map = std::make_unique<CC5CgmParamMapForm>();
    map->firstValue = payload.versionedCount();
    map->form = payload.int16();
    // The form has to be read first because it sets how many doubles follow. An unknown form reads
    // none here and goes on to the trailing fields.
    map->formData = payload.float64s(formDataCount(map->form));
    if (map->form == kPiecewise) {
        const int32_t m = payload.versionedCount();
        map->a = payload.float64s(m);
        map->b = payload.float64s(m);
    }
    payload.float64s(3, map->trailing.data());
    map->lastWord = payload.int32();
    return map;
}

int32_t getParamMapForm(int32_t i, int32_t* form)
{
    const auto* map = getCgmDecodedForm<CC5CgmParamMapForm>(i);
    if (!map)
        return kNullId;
    // A piecewise map through two points is a single straight segment, reported as -1. This getter
    // bypasses mapWithForm, so it also reports forms that evalParamMap refuses.
    if (form)
        *form = map->form == kPiecewise && map->a.size() == 2 ? -1 : map->form;
    return 0;
}

int32_t evalParamMap(int32_t i, double t, double* out)
{
    const CC5CgmParamMapForm* map = mapWithForm(i);
    if (!map)
        return kNullId;
    const std::vector<double>& d = map->formData;
    double value = t;
    switch (map->form) {
    case kLinear:
        // With d[0] = 0, d[1] = 2, d[3] = 10 and d[4] = 20, t = 1 gives 10 + 10 * 1 / 2 = 15. d[2]
        // takes no part.
        value = d[3] + (d[4] - d[3]) * (t - d[0]) / (d[1] - d[0]);
        break;
    case kAffine:
        // With d[5] = 2 and d[6] = 4, t = 10 gives 3.
        value = (t - d[6]) / d[5];
        break;
    case kPiecewise: {
        const size_t s = segmentOf(*map, t);
        // The 1e-30 keeps the divisor from being zero when two neighbouring points share a
        // parameter; a t equal to both then gives B[s - 1]. On ordinary spans it vanishes in
        // rounding.
        value = map->b[s - 1] + (map->b[s] - map->b[s - 1]) * (t - map->a[s - 1]) / (map->a[s] - map->a[s - 1] + 1e-30);
        break;
    }
    default:
        break;
    }
    if (out)
        *out = value;
    return 0;
}

// The interval lies in the map's image, and t matters only for a piecewise map, where it picks the
// segment. The ends are not sorted, so low exceeds high where B falls.
int32_t getParamMapInterval(int32_t i, double t, double* low, double* high)
{
    const CC5CgmParamMapForm* map = mapWithForm(i);
    if (!map)
        return kNullId;
    const std::vector<double>& d = map->formData;
    double lo = 0;
    double hi = 0;
    switch (map->form) {
    case kIdentity:
        lo = d[0];
        hi = d[1];
        break;
    case kLinear:
        lo = d[3];
        hi = d[4];
        break;
    case kAffine:
        lo = d[3];
        hi = d[4];
        break;
    default: {
        const size_t s = segmentOf(*map, t);
        lo = map->b[s - 1];
        hi = map->b[s];
        break;
    }
    }
    if (low)
        *low = lo;
    if (high)
        *high = hi;
    return 0;
}

int32_t getPointOnCurveParamMapForm(int32_t i, int32_t* form)
{
    return getParamMapForm(getCgmRecordFirstRef(i), form);
}

int32_t evalPointOnCurveParamMap(int32_t i, double t, double* out)
{
    return evalParamMap(getCgmRecordFirstRef(i), t, out) == kNullId ? kNullId : 0;
}

int32_t getPointOnCurveParamMapInterval(int32_t i, double t, double* low, double* high)
{
    return getParamMapInterval(getCgmRecordFirstRef(i), t, low, high) == kNullId ? kNullId : 0;
}

int32_t getPointOnCurveTolerance(int32_t i, double* out)
{
    const auto* map = getCgmDecodedForm<CC5CgmParamMapForm>(getCgmRecordFirstRef(i));
    // out is filled even when there is no map, so a caller gets a usable tolerance along with
    // kNullId.
    if (out)
        *out = map ? map->trailing[2] : kDefaultPointTolerance;
    return map ? 0 : kNullId;
}
