/*
 * Answers surface queries by building the support surface, asking it, and dropping it again.
 * Before building, createSupportSurface checks that the chain of references ends, since a
 * procedural support builds its own support in turn. The base class forwards everything; the
 * procedural offset and linear transform classes override evaluation and limits, because their
 * geometry differs from the support's. Missing values are tested before any parameter conversion,
 * so that the marker is not converted as if it were a number.
 */
#include "reader/entities/c5_geom_procedural_surfaces.h"

#include "reader/cgm/cgm_linear_transform_surface_records.h"
#include "reader/cgm/cgm_offset_surface_records.h"
#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_evaluation.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/entities/c5_export_entity.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/entities/c5_walk_support.h"

namespace {

// The types that supportChainEnds walks through. A forwarding type left out of this list would end
// the walk early and hide a cycle behind it.
bool isForwardingType(int32_t type)
{
    switch (type) {
    case 212:
    case 214:
    case 215:
    case 241:
    case 242:
    case 244:
    case 246:
    case 247:
    case 251:
        return true;
    default:
        return false;
    }
}

// A chain of supports that are themselves procedural ends within the record
// layer's evaluation depth; one that comes back to its start does not.
bool supportChainEnds(int32_t record)
{
    // Follows at most the bound plus one references: with a bound of 2, three steps. A record that
    // refers to itself stays on a forwarding type at every step, falls out of the loop and gives
    // false. Without this limit, a query on such a record would recurse through ever new supports.
    for (int depth = 0; depth <= kMaxCgmEvaluationDepth; ++depth) {
        record = getCgmRecordFirstRef(record);
        if (record == kNullId || !isForwardingType(getCgmRecordType(record)))
            return true;
    }
    return false;
}

// The support lives only for this call, so a query must return a plain value and nothing that
// points into the support.
template <class Query>
double forwardValue(CC5GeomProceduralSurface& surface, Query query)
{
    const auto support = surface.createSupportSurface();
    return support ? query(*support) : kGeomMissingValue;
}

// Also serves evalPoint, where 0 without a support reads as failure, just as it reads as no spans
// or not closed for the other queries.
template <class Query>
int forwardCount(CC5GeomProceduralSurface& surface, Query query)
{
    const auto support = surface.createSupportSurface();
    return support ? query(*support) : 0;
}

}  // namespace

// --- Forwarding base ---------------------------------------------------------

std::unique_ptr<CC5GeomSurface> CC5GeomProceduralSurface::createSupportSurface()
{
    if (!supportChainEnds(getId()))
        return nullptr;
    CC5GeomFactory factory;
    // The type is asked for through this record's reference instead of being read from the support
    // record with getCgmRecordType.
    return factory.createSurface(getFirstRefSurfaceType(getId()), getCgmRecordFirstRef(getId()), getParent());
}

int CC5GeomProceduralSurface::exportSupportSurface()
{
    const auto support = createSupportSurface();
    return support ? support->exportEntity() : 0;
}

// Without a hook there is nothing to export, which counts as success. Any begin status other than
// 1 is returned as it is and endExport is not called, so the end runs only after a successful
// begin.
int CC5GeomProceduralSurface::exportThroughSupport()
{
    CC5ExportEntity* hook = getExportEntity();
    if (!hook)
        return 1;
    const int begun = beginHookExport(hook);
    if (begun != 1)
        return begun;
    const int exported = exportSupportSurface();
    // Runs whatever the support's export returned, to pair with the begin above; that result is
    // still what the caller gets.
    hook->endExport();
    return exported;
}

// The call on the support is virtual, so a support that is itself procedural forwards again until
// a class with its own mapping answers.
double CC5GeomProceduralSurface::mapU(double u, int order)
{
    return forwardValue(*this, [&](CC5GeomSurface& s) { return s.mapU(u, order); });
}

double CC5GeomProceduralSurface::unmapU(double u, int order)
{
    return forwardValue(*this, [&](CC5GeomSurface& s) { return s.unmapU(u, order); });
}

double CC5GeomProceduralSurface::mapV(double v, int order)
{
    return forwardValue(*this, [&](CC5GeomSurface& s) { return s.mapV(v, order); });
}

double CC5GeomProceduralSurface::unmapV(double v, int order)
{
    return forwardValue(*this, [&](CC5GeomSurface& s) { return s.unmapV(v, order); });
}

