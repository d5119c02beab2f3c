/*
 * Pairs record type codes with the functions that decode their payloads; several codes may share
 * one decoder, as 191 to 193 do.
 */
#include "reader/cgm/cgm_decoder_table.h"

#include "reader/cgm/cgm_axis_system_records.h"
#include "reader/cgm/cgm_mesh_records.h"
#include "reader/cgm/cgm_param_map_records.h"
#include "reader/cgm/cgm_point_records.h"
#include "reader/cgm/cgm_topology_records.h"

const std::vector<CC5CgmDecoderEntry>& cgmDecoderTable()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers share one table.
    static const std::vector<CC5CgmDecoderEntry> table = {
        {10, decodePointRecord},
        {12, decodePointOnSurfaceRecord},
        {14, decodePointOnCurveRecord},
        {191, decodeParamMapRecord},
        {192, decodeParamMapRecord},
        {193, decodeParamMapRecord},
        {400, decodeCgmBodyRecord},
        {401, decodeMeshVertexGroupRecord},
        {404, decodeMeshTriangleSetRecord},
        {420, decodeMeshVertexSetRecord},
        {500, decodeCgmGroupRecord},
        {502, decodeWireBodyRecord},
        {510, decodeType510Record},
        {511, skipType511Record},
        {512, decodeFaceRecord},
        {520, decodeSkinRecord},
        {521, decodeLoopRecord},
        {524, decodePointBodyRecord},
        {525, decodeSolidRecord},
        {703, decodeAxisSystemRecord},
    };
    return table;
}
