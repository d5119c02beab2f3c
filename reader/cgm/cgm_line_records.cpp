/*
 * Decodes straight lines in space and in the plane, and gives out their origin, direction and
 * parameter range. The decoders fill a form from the payload in stored order; the getters look
 * that form up by the index i and copy from it. Direction and scale stay separate in the form and
 * are multiplied when the direction is asked for.
 */
#include "reader/cgm/cgm_line_records.h"

#include "reader/cgm/cgm_form_output.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"

std::unique_ptr<CC5CgmDecodedForm> decodeLineRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto line = std::make_unique<CC5CgmLineForm>();
    payload.float64s(3, line->origin.data());
    payload.float64s(3, line->direction.data());
    // The scale comes before the two parameters here, but after them in a linear edge.
    line->scale = payload.float64();
    line->start = payload.float64();
    line->end = payload.float64();
    return line;
}

std::unique_ptr<CC5CgmDecodedForm> decodeLinearEdgeRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto line = std::make_unique<CC5CgmLinearEdgeForm>();
    payload.float64s(2, line->origin.data());
    // These words lie between origin and direction, so they must be read for the direction to
    // start at the right place.
    for (int32_t& w : line->words)
        w = payload.int32();
    payload.float64s(2, line->direction.data());
    line->start = payload.float64();
    line->end = payload.float64();
    line->scale = payload.float64();
    return line;
}

int32_t getLineOrigin(int32_t i, double out[3])
{
    // When the lookup gives null, out stays untouched.
    const auto* line = getCgmDecodedForm<CC5CgmLineForm>(i);
    return line ? writeFormValues(line->origin.data(), 3, out) : kNullId;
}

int32_t getLineDirection(int32_t i, double out[3])
{
    const auto* line = getCgmDecodedForm<CC5CgmLineForm>(i);
    if (!line)
        return kNullId;
    // Callers get the scaled vector: a scale of 2 and a direction of (0, 0, 1) give (0, 0, 2).
    const double scaled[3] = {line->scale * line->direction[0], line->scale * line->direction[1],
                              line->scale * line->direction[2]};
    return writeFormValues(scaled, 3, out);
}

int32_t getLineStartParam(int32_t i, double* out)
{
    const auto* line = getCgmDecodedForm<CC5CgmLineForm>(i);
    // The parameter is given as stored; the scale is already in the direction and must not be
    // applied again.
    return line ? writeFormValue(line->start, out) : kNullId;
}

int32_t getLineEndParam(int32_t i, double* out)
{
    const auto* line = getCgmDecodedForm<CC5CgmLineForm>(i);
    return line ? writeFormValue(line->end, out) : kNullId;
}

int32_t getLinearEdgeOrigin(int32_t i, double out[2])
{
    const auto* line = getCgmDecodedForm<CC5CgmLinearEdgeForm>(i);
    return line ? writeFormValues(line->origin.data(), 2, out) : kNullId;
}

int32_t getLinearEdgeDirection(int32_t i, double out[2])
{
    const auto* line = getCgmDecodedForm<CC5CgmLinearEdgeForm>(i);
    if (!line)
        return kNullId;
    // Scaled as for the line in space, with two coordinates.
    const double scaled[2] = {line->scale * line->direction[0], line->scale * line->direction[1]};
    return writeFormValues(scaled, 2, out);
}

int32_t getLinearEdgeStartParam(int32_t i, double* out)
{
    const auto* line = getCgmDecodedForm<CC5CgmLinearEdgeForm>(i);
    return line ? writeFormValue(line->start, out) : kNullId;
}

int32_t getLinearEdgeEndParam(int32_t i, double* out)
{
    const auto* line = getCgmDecodedForm<CC5CgmLinearEdgeForm>(i);
    return line ? writeFormValue(line->end, out) : kNullId;
}
