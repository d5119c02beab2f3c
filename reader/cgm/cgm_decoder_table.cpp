#include "reader/cgm/cgm_decoder_table.h"

#include "reader/cgm/cgm_arc_records.h"
#include "reader/cgm/cgm_axis_system_records.h"
#include "reader/cgm/cgm_bspline_curve_records.h"
#include "reader/cgm/cgm_bspline_surface_records.h"
#include "reader/cgm/cgm_conic_edge_records.h"
#include "reader/cgm/cgm_conical_surface_records.h"
#include "reader/cgm/cgm_cylindrical_surface_records.h"
#include "reader/cgm/cgm_extrude_surface_records.h"
#include "reader/cgm/cgm_line_records.h"
#include "reader/cgm/cgm_mesh_records.h"
#include "reader/cgm/cgm_param_map_records.h"
#include "reader/cgm/cgm_planar_surface_records.h"
#include "reader/cgm/cgm_point_records.h"
#include "reader/cgm/cgm_polynomial_curve_records.h"
#include "reader/cgm/cgm_revolve_surface_records.h"
#include "reader/cgm/cgm_spherical_surface_records.h"
#include "reader/cgm/cgm_topology_records.h"
#include "reader/cgm/cgm_toroidal_surface_records.h"

const std::vector<CC5CgmDecoderEntry>& cgmDecoderTable()
{
    static const std::vector<CC5CgmDecoderEntry> table = {
        {10, decodePointRecord},
        {12, decodePointOnSurfaceRecord},
        {14, decodePointOnCurveRecord},
        {100, decodeLineRecord},
        {101, decodeCircularArcRecord},
        {102, decodeEllipticalArcRecord},
        {120, decodePolynomialCurveRecord},
        {130, decodeBSplineCurveRecord},
        {150, decodeLinearEdgeRecord},
        {151, decodeCircularEdgeRecord},
        {152, decodeEllipticalEdgeRecord},
        {153, decodeParabolicEdgeRecord},
        {154, decodeHyperbolicEdgeRecord},
        {160, decodePolynomialCurveEdgeRecord},
        {170, decodeBSplineCurveEdgeRecord},
        {191, decodeParamMapRecord},
        {192, decodeParamMapRecord},
        {193, decodeParamMapRecord},
        {200, decodePlanarSurfaceRecord},
        {201, decodeCylindricalSurfaceRecord},
        {202, decodeConicalSurfaceRecord},
        {203, decodeSphericalSurfaceRecord},
        {204, decodeToroidalSurfaceRecord},
        {210, decodeExtrudeSurfaceRecord},
        {211, decodeRevolveSurfaceRecord},
        {231, decodeBSplineSurfaceRecord},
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
