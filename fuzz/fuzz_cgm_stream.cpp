// Feeds arbitrary bytes to the geometric record table as a "CGMGeom" stream:
// the records, their links and their decoding, then every accessor over every
// record. Nothing may read outside the bytes, allocate beyond them, or hang.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "reader/cgm/c5_prepare_cgmgeom.h"
#include "reader/cgm/cgm_axis_system_records.h"
#include "reader/cgm/cgm_mesh_records.h"
#include "reader/cgm/cgm_param_map_records.h"
#include "reader/cgm/cgm_point_records.h"
#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_decoding.h"
#include "reader/cgm/cgm_record_links.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_reference_chains.h"
#include "reader/cgm/cgm_topology_access.h"
#include "reader/storage/container_state.h"

namespace {

void askEverything(int32_t i)
{
    std::vector<int32_t> values;
    std::vector<int16_t> flags;
    std::vector<float> coordinates;
    double d[6] = {};
    float f[3] = {};
    int32_t n[3] = {};
    int32_t out = 0;
    getCgmRecordTag(i);
    getCgmRecordSecondRefType(i);
    getCgmRecordFirstRefTag(i);
    getFirstRefSurfaceType(i);
    getSecondRefSurfaceType(i);
    getCgmRecordRefsOfType(150, i, values);
    isCgmRecordKindBounded(i);
    getCgmGrandparentTag(i);
    isCgmRecordInSeeBodyCont(i, 0);
    classifyCgmGroup(i);
    copyCgmGroupItems(i, values);
    for (int32_t k = -1; k <= getLoopEdgeCount(i); ++k) {
        getLoopCurveType(i, k);
        getLoopEdgeSense(i, getLoopEdgeRecord(i, k), k, &out);
        getLoopEdgeSecondSense(i, getLoopCurveRecord(i, k), k + 1, &out);
    }
    getLoopEdgeSenses(i, values);
    getLoopEdgeSecondSenses(i, values);
    isLoopReversed(i);
    isLoopInner(i);
    getLoopParamBox(i, d, d + 1, d + 2, d + 3);
    getFaceSense(i);
    getSkinFaceSenses(i, values);
    getSkinFaceSense(i, getCgmRecordFirstRef(i), &out);
    isNestedParamMap(i);
    getBasisCurveType(i);
    getNestedPointType(i);
    getEdgeStartVertex(i, &out);
    getEdgeStartParam(i, skipParamMaps(getCgmRecordFirstRef(i)), d);
    getEdgeEndParam(i, getCgmRecordFirstRef(i), d);
    getPointCoordinates(i, d);
    getPointOnSurfaceUV(i, d, d + 1);
    getPointOnCurveParam(i, d);
    getParamMapForm(i, &out);
    evalParamMap(i, 0.5, d);
    getParamMapInterval(i, 0.5, d, d + 1);
    getPointOnCurveTolerance(i, d);
    getCgmBodyBox(i, d);
    getMeshVertexSetPoint(i, 1, f);
    copyMeshVertexSetIds(i, values);
    copyMeshVertexSetCoordinates(i, coordinates);
    copyMeshVertexGroupIndices(i, values);
    copyMeshVertexGroupFlags(i, flags);
    copyMeshTriangleCorners(i, values);
    getMeshTriangleVertexIds(i, 0, n);
    getAxisSystemOrigin(i, d);
}

}  // namespace

// The reader's console warning comes with nearly every input; it is not wanted
// among the fuzzer's own report (on standard error).
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!std::freopen("/dev/null", "w", stdout))
        return 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    resetContainerState();
    readCgmHeader(data, size);
    linkObjectReferences();
    decodeGeometryRecords();
    for (int32_t i = 0; i < getCgmRecordCount(); ++i)
        askEverything(i);
    releaseGeometryTable();
    return 0;
}
