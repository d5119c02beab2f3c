/*
 * Binds C5K_CurveAdapter to entity code kEntityBoundedCurveBase + 110 and its three failure
 * messages, and converts the basis curve through buildProceduralCurve with a tolerance of 0.01.
 */
#include "translator/adapters/c5k_proc_curve.h"

#include "reader/entities/c5_entity.h"

namespace oxTranslatorCATIA5 {

namespace {
// The distance within which fits follow the reader's curve.
constexpr double kFitTolerance = 0.01;
}  // namespace

C5K_ProcCurve::C5K_ProcCurve()
    : C5K_CurveAdapter(kEntityBoundedCurveBase + 110, {"Could not get Procedural curve %s.\n", "Could not convert Procedural curve %s.\n", "Could not convert Procedural curve %s.\n"}) {}

C5K_ProcCurve::~C5K_ProcCurve() = default;

ox::Reference<oxModelDefn::curve> C5K_ProcCurve::convertBasis(CC5GeomCurve* basis) {
  return buildProceduralCurve(basis, true, kFitTolerance);
}

}  // namespace oxTranslatorCATIA5
