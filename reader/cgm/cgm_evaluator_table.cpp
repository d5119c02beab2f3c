/*
 * Ties curve and surface type codes to the functions that evaluate them and give their parameter
 * limits. Both tables are built on first use and live until the program ends, so callers may keep
 * the references.
 */
#include "reader/cgm/cgm_evaluator_table.h"

#include "reader/cgm/cgm_bspline_curve_records.h"
#include "reader/cgm/cgm_bspline_surface_records.h"
#include "reader/cgm/cgm_fillet_cr_surface_records.h"
#include "reader/cgm/cgm_linear_transform_surface_records.h"
#include "reader/cgm/cgm_offset_surface_records.h"
#include "reader/cgm/cgm_polynomial_curve_records.h"
#include "reader/cgm/cgm_procedural_curve_records.h"
#include "reader/cgm/cgm_ruled_surface_records.h"
#include "reader/cgm/cgm_spiral_curve_records.h"
#include "reader/cgm/cgm_support_surface.h"

const std::vector<CC5CgmCurveEvaluatorEntry>& cgmCurveEvaluatorTable()
{
    // Each entry holds the code, the evaluator, then the start and end getters. Nothing but
    // position tells the start from the end, so a swapped pair would compile and reverse the
    // range.
    static const std::vector<CC5CgmCurveEvaluatorEntry> table = {
        {105, evalLinearSpiral, getSpiralCurveStartParam, getSpiralCurveEndParam},
        {110, evalProceduralCurve, getProceduralCurveStartParam, getProceduralCurveEndParam},
        {120, evalPolynomialCurve, getPolynomialCurveStartParam, getPolynomialCurveEndParam},
        {130, evalBSplineCurve, getBSplineCurveStartParam, getBSplineCurveEndParam},
    };
    return table;
}

// The linear transform surface's limits lie on its support as span numbers and
// local parameters, which the record table does not turn into parameters.
const std::vector<CC5CgmSurfaceEvaluatorEntry>& cgmSurfaceEvaluatorTable()
{
    // The limit getters follow the evaluator in the order u min, u max, v min, v max. Types 214,
    // 241, 242, 244 and 251 share the support surface functions, so a change to those reaches all
    // five. Type 246 has an evaluator but four null limits, so code that asks for limits must test
    // the pointer before calling it; having an entry here does not mean having limits.
    static const std::vector<CC5CgmSurfaceEvaluatorEntry> table = {
        {214, evalSupportSurfaceDerivs, getSupportSurfaceUMin, getSupportSurfaceUMax, getSupportSurfaceVMin,
         getSupportSurfaceVMax},
        {215, evalProceduralOffsetSurfaceDerivs, getProceduralOffsetSurfaceUMin, getProceduralOffsetSurfaceUMax,
         getProceduralOffsetSurfaceVMin, getProceduralOffsetSurfaceVMax},
        {216, evalFilletCRSurfaceDerivs, getFilletCRSurfaceUMin, getFilletCRSurfaceUMax, getFilletCRSurfaceVMin,
         getFilletCRSurfaceVMax},
        {231, evalBSplineSurfaceDerivs, getBSplineSurfaceUMin, getBSplineSurfaceUMax, getBSplineSurfaceVMin,
         getBSplineSurfaceVMax},
        {241, evalSupportSurfaceDerivs, getSupportSurfaceUMin, getSupportSurfaceUMax, getSupportSurfaceVMin,
         getSupportSurfaceVMax},
        {242, evalSupportSurfaceDerivs, getSupportSurfaceUMin, getSupportSurfaceUMax, getSupportSurfaceVMin,
         getSupportSurfaceVMax},
        {243, evalRuledSurfaceDerivs, getRuledSurfaceUMin, getRuledSurfaceUMax, getRuledSurfaceVMin,
         getRuledSurfaceVMax},
        {244, evalSupportSurfaceDerivs, getSupportSurfaceUMin, getSupportSurfaceUMax, getSupportSurfaceVMin,
         getSupportSurfaceVMax},
        {246, evalLinearTransformSurfaceDerivs, nullptr, nullptr, nullptr, nullptr},
        {251, evalSupportSurfaceDerivs, getSupportSurfaceUMin, getSupportSurfaceUMax, getSupportSurfaceVMin,
         getSupportSurfaceVMax},
    };
    return table;
}