int CC5GeomProceduralSurface::evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3],
                                        double Duv[3], double Dvv[3])
{
    // The support's status is passed on unchanged, so a failure code other than 0 survives the
    // whole chain.
    return forwardCount(*this, [&](CC5GeomSurface& s) { return s.evalPoint(u, v, P, Du, Dv, Duu, Duv, Dvv); });
}

int CC5GeomProceduralSurface::getUSpanCount()
{
    return forwardCount(*this, [](CC5GeomSurface& s) { return s.getUSpanCount(); });
}

int CC5GeomProceduralSurface::getVSpanCount()
{
    return forwardCount(*this, [](CC5GeomSurface& s) { return s.getVSpanCount(); });
}

double CC5GeomProceduralSurface::getUMin()
{
    return forwardValue(*this, [](CC5GeomSurface& s) { return s.getUMin(); });
}

double CC5GeomProceduralSurface::getUMax()
{
    return forwardValue(*this, [](CC5GeomSurface& s) { return s.getUMax(); });
}

double CC5GeomProceduralSurface::getVMin()
{
    return forwardValue(*this, [](CC5GeomSurface& s) { return s.getVMin(); });
}

double CC5GeomProceduralSurface::getVMax()
{
    return forwardValue(*this, [](CC5GeomSurface& s) { return s.getVMax(); });
}

int CC5GeomProceduralSurface::isClosedU()
{
    return forwardCount(*this, [](CC5GeomSurface& s) { return s.isClosedU(); });
}

int CC5GeomProceduralSurface::isClosedV()
{
    return forwardCount(*this, [](CC5GeomSurface& s) { return s.isClosedV(); });
}

int CC5GeomProceduralSurface::isParamScaled()
{
    return forwardCount(*this, [](CC5GeomSurface& s) { return s.isParamScaled(); });
}

// --- Procedural offset -------------------------------------------------------

CC5GeomProceduralOffsetSurface::CC5GeomProceduralOffsetSurface(int32_t record, CC5Entity* parent)
    : CC5GeomProceduralSurface(record, parent)
{
    createExportEntity();
}

int CC5GeomProceduralOffsetSurface::getType() const
{
    return kCgmTypeProceduralOffsetSurface;
}

// Lets evalOffsetOfSupport do the construction and supplies the support's evaluation as a
// callback. One support object serves all the callback's calls.
int CC5GeomProceduralOffsetSurface::evalPoint(double u, double v, double P[3], double Du[3], double Dv[3],
                                              double Duu[3], double Duv[3], double Dvv[3])
{
    const auto support = createSupportSurface();
    const double d = getOffsetDistance();
    if (!support || isGeomMissingValue(d))
        return 0;
    // These are this class's overrides: the record's stored ranges in the support's parameters,
    // not the support's own limits.
    const double u0 = getUMin(), u1 = getUMax(), v0 = getVMin(), v1 = getVMax();
    int failure = 0;
    // Adapts status conventions: the support reports success as 1, while the callback must return
    // 0 for success and kNullId for failure. The support's first failing status is kept aside
    // because kNullId would lose it.
    const auto evaluate = [&](double su, double sv, double* p, double* du, double* dv, double* duu, double* duv,
                              double* dvv) {
        const int status = support->evalPoint(su, sv, p, du, dv, duu, duv, dvv);
        if (status != 1 && failure == 0)
            failure = status;
        return status == 1 ? 0 : kNullId;
    };
    if (evalOffsetOfSupport(evaluate, d, u0, u1, v0, v1, u, v, P, Du, Dv, Duu, Duv, Dvv) == 0)
        return 1;
    // If the support failed with -3, say, -3 is returned. If each support evaluation succeeded but
    // the offset could not be formed, failure is still 0.
    return failure;
}

int CC5GeomProceduralOffsetSurface::getUSpanCount()
{
    // The offset counts as one span in each direction, even where the forwarded query would report
    // several.
    return 1;
}

int CC5GeomProceduralOffsetSurface::getVSpanCount()
{
    return 1;
}

// The stored ranges are in the support record's parameters.
double CC5GeomProceduralOffsetSurface::getUMin()
{
    // The missing value must be returned before unmapU, which could turn it into a number that
    // isGeomMissingValue no longer recognises.
    const double stored = geomRecordValue(getProceduralOffsetSurfaceUMin, getId());
    return isGeomMissingValue(stored) ? stored : CC5GeomProceduralSurface::unmapU(stored, 0);
}

double CC5GeomProceduralOffsetSurface::getUMax()
{
    const double stored = geomRecordValue(getProceduralOffsetSurfaceUMax, getId());
    return isGeomMissingValue(stored) ? stored : CC5GeomProceduralSurface::unmapU(stored, 0);
}

