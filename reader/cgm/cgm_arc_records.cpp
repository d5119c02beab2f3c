#include "reader/cgm/cgm_arc_records.h"

#include <cmath>

#include "reader/cgm/cgm_form_output.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"

namespace {

double circleAngle(const CC5CgmCircularArcForm& arc, double t)
{
    return t / arc.radius * arc.factor;
}

double ellipseScale(const CC5CgmEllipticalArcForm& arc)
{
    return std::sqrt(arc.majorRadius * arc.majorRadius + arc.minorRadius * arc.minorRadius);
}

double ellipseAngle(const CC5CgmEllipticalArcForm& arc, double t)
{
    return t / ellipseScale(arc) * arc.factor;
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodeCircularArcRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto arc = std::make_unique<CC5CgmCircularArcForm>();
    payload.float64s(3, arc->center.data());
    payload.float64s(3, arc->xAxis.data());
    payload.float64s(3, arc->yAxis.data());
    arc->radius = payload.float64();
    arc->start = payload.float64();
    arc->end = payload.float64();
    arc->factor = payload.float64();
    return arc;
}

std::unique_ptr<CC5CgmDecodedForm> decodeEllipticalArcRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto arc = std::make_unique<CC5CgmEllipticalArcForm>();
    payload.float64s(3, arc->center.data());
    payload.float64s(3, arc->xAxis.data());
    payload.float64s(3, arc->yAxis.data());
    arc->majorRadius = payload.float64();
    arc->minorRadius = payload.float64();
    arc->start = payload.float64();
    arc->end = payload.float64();
    arc->factor = payload.float64();
    return arc;
}

int32_t getCircularArcCenter(int32_t i, double out[3])
{
    const auto* arc = getCgmDecodedForm<CC5CgmCircularArcForm>(i);
    return arc ? writeFormValues(arc->center.data(), 3, out) : kNullId;
}

int32_t getCircularArcXAxis(int32_t i, double out[3])
{
    const auto* arc = getCgmDecodedForm<CC5CgmCircularArcForm>(i);
    return arc ? writeFormValues(arc->xAxis.data(), 3, out) : kNullId;
}

int32_t getCircularArcYAxis(int32_t i, double out[3])
{
    const auto* arc = getCgmDecodedForm<CC5CgmCircularArcForm>(i);
    return arc ? writeFormValues(arc->yAxis.data(), 3, out) : kNullId;
}

int32_t getCircularArcRadius(int32_t i, double* out)
{
    const auto* arc = getCgmDecodedForm<CC5CgmCircularArcForm>(i);
    return arc ? writeFormValue(arc->radius, out) : kNullId;
}

int32_t getCircularArcStartParam(int32_t i, double* out)
{
    const auto* arc = getCgmDecodedForm<CC5CgmCircularArcForm>(i);
    return arc ? writeFormValue(circleAngle(*arc, arc->start), out) : kNullId;
}

int32_t getCircularArcEndParam(int32_t i, double* out)
{
    const auto* arc = getCgmDecodedForm<CC5CgmCircularArcForm>(i);
    return arc ? writeFormValue(circleAngle(*arc, arc->end), out) : kNullId;
}

double recordParamToCircularArcParam(int32_t i, double t)
{
    const auto* arc = getCgmDecodedForm<CC5CgmCircularArcForm>(i);
    return arc ? circleAngle(*arc, t) : kNullIdValue;
}

double circularArcParamToRecordParam(int32_t i, double angle)
{
    const auto* arc = getCgmDecodedForm<CC5CgmCircularArcForm>(i);
    return arc ? angle * arc->radius / arc->factor : kNullIdValue;
}

int32_t getEllipticalArcCenter(int32_t i, double out[3])
{
    const auto* arc = getCgmDecodedForm<CC5CgmEllipticalArcForm>(i);
    return arc ? writeFormValues(arc->center.data(), 3, out) : kNullId;
}

int32_t getEllipticalArcXAxis(int32_t i, double out[3])
{
    const auto* arc = getCgmDecodedForm<CC5CgmEllipticalArcForm>(i);
    return arc ? writeFormValues(arc->xAxis.data(), 3, out) : kNullId;
}

int32_t getEllipticalArcYAxis(int32_t i, double out[3])
{
    const auto* arc = getCgmDecodedForm<CC5CgmEllipticalArcForm>(i);
    return arc ? writeFormValues(arc->yAxis.data(), 3, out) : kNullId;
}

int32_t getEllipticalArcMajorRadius(int32_t i, double* out)
{
    const auto* arc = getCgmDecodedForm<CC5CgmEllipticalArcForm>(i);
    return arc ? writeFormValue(arc->majorRadius, out) : kNullId;
}

int32_t getEllipticalArcMinorRadius(int32_t i, double* out)
{
    const auto* arc = getCgmDecodedForm<CC5CgmEllipticalArcForm>(i);
    return arc ? writeFormValue(arc->minorRadius, out) : kNullId;
}

int32_t getEllipticalArcStartParam(int32_t i, double* out)
{
    const auto* arc = getCgmDecodedForm<CC5CgmEllipticalArcForm>(i);
    return arc ? writeFormValue(ellipseAngle(*arc, arc->start), out) : kNullId;
}

int32_t getEllipticalArcEndParam(int32_t i, double* out)
{
    const auto* arc = getCgmDecodedForm<CC5CgmEllipticalArcForm>(i);
    return arc ? writeFormValue(ellipseAngle(*arc, arc->end), out) : kNullId;
}

double recordParamToEllipticalArcParam(int32_t i, double t)
{
    const auto* arc = getCgmDecodedForm<CC5CgmEllipticalArcForm>(i);
    return arc ? ellipseAngle(*arc, t) : kNullIdValue;
}

double ellipticalArcParamToRecordParam(int32_t i, double angle)
{
    const auto* arc = getCgmDecodedForm<CC5CgmEllipticalArcForm>(i);
    return arc ? angle * ellipseScale(*arc) / arc->factor : kNullIdValue;
}
