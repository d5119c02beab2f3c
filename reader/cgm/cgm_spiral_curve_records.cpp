/*
 * Decodes linear spiral records and evaluates them, drawing on three records for each spiral. The
 * form holds the frame and the stored parameter range, while the radii and the angles come from
 * two referenced value triples. spiralData gathers these parts after a validity check, and the
 * getters, parameter maps and evaluator start from it. Failure is reported as kNullId, except in
 * the two parameter maps, which return a quiet NaN.
 */
#include "reader/cgm/cgm_spiral_curve_records.h"

#include <cmath>
#include <limits>

#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_value_records.h"
#include "reader/numerics/vector_helpers.h"
#include "reader/util/null_id.h"

namespace {

constexpr int32_t kRadiusRef = 0;
// Zero-based, so this is the third reference, which is why isSpiralCurveValid asks for at least
// three.
constexpr int32_t kAngleRef = 2;

// What the evaluator and the parameter maps need of a valid spiral.
struct SpiralData {
    const CC5CgmSpiralCurveForm* form = nullptr;
    double r0 = 0, r1 = 0;
    double a0 = 0, a1 = 0;
};

// On false, data may be partly filled, since the form and radii are set before the angles are
// read; callers must not use it then.
bool spiralData(int32_t i, SpiralData& data)
{
    if (isSpiralCurveValid(i) != 1)
        return false;
    data.form = getCgmDecodedForm<CC5CgmSpiralCurveForm>(i);
    return data.form && getValueTripleStartEnd(getCgmRecordRef(i, kRadiusRef), &data.r0, &data.r1) == 0 &&
           getValueTripleStartEnd(getCgmRecordRef(i, kAngleRef), &data.a0, &data.a1) == 0;
}

// Needs the full spiral data even though the axis lies in the form: a spiral whose radii or angles
// cannot be read yields no frame either. The origin is fetched this way too.
int32_t copyAxis(int32_t i, const std::array<double, 3> CC5CgmSpiralCurveForm::*axis, double out[3])
{
    SpiralData data;
    if (!spiralData(i, data))
        return kNullId;
    if (out)
        for (size_t k = 0; k < 3; ++k)
            out[k] = (data.form->*axis)[k];
    return 0;
}

int32_t copyValue(int32_t i, double SpiralData::*value, double* out)
{
    SpiralData data;
    if (!spiralData(i, data))
        return kNullId;
    if (out)
        *out = data.*value;
    return 0;
}

void combine(double x, const std::array<double, 3>& X, double y, const double Y[3], double out[3])
{
    for (size_t k = 0; k < 3; ++k)
        out[k] = x * X[k] + y * Y[k];
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodeSpiralCurveRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmSpiralCurveForm>();
    // Reads follow the record layout, in which the Z axis comes before the X axis.
    form->first = payload.int32();
    payload.float64s(3, form->origin.data());
    payload.float64s(3, form->zAxis.data());
    payload.float64s(3, form->xAxis.data());
    payload.float64s(4, form->values.data());
    form->second = payload.int32();
    form->start = payload.float64();
    form->end = payload.float64();
    return form;
}

int32_t isSpiralCurveValid(int32_t i)
{
    // The count is tested first, so the references are fetched only when the record has them. The
    // decoded form is not checked here; spiralData does that.
    return getCgmRecordRefCount(i) >= 3 && getCgmRecordType(getCgmRecordRef(i, kRadiusRef)) == kCgmTypeValueTriple &&
                   getCgmRecordType(getCgmRecordRef(i, kAngleRef)) == kCgmTypeValueTriple
               ? 1
               : 0;
}

int32_t getSpiralCurveOrigin(int32_t i, double out[3])
{
    return copyAxis(i, &CC5CgmSpiralCurveForm::origin, out);
}

int32_t getSpiralCurveXAxis(int32_t i, double out[3])
{
    return copyAxis(i, &CC5CgmSpiralCurveForm::xAxis, out);
}

int32_t getSpiralCurveZAxis(int32_t i, double out[3])
{
    return copyAxis(i, &CC5CgmSpiralCurveForm::zAxis, out);
}

int32_t getSpiralCurveStartParam(int32_t i, double* out)
{
    return copyValue(i, &SpiralData::a0, out);
}

int32_t getSpiralCurveEndParam(int32_t i, double* out)
{
    return copyValue(i, &SpiralData::a1, out);
}

int32_t getSpiralCurveStartRadius(int32_t i, double* out)
{
    return copyValue(i, &SpiralData::r0, out);
}

int32_t getSpiralCurveEndRadius(int32_t i, double* out)
{
    return copyValue(i, &SpiralData::r1, out);
}

double recordParamToSpiralCurveParam(int32_t i, double t, int32_t flag)
{
    SpiralData data;
    if (!spiralData(i, data))
        return std::numeric_limits<double>::quiet_NaN();
    const double t0 = data.form->start, t1 = data.form->end;
    // With angles 1 to 3 and stored range 10 to 20, t = 15 gives 1 + 2 * 5 / 10 = 2.
    if (flag == 0)
        return data.a0 + (data.a1 - data.a0) * (t - t0) / (t1 - t0);
    // A length has no start to subtract: in the same example a stored length of 5 becomes 2 * 5 /
    // 10 = 1.
    return (data.a1 - data.a0) * t / (t1 - t0);
}

double spiralCurveParamToRecordParam(int32_t i, double angle, int32_t flag)
{
    SpiralData data;
    if (!spiralData(i, data))
        return std::numeric_limits<double>::quiet_NaN();
    const double t0 = data.form->start, t1 = data.form->end;
    // Undoes the forward map: with the numbers used there, angle 2 returns 10 + 10 * (2 - 1) / 2 =
    // 15, and a length of 1 returns 5.
    if (flag == 0)
        return t0 + (t1 - t0) * (angle - data.a0) / (data.a1 - data.a0);
    return (t1 - t0) * angle / (data.a1 - data.a0);
}

int32_t evalLinearSpiral(int32_t i, double angle, double P[3], double D1[3], double D2[3])
{
    SpiralData data;
    // Equal angles are refused because their difference divides the radius slope below.
    if (!spiralData(i, data) || data.a1 == data.a0)
        return kNullId;
    const CC5CgmSpiralCurveForm& form = *data.form;
    double Y[3];
    // Y is not normalized, so r is a true distance from the origin only if the stored Z and X are
    // perpendicular unit vectors.
    crossProduct(form.zAxis.data(), form.xAxis.data(), Y);
    const double k = (data.r1 - data.r0) / (data.a1 - data.a0);
    // Radii 1 to 3 over angles 0 to 4 give k = 0.5, so angle 2 has r = 2. The angle is not clamped
    // to its range, and the radius continues linearly outside it.
    const double r = data.r0 + k * (angle - data.a0);
    // The angle is in radians and measured from the X axis, not from the start angle.
    const double c = std::cos(angle), s = std::sin(angle);
    if (P) {
        combine(r * c, form.xAxis, r * s, Y, P);
        for (size_t m = 0; m < 3; ++m)
            P[m] += form.origin[m];
    }
    if (D1)
        combine(k * c - r * s, form.xAxis, k * s + r * c, Y, D1);
    if (D2)
        combine(-(r * c + 2 * k * s), form.xAxis, 2 * k * c - r * s, Y, D2);
    return 0;
}