double CC5GeomProceduralOffsetSurface::getVMin()
{
    const double stored = geomRecordValue(getProceduralOffsetSurfaceVMin, getId());
    return isGeomMissingValue(stored) ? stored : CC5GeomProceduralSurface::unmapV(stored, 0);
}

double CC5GeomProceduralOffsetSurface::getVMax()
{
    const double stored = geomRecordValue(getProceduralOffsetSurfaceVMax, getId());
    return isGeomMissingValue(stored) ? stored : CC5GeomProceduralSurface::unmapV(stored, 0);
}

double CC5GeomProceduralOffsetSurface::getOffsetDistance()
{
    return geomRecordValue(getProceduralOffsetSurfaceDistance, getId());
}

// --- Linear transform --------------------------------------------------------

CC5GeomLinearTransformSurface::CC5GeomLinearTransformSurface(int32_t record, CC5Entity* parent)
    : CC5GeomProceduralSurface(record, parent)
{
    createExportEntity();
}

int CC5GeomLinearTransformSurface::getType() const
{
    return kCgmTypeLinearTransformSurface;
}

int CC5GeomLinearTransformSurface::evalPoint(double u, double v, double P[3], double Du[3], double Dv[3],
                                             double Duu[3], double Duv[3], double Dvv[3])
{
    const auto support = createSupportSurface();
    if (!support)
        return 0;
    // The support writes into this scratch space, so the caller's arrays receive only transformed
    // values.
    double local[6][3];
    double* outputs[6] = {P, Du, Dv, Duu, Duv, Dvv};
    double* wanted[6];
    // Only what the caller wants is requested: with just P and Du given, wanted holds local[0],
    // local[1] and four nulls.
    for (int k = 0; k < 6; ++k)
        wanted[k] = outputs[k] ? local[k] : nullptr;
    const int status = support->evalPoint(u, v, wanted[0], wanted[1], wanted[2], wanted[3], wanted[4], wanted[5]);
    if (status != 1)
        return status;
    for (int k = 0; k < 6; ++k) {
        if (!outputs[k])
            continue;
        // Index 0 is the point, 1 and 2 are first derivatives, 3 to 5 second ones. They need
        // separate functions because an affine map's translation moves points but drops out of
        // derivatives.
        const int32_t mapped = k == 0   ? transformLinearTransformSurfacePoint(getId(), local[k], outputs[k])
                               : k <= 2 ? transformLinearTransformSurfaceFirstDeriv(getId(), local[k], outputs[k])
                                        : transformLinearTransformSurfaceSecondDeriv(getId(), local[k], outputs[k]);
        // Outputs handled before the failing one are already written, so the arrays mean nothing
        // when 0 is returned.
        if (mapped != 0)
            return 0;
    }
    return 1;
}

namespace {

using LimitGetter = int32_t (*)(int32_t, int32_t*, double*);

// Turns a limit given as span and local value into the support's own parameter in two steps: first
// the stored parameter, then unmapping. The same support object does both, and inU selects the
// direction for both.
double limitOnSupport(CC5GeomLinearTransformSurface& surface, LimitGetter getter, bool inU)
{
    int32_t span = 0;
    double local = 0;
    if (getter(surface.getId(), &span, &local) != 0)
        return kGeomMissingValue;
    const auto support = surface.createSupportSurface();
    if (!support)
        return kGeomMissingValue;
    const double stored = inU ? support->spanToSurfaceParamU(local, span) : support->spanToSurfaceParamV(local, span);
    if (isGeomMissingValue(stored))
        return kGeomMissingValue;
    return inU ? support->unmapU(stored, 0) : support->unmapV(stored, 0);
}

}  // namespace

// Only evaluation and limits are specific to this class; parameter maps, span counts and closure
// come from the base and are therefore the support's.
double CC5GeomLinearTransformSurface::getUMin()
{
    return limitOnSupport(*this, getLinearTransformSurfaceUMinLimit, true);
}

double CC5GeomLinearTransformSurface::getUMax()
{
    return limitOnSupport(*this, getLinearTransformSurfaceUMaxLimit, true);
}

double CC5GeomLinearTransformSurface::getVMin()
{
    return limitOnSupport(*this, getLinearTransformSurfaceVMinLimit, false);
}

double CC5GeomLinearTransformSurface::getVMax()
{
    return limitOnSupport(*this, getLinearTransformSurfaceVMaxLimit, false);
}
