/*
 * Turns an entity's type code into a new adapter of the matching class, through a single switch.
 * The codes come as named constants, as offsets from the bounded-curve base, or as plain numbers
 * for the surfaces and the edges in a parameter plane. The creator keeps no state and does not
 * fill the adapter with data, so each call stands alone. A new adapter class needs both its header
 * and a case here before it can be created.
 */
#include "translator/adapters/c5k_entity_creator.h"

#include "reader/entities/c5_entity.h"
#include "translator/adapters/c5k_arc.h"
#include "translator/adapters/c5k_axis.h"
#include "translator/adapters/c5k_body.h"
#include "translator/adapters/c5k_bspline_curve.h"
#include "translator/adapters/c5k_bspline_surface.h"
#include "translator/adapters/c5k_chamfer_surface.h"
#include "translator/adapters/c5k_composite_curve.h"
#include "translator/adapters/c5k_cone.h"
#include "translator/adapters/c5k_curve_group.h"
#include "translator/adapters/c5k_cylinder.h"
#include "translator/adapters/c5k_draft_surface.h"
#include "translator/adapters/c5k_edge_adapters.h"
#include "translator/adapters/c5k_ellipse.h"
#include "translator/adapters/c5k_extrude.h"
#include "translator/adapters/c5k_fillet.h"
#include "translator/adapters/c5k_fillet_cr.h"
#include "translator/adapters/c5k_lin_trf_surface.h"
#include "translator/adapters/c5k_line.h"
#include "translator/adapters/c5k_loop.h"
#include "translator/adapters/c5k_offset_surface.h"
#include "translator/adapters/c5k_part.h"
#include "translator/adapters/c5k_plane.h"
#include "translator/adapters/c5k_point.h"
#include "translator/adapters/c5k_point_on_curve.h"
#include "translator/adapters/c5k_point_on_surface.h"
#include "translator/adapters/c5k_polynomial_curve.h"
#include "translator/adapters/c5k_proc_curve.h"
#include "translator/adapters/c5k_proc_offset_surface.h"
#include "translator/adapters/c5k_revolve.h"
#include "translator/adapters/c5k_rule_surface.h"
#include "translator/adapters/c5k_skin.h"
#include "translator/adapters/c5k_solid.h"
#include "translator/adapters/c5k_solid_group.h"
#include "translator/adapters/c5k_spec_surface.h"
#include "translator/adapters/c5k_sphere.h"
#include "translator/adapters/c5k_spiral.h"
#include "translator/adapters/c5k_surface_group.h"
#include "translator/adapters/c5k_sweep.h"
#include "translator/adapters/c5k_torus.h"

namespace oxTranslatorCATIA5 {

// Each call allocates a fresh object and returns it as a bare pointer; nothing here keeps or
// deletes it, so ownership passes to the caller. All labels must differ in value even though some
// are sums and others plain numbers, or the switch does not compile.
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
    // The adapter's constructor gives the same sum, base plus 102, to its own base class, so the
    // two places must change together.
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
    case kEntitySkin:
      return new C5K_Skin();
    case 1200:
      return new C5K_Plane();
    case 1201:
      return new C5K_Cylinder();
    case 1202:
      return new C5K_Cone();
    case 1203:
      return new C5K_Sphere();
    case 1204:
      return new C5K_Torus();
    case 1210:
      return new C5K_Extrude();
    case 1211:
      return new C5K_Revolve();
    case 1212:
      return new C5K_Sweep();
    case 1214:
      return new C5K_OffsetSurface();
    case 1215:
      return new C5K_ProcOffsetSurface();
    case 1216:
      return new C5K_FilletCR();
    case 1231:
      return new C5K_BSplineSurface();
    case 1241:
      return new C5K_Fillet();
    case 1242:
      return new C5K_DraftSurface();
    case 1243:
      return new C5K_RuleSurface();
    case 1244:
      return new C5K_ChamferSurface();
    case 1246:
      return new C5K_LinTrfSurface();
    case 1251:
      return new C5K_SpecSurface();
    case kEntityPart:
      return new C5K_Part();
    // The edge classes have to match their codes exactly. The curve builders cast the reader's
    // curve to one particular class and return null for another, so an edge paired with the wrong
    // builder would yield no curve.
    case 1150:
      return new C5K_EdgeLine();
    case 1151:
      return new C5K_EdgeArc();
    case 1152:
      return new C5K_EdgeEllipse();
    case 1153:
      return new C5K_EdgeParabola();
    case 1154:
      return new C5K_EdgeHyperbola();
    case 1155:
      return new C5K_EdgeEquCurve();
    case 1160:
      return new C5K_EdgePolynomialCurve();
    case 1170:
      return new C5K_EdgeBSplineCurve();
    case kEntityLoop:
      return new C5K_Loop();
    // An unknown code is not an error here. The caller gets null and must test for it before using
    // the adapter.
    default:
      return nullptr;
  }
}

}  // namespace oxTranslatorCATIA5
