/*
 * Forwards evaluation and range queries from a dependent surface to the surface it refers to
 * first. getSupportSurfaceRecord resolves the index, and the other functions pass its result
 * straight to the record evaluation entry points. They do not test for kNullId themselves, so the
 * entry point determines what a caller gets when there is no support.
 */
#include "reader/cgm/cgm_support_surface.h"

#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_evaluation.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"

int32_t getSupportSurfaceRecord(int32_t i)
{
    const CC5CgmRecord* record = getCgmRecord(i);
    // The record pointer must be tested before its decoded member is read.
    if (!record || !record->decoded || getFirstRefSurfaceType(i) == kNullId)
        return kNullId;
    return getCgmRecordFirstRef(i);
}

int32_t evalSupportSurfaceDerivs(int32_t i, double u, double v, double P[3], double Du[3], double Dv[3],
                                 double Duu[3], double Duv[3], double Dvv[3])
{
    return evalCgmSurfaceRecord(getSupportSurfaceRecord(i), u, v, P, Du, Dv, Duu, Duv, Dvv);
}

int32_t getSupportSurfaceUMin(int32_t i, double* out)
{
    return getCgmSurfaceRecordUMin(getSupportSurfaceRecord(i), out);
}

int32_t getSupportSurfaceUMax(int32_t i, double* out)
{
    return getCgmSurfaceRecordUMax(getSupportSurfaceRecord(i), out);
}

int32_t getSupportSurfaceVMin(int32_t i, double* out)
{
    return getCgmSurfaceRecordVMin(getSupportSurfaceRecord(i), out);
}

int32_t getSupportSurfaceVMax(int32_t i, double* out)
{
    return getCgmSurfaceRecordVMax(getSupportSurfaceRecord(i), out);
}
