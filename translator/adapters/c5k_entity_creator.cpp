#include "translator/adapters/c5k_entity_creator.h"

#include "reader/entities/c5_entity.h"
#include "translator/adapters/c5k_arc.h"
#include "translator/adapters/c5k_axis.h"
#include "translator/adapters/c5k_body.h"
#include "translator/adapters/c5k_bspline_curve.h"
#include "translator/adapters/c5k_composite_curve.h"
#include "translator/adapters/c5k_curve_group.h"
#include "translator/adapters/c5k_ellipse.h"
#include "translator/adapters/c5k_line.h"
#include "translator/adapters/c5k_part.h"
#include "translator/adapters/c5k_point.h"
#include "translator/adapters/c5k_point_on_curve.h"
#include "translator/adapters/c5k_point_on_surface.h"
#include "translator/adapters/c5k_polynomial_curve.h"
#include "translator/adapters/c5k_proc_curve.h"
#include "translator/adapters/c5k_solid.h"
#include "translator/adapters/c5k_solid_group.h"
#include "translator/adapters/c5k_spiral.h"
#include "translator/adapters/c5k_surface_group.h"

namespace oxTranslatorCATIA5 {

CC5ExportEntity* C5K_EntityCreator::create(int typeCode) {
  switch (typeCode) {
    case kEntityCurveGroup:
      return new C5K_CurveGroup();
    case kEntitySurfaceGroup:
      return new C5K_SurfaceGroup();
    case kEntitySolidGroup:
      return new C5K_SolidGroup();
    case kEntityAxisSystem:
      return new C5K_Axis();
    case kEntityPoint:
      return new C5K_Point();
    case kEntityPointOnCurve:
      return new C5K_PointOnCurve();
    case kEntityPointOnSurface:
      return new C5K_PointOnSurface();
    case kEntityBoundedCurveBase + 100:
      return new C5K_Line();
    case kEntityBoundedCurveBase + 101:
      return new C5K_Arc();
    case kEntityBoundedCurveBase + 102:
      return new C5K_Ellipse();
    case kEntityBoundedCurveBase + 105:
      return new C5K_Spiral();
    case kEntityBoundedCurveBase + 110:
      return new C5K_ProcCurve();
    case kEntityBoundedCurveBase + 120:
      return new C5K_PolynomialCurve();
    case kEntityBoundedCurveBase + 130:
      return new C5K_BSplineCurve();
    case kEntityCompositeCurve:
      return new C5K_CompositeCurve();
    case kEntityBody:
      return new C5K_Body();
    case kEntitySolid:
      return new C5K_Solid();
    case kEntityPart:
      return new C5K_Part();
    default:
      return nullptr;
  }
}

}  // namespace oxTranslatorCATIA5
