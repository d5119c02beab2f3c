/*
 * Follows reference chains from points and edges to the curves beneath them, passing over the
 * parameter maps in between. skipParamMaps does the walking; the basis curve lookups start it one
 * reference further on, and the edge parameter lookups use it to recognise which of a point's
 * curves is the one asked for.
 */
#include "reader/cgm/cgm_reference_chains.h"

#include "reader/cgm/cgm_point_records.h"
#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"

namespace {

// Finds the point at the given reference of the edge and returns its span on the curve. The curve
// must be given as the record behind any maps, because it is compared with the end of the walk.
int32_t edgeParam(int32_t edge, int32_t pointRef, int32_t curve, double* out)
{
    const int32_t point = getCgmRecordRef(edge, pointRef);
    const auto* form = getCgmDecodedForm<CC5CgmPointOnCurveForm>(point);
    if (!form)
        return kNullId;
    // Entry j of parameters and spans belongs to reference j of the point. If reference 0 leads
    // through a map to record 40 and reference 1 is record 52, asking for curve 52 takes entry 1.
    for (int32_t j = 0; j < form->count; ++j) {
        const int32_t ref = getCgmRecordRef(point, j);
        if (ref == kNullId || skipParamMaps(ref) != curve)
            continue;
        if (out)
            *out = form->parameters[static_cast<size_t>(j)];
        return form->spans[static_cast<size_t>(j)];
    }
    return kNullId;
}

}  // namespace

bool isCgmParamMapType(int32_t type)
{
    return type >= 191 && type <= 193;
}

int32_t isNestedParamMap(int32_t i)
{
    return isCgmParamMapType(getCgmRecordType(i)) && isCgmParamMapType(getCgmRecordType(getCgmRecordFirstRef(i)))
               ? 1
               : 0;
}

int32_t skipParamMaps(int32_t i)
{
    // A chain longer than the table has come back to a record it passed.
    for (int32_t steps = 0; steps <= getCgmRecordCount(); ++steps) {
        // An index outside the table has no map type either, so it is returned unchanged.
        if (!isCgmParamMapType(getCgmRecordType(i)))
            return i;
        i = getCgmRecordFirstRef(i);
        if (i == kNullId)
            return kNullId;
    }
    return kNullId;
}

int32_t getBasisCurveRecord(int32_t i)
{
    const int32_t first = getCgmRecordFirstRef(i);
    return first == kNullId ? kNullId : skipParamMaps(first);
}

int32_t getBasisCurveType(int32_t i)
{
    const int32_t type = getCgmRecordType(getBasisCurveRecord(i));
    // A walk that ends on something other than a curve, such as a surface, gives kNullId here,
    // while getBasisCurveRecord still returns that record.
    return isCgmCurveType(type) ? type : kNullId;
}

int32_t getNestedPointRecord(int32_t i)
{
    return getCgmRecordFirstRef(getCgmRecordFirstRef(i));
}

int32_t getNestedPointType(int32_t i)
{
    switch (getCgmRecordType(getNestedPointRecord(i))) {
    case kCgmTypePoint:
        return 10;
    case kCgmTypePointOnSurface:
        return 12;
    case kCgmTypePointOnCurve:
        return 11;
    default:
        return kNullId;
    }
}

int32_t getEdgeStartVertex(int32_t edge, int32_t* out)
{
    if (out)
        *out = getCgmRecordRef(edge, 1);
    // The result is 0 even for a missing vertex; that shows only as kNullId in out.
    return 0;
}

int32_t getEdgeEndVertex(int32_t edge, int32_t* out)
{
    if (out)
        *out = getCgmRecordRef(edge, 2);
    return 0;
}

int32_t getEdgeStartParam(int32_t edge, int32_t curve, double* out)
{
    return edgeParam(edge, 3, curve, out);
}

int32_t getEdgeEndParam(int32_t edge, int32_t curve, double* out)
{
    return edgeParam(edge, 4, curve, out);
}
