/*
 * Turns the payloads of circular and elliptical arc records into decoded forms and answers queries
 * on them by record index. The two decoders copy the doubles in stored order and leave the arc
 * ends as stored parameters. The getters look the form up on each call and return a null id when
 * the record does not hold the asked kind of arc. Conversion between stored parameters and angles
 * happens at query time, through separate helpers for circle and ellipse.
 */
#include "reader/cgm/cgm_arc_records.h"

#include "reader/cgm/cgm_conic_angle.h"
#include "reader/cgm/cgm_form_output.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"

// Consumes thirteen doubles (104 bytes) in a fixed order: nine for the centre and the axes, then
// radius, start, end and factor. The fields carry no markers, so moving one read would shift the
// values after it.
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
    // Two radii stand here where the circular record has one, so this payload takes fourteen
    // doubles, 112 bytes.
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
    // The form keeps the raw arc length, so the conversion is done here: with radius 2 and factor
    // 1 a stored start of 3 becomes the angle 3 * 1 / 2 = 1.5.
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
    // The angle is the return value itself, so a missing arc has to be reported as a double and
    // not as the integer null id.
    return arc ? circleAngle(*arc, t) : kNullIdValue;
}

double circularArcParamToRecordParam(int32_t i, double angle)
{
    const auto* arc = getCgmDecodedForm<CC5CgmCircularArcForm>(i);
    // Undoes the conversion above: with radius 2 and factor 1 the angle 1.5 gives back 3.
    return arc ? circleRecordParam(*arc, angle) : kNullIdValue;
}

int32_t getEllipticalArcCenter(int32_t i, double out[3])
{
    const auto* arc = getCgmDecodedForm<CC5CgmEllipticalArcForm>(i);
    return arc ? writeFormValues(arc->center.data(), 3, out) : kNullId;
}

int32_t getEllipticalArcXAxis(int32_t i, double out[3])
{
    const auto* arc = getCgmDecodedForm<CC5CgmEllipticalArcForm>(i);
    // The axis is handed out as stored; a caller that builds points has to multiply in the major
    // radius.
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
    // The divisor mixes both radii: 4 and 3 give sqrt(16 + 9) = 5, so with factor 1 a stored start
    // of 10 becomes the angle 2.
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
    return arc ? ellipseRecordParam(*arc, angle) : kNullIdValue;
}
