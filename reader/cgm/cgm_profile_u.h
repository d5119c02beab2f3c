#pragma once

#include <cstddef>
#include <cstdint>

#include "reader/cgm/cgm_form_output.h"
#include "reader/util/null_id.h"

// Extrusions and revolutions carry u along their profile curve alike: a u scale
// and offset between the surface's u and the profile's stored parameter, and
// two u limits (span number, local parameter) that a negative scale exchanges.
// Form is a decoded form with uScale, uOffset, limitLocals and limitSpans; a
// null form is a record of another type.

// 1 when the u scale is negative, else 0; kNullId without a form.
template <class Form>
int32_t profileUReversed(const Form* form)
{
    return form ? form->uScale < 0 : kNullId;
}

// The lower (upper false) or upper u limit: its span number returned, its
// local parameter written. Limit 0 is the lower one unless the u scale is negative.
template <class Form>
int32_t writeProfileULimit(const Form* form, bool upper, double* local)
{
    if (!form)
        return kNullId;
    const size_t k = (upper != (form->uScale < 0)) ? 1 : 0;
    writeFormValue(form->limitLocals[k], local);
    return form->limitSpans[k];
}

// Surface u to the profile's stored parameter; a non-zero withoutOffset leaves
// the offset out.
template <class Form>
double sweptSurfaceUToRecordU(const Form* form, double u, int32_t withoutOffset)
{
    if (!form)
        return kNullIdValue;
    return withoutOffset ? u / form->uScale : u / form->uScale + form->uOffset;
}

// The profile's stored parameter to surface u.
template <class Form>
double recordUToSweptSurfaceU(const Form* form, double u, int32_t withoutOffset)
{
    if (!form)
        return kNullIdValue;
    return (withoutOffset ? u : u - form->uOffset) * form->uScale;
}
