/*
 * Turns a bounded face into a face_surface and hands it to the skin or surface group that owns it.
 * beginExport checks the face against the adapter's code and converts its basis surface; addBound
 * collects the loops; endExport joins the two, so the bounds must be in by then.
 * convertSurfaceGeometry picks a builder by surface code. The builders here read the record's
 * frame and sizes, return null when one is missing, remap parameters where the reader and the
 * neutral model differ, and end in finishExactSurface, which trims on request and records the
 * result with the importer.
 */
#include "translator/adapters/c5k_surface.h"

#include <cmath>
#include <memory>

#include "host/base/ox_linear.h"
#include "host/model/derived_surfaces.h"
#include "host/model/elementary_surfaces.h"
#include "reader/entities/c5_entity.h"
#include "reader/entities/c5_geom_analytic_surfaces.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_geom_values.h"
#include "translator/adapters/c5k_skin.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

namespace {

// The torus's own v interval is widened by this much (degrees) at each end so
// that the reader's end angles stay inside the neutral domain.
constexpr double kTorusVWidening = 0.001;
// An absolute length, not relative to the model's size: a vector at or below it counts as having
// no direction.
constexpr double kZeroLength = 1e-12;

// Rejects NaN and infinities as well as the reader's marker for a missing value, so that neither
// gets into a placement or a radius.
bool isKnown(double value) { return std::isfinite(value) && !isGeomMissingValue(value); }

// A frame vector of the record; false when the record cannot supply it.
template <class Surface>
bool readVector(Surface& surface, int (Surface::*getter)(double[3]), double xyz[3]) {
  // Filled with the missing marker first, so that a getter that reports success but leaves a
  // component unwritten is still refused below.
  xyz[0] = xyz[1] = xyz[2] = kGeomMissingValue;
  if ((surface.*getter)(xyz) != 1) return false;
  return isKnown(xyz[0]) && isKnown(xyz[1]) && isKnown(xyz[2]);
}

bool hasLength(const oxLinear::Vector& v) { return v.length() > kZeroLength; }

// False for parallel vectors as well as for zero ones, since neither pair spans a plane: (1,0,0)
// and (2,0,0) give a cross product of length 0, while (1,0,0) and (0,1,0) give length 1.
bool crossHasLength(const double a[3], const double b[3]) {
  return hasLength(oxLinear::cross(oxLinear::Vector(a), oxLinear::Vector(b)));
}

// The placement of the surfaces of revolution: the reader's Z as the axis and
// its X as the reference direction, whatever the handedness of the frame.
ox::Reference<oxModelDefn::axis2_placement_3d> axisPlacement(const double origin[3], const double z[3],
                                                             const double x[3]) {
  return oxModelDefn::create_axis2_placement_3d(origin, z, x);
}

// Stored under the basis surface's id; endExport stores the finished face under the face's own id.
void record(CC5GeomSurface* surface, const ox::Reference<oxModelDefn::surface>& result) {
  catia5Import::getImporter()->markProcessedID(surface->getId(), result);
}

// A primitive whose reparametrisation could not be made: recorded as it is,
// never trimmed.
ox::Reference<oxModelDefn::surface> fallBack(CC5GeomSurface* surface,
                                             const ox::Reference<oxModelDefn::surface>& primitive) {
  record(surface, primitive);
  return primitive;
}

}  // namespace

// A face reports the limits of its basis surface, so the surface's limits are
// also those of the face that it lies under.
ox::Reference<oxModelDefn::surface> C5K_Surface::finishExactSurface(CC5GeomSurface* surface,
                                                                    const ox::Reference<oxModelDefn::surface>& built,
                                                                    bool trim) {
  if (!built) return nullptr;
  ox::Reference<oxModelDefn::surface> result = built;
  // The limits are the reader's parameters, so built must already be mapped to the reader's
  // parametrisation when it gets here.
  if (trim) {
    ox::Reference<oxModelDefn::surface> trimmed = makeRectangularTrimmedSurface(
        built, surface->getUMin(), surface->getUMax(), surface->getVMin(), surface->getVMax());
    if (trimmed) result = trimmed;
  }
  // What is recorded is the trimmed surface when there is one, so a later lookup by this id gets
  // the same object as the caller.
  record(surface, result);
  return result;
}

// Takes face codes, which lie 1000 above the surface codes of surfaceTypeName and
// convertSurfaceGeometry. The same 18 kinds appear in those two and in kKinds, so a new kind has
// to be entered in all four places.
bool isSurfaceEntityType(int code) {
  switch (code) {
    case 1200: case 1201: case 1202: case 1203: case 1204: case 1210: case 1211: case 1212: case 1214:
    case 1215: case 1216: case 1231: case 1241: case 1242: case 1243: case 1244: case 1246: case 1251:
      return true;
    default:
      return false;
  }
}

// The face codes of cone, sphere, torus and revolution, the kinds whose basis isLeftHandedFace
// examines. The cylinder, 1201, is not among them: buildCylinder gives both its X and its Y to the
// placement rather than a Z and an X.
bool isAngularSurfaceType(int code) { return code == 1202 || code == 1203 || code == 1204 || code == 1211; }

// The ends belong to the interval: with 0 and 1, -0.2 gives 0, 1.5 gives 1 and 1 stays 1. The
// lower end is tested first, so it wins for a value below both if the ends are swapped.
double clampToInterval(double value, double low, double high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

// Expects the code of the basis surface, not of the face: 203 is named, 1203 gives "Unknown".
const char* surfaceTypeName(int code) {
  switch (code) {
    case 200: return "Planar Surface";
    case 201: return "Cylindrical Surface";
    case 202: return "Conical Surface";
    case 203: return "Spherical Surface";
    case 204: return "Toroidal Surface";
    case 210: return "Extrude Surface";
    case 211: return "Revolve Surface";
    case 212: return "Swept Surface";
    case 214: return "Offset Surface";
    case 215: return "Procedural Offset Surface";
    case 216: return "FilletCR Surface";
    case 231: return "BSpline Surface";
    case 241: return "Fillet Surface";
    case 242: return "Draft Surface";
    case 243: return "Ruled Surface";
    case 244: return "Chamfer Surface";
    case 246: return "Linear Transform Surface";
    case 251: return "Spec Surface";
    default: return "Unknown";
  }
}

// What sets one face kind apart from another. kind_ points straight into the static table below,
// so it needs no owner and stays valid for the whole run.
struct C5K_Surface::Kind {
  int faceCode;
  const char* surfaceMessage;
  const char* faceMessage;
};

namespace {

// The messages are used as format strings with the entity's name as their one argument, so each
// must hold exactly one %s.
const C5K_Surface::Kind kKinds[] = {
    {1200, "Could not convert Planar Surface %s.\n", "Could not convert Planar Face %s.\n"},
    {1201, "Could not convert Cylindrical Surface %s.\n", "Could not convert Cylindrical Face %s.\n"},
    {1202, "Could not convert Conical Surface %s.\n", "Could not convert Conical Face %s.\n"},
    {1203, "Could not convert Spherical Surface %s.\n", "Could not convert Spherical Face %s.\n"},
    {1204, "Could not convert Toroidal Surface %s.\n", "Could not convert Toric Face %s.\n"},
    {1210, "Could not convert Extrude Surface %s.\n", "Could not convert Extrude Face %s.\n"},
    {1211, "Could not convert Revolve Surface %s.\n", "Could not convert Revolve Face %s.\n"},
    {1212, "Could not convert Sweep Surface %s.\n", "Could not convert Sweep Face %s.\n"},
    {1214, "Could not convert Offset Surface %s.\n", "Could not convert Offset Surface %s.\n"},
    {1215, "Could not convert Procedural Offset Surface %s.\n", "Could not convert Procedural Offset Face %s.\n"},
    {1216, "Could not convert General Fillet (constant radius) Surface %s.\n",
     "Could not convert General Fillet Face %s.\n"},
    {1231, "Could not convert BSPline Surface %s.\n", "Could not convert BSpline Face %s.\n"},
    {1241, "Could not convert Fillet Surface %s.\n", "Could not convert Fillet Face %s.\n"},
    {1242, "Could not convert Draft Surface %s.\n", "Could not convert Draft Face %s.\n"},
    {1243, "Could not convert Ruled Surface %s.\n", "Could not convert Rule Face %s.\n"},
    {1244, "Could not convert Chamfer Surface %s.\n", "Could not convert Chamfer Face %s.\n"},
    {1246, "Could not convert Linear Transform Surface %s.\n", "Could not convert Linear Transform Face %s.\n"},
    {1251, "Could not convert Spec Surface %s.\n", "Could not convert Spec Face %s.\n"},
};

// Null for a code outside the table. An adapter without a kind converts nothing, and its
// beginExport and endExport ask only for an entity.
const C5K_Surface::Kind* findKind(int faceCode) {
  for (const C5K_Surface::Kind& kind : kKinds)
    if (kind.faceCode == faceCode) return &kind;
  return nullptr;
}

}  // namespace

C5K_Surface::C5K_Surface() = default;

C5K_Surface::C5K_Surface(int faceCode) : kind_(findKind(faceCode)) {}

C5K_Surface::~C5K_Surface() = default;

// Returns 0 for a wrong entity or a basis that cannot be converted, and 1 otherwise, which does
// not promise a surface: an unbounded face also gives 1.
int C5K_Surface::beginExport() {
  CC5Entity* entity = getEntity();
  if (!kind_) return entity ? 1 : 0;
  if (!entity || entity->getType() != kind_->faceCode) return 0;
  auto* face = dynamic_cast<CC5GeomBoundedSurface*>(entity);
  if (!face) return 0;
  // A face without finite extent is passed over, not failed. endExport repeats this test because
  // no surface is set here.
  if (face->hasFiniteExtent() == 0) return 1;
  catia5Import* importer = catia5Import::getImporter();
  // A face met before: its loops take the surface of the face made then.
  if (ox::Reference<oxModelDefn::entity> processed = importer->getProcessedItem(entity->getId())) {
    setItem(processed.dynamicCast<oxModelDefn::geometric_representation_item>());
    setFace(processed.dynamicCast<oxModelDefn::face>());
    return 1;
  }
  std::unique_ptr<CC5GeomSurface> basis = face->getSurface();
  // The basis must be of the kind that the face's code announces: a face of code 1203 needs a
  // surface of code 203.
  if (!basis || basis->getType() != kind_->faceCode - 1000) return 0;
  // On failure convertBasisSurface has already written the surface message, so nothing more is
  // reported here.
  ox::Reference<oxModelDefn::surface> converted = convertBasisSurface(basis.get());
  if (!converted) return 0;
  setItem(converted);
  setSurface(converted);
  return 1;
}

int C5K_Surface::endExport() {
  CC5Entity* entity = getEntity();
  if (!kind_ || !entity) return entity ? 1 : 0;
  auto* face = dynamic_cast<CC5GeomBoundedSurface*>(entity);
  // Without this test createFaceSurface would find no surface for a face that beginExport passed
  // over, and the face would be reported as a failure.
  if (face && face->hasFiniteExtent() == 0) return 1;
  catia5Import* importer = catia5Import::getImporter();
  ox::Reference<oxModelDefn::face> made = createFaceSurface();
  if (!made) {
    importer->output()(kind_->faceMessage, entity->getName());
    return 0;
  }
  // The result is not looked at: a face without a parent to take it is still recorded and counts
  // as converted.
  registerWithParent(made);
  importer->markProcessedID(entity->getId(), made);
  return 1;
}

// Asks for neither trimming nor a forced fit, since the face's own bounds will limit the surface.
ox::Reference<oxModelDefn::surface> C5K_Surface::convertBasisSurface(CC5GeomSurface* surface) {
  if (!surface) return nullptr;
  // Each face kind converts its basis as the dispatcher does that code.
  ox::Reference<oxModelDefn::surface> converted = convertSurfaceGeometry(surface, false, false, tolerance_);
  if (!converted && kind_) catia5Import::getImporter()->output()(kind_->surfaceMessage, surface->getName());
  return converted;
}

// Tells whether the face's basis has a mirrored frame. Faces of other kinds, and faces whose basis
// does not match their code, count as right-handed.
bool C5K_Surface::isLeftHandedFace(CC5GeomBoundedSurface* face) {
  if (!face || !isAngularSurfaceType(face->getType())) return false;
  std::unique_ptr<CC5GeomSurface> basis = face->getSurface();
  if (!basis || basis->getType() != face->getType() - 1000) return false;
  return isLeftHandedSurface(basis.get());
}

bool C5K_Surface::isLeftHandedSurface(CC5GeomSurface* surface) {
  // Starts at 1 so that a surface of any other class counts as right-handed. Of the four classes
  // asked, any answer but 1 means left-handed.
  int rightHanded = 1;
  if (auto* cone = dynamic_cast<CC5GeomConicalSurface*>(surface)) rightHanded = cone->isRightHanded();
  else if (auto* sphere = dynamic_cast<CC5GeomSphericalSurface*>(surface)) rightHanded = sphere->isRightHanded();
  else if (auto* torus = dynamic_cast<CC5GeomToroidalSurface*>(surface)) rightHanded = torus->isRightHanded();
  else if (auto* revolve = dynamic_cast<CC5GeomRevolveSurface*>(surface)) rightHanded = revolve->isRightHanded();
  return rightHanded != 1;
}

// The value that registerWithParent gives C5K_Skin::addSkinFace for the oriented_face. For a
// sphere with a mirrored frame a nonzero isReversedInSkin gives false and a zero gives true; with
// a right-handed frame it is the other way round.
bool C5K_Surface::orientationFlag(CC5GeomBoundedSurface* face) {
  if (!face) return false;
  // The neutral surfaces of revolution lie on the reader's Z and X, so a
  // mirrored frame turns the normal about.
  const bool flag = face->isReversedInSkin() != 0;
  return isLeftHandedFace(face) ? !flag : flag;
}

// Returns 0 only without an item or a parent. A parent without an export entity, or of a type
// other than the two handled here, takes nothing and still gives 1.
int C5K_Surface::registerWithParent(const ox::Reference<oxModelDefn::representation_item>& item) {
  CC5Entity* entity = getEntity();
  CC5Entity* parent = entity ? entity->getParent() : nullptr;
  if (!item || !parent) return 0;
  CC5ExportEntity* owner = parent->getExportEntity();
  if (!owner) return 1;
  if (parent->getType() == kEntitySurfaceGroup) {
    ox::Reference<oxModelDefn::shape_representation> rep = catia5Import::getImporter()->getShapeRepresentation();
    // Checked first so that the same item is not listed twice in the representation.
    if (rep && !rep->isItemPresent(item)) rep->addItem(item);
  } else if (parent->getType() == kEntitySkin) {
    auto* skin = dynamic_cast<C5K_Skin*>(owner);
    ox::Reference<oxModelDefn::face> face = item.dynamicCast<oxModelDefn::face>();
    if (skin && face) skin->addSkinFace(face, orientationFlag(dynamic_cast<CC5GeomBoundedSurface*>(entity)));
  }
  return 1;
}

// Like the next two setters, refuses null and keeps what was set before, so a failed cast cannot
// wipe out an earlier result.
int C5K_Surface::setItem(const ox::Reference<oxModelDefn::geometric_representation_item>& item) {
  if (!item) return 0;
  item_ = item;
  return 1;
}

int C5K_Surface::setSurface(const ox::Reference<oxModelDefn::surface>& surface) {
  if (!surface) return 0;
  surface_ = surface;
  return 1;
}

int C5K_Surface::setFace(const ox::Reference<oxModelDefn::face>& face) {
  if (!face) return 0;
  face_ = face;
  return 1;
}

// Returns the number of bounds held so far, or 0 when a null bound was refused. The order of the
// calls is the order of the bounds in the face.
int C5K_Surface::addBound(const ox::Reference<oxModelDefn::face_bound>& bound) {
  if (!bound) return 0;
  bounds_.append(bound);
  return static_cast<int>(bounds_.size());
}

ox::Reference<oxModelDefn::face> C5K_Surface::createFaceSurface() {
  if (!surface_ || bounds_.isEmpty()) return nullptr;
  // The same sense flag is always true; a reversal is carried by the oriented_face that the skin
  // wraps around this face.
  ox::Reference<oxModelDefn::face> made = new oxModelDefn::face_surface(surface_, true, bounds_);
  setFace(made);
  // Must be set before the face goes to its skin: addSkinFace copies the id onto the
  // oriented_face, and measureShell looks up the face's apex by it.
  if (CC5Entity* entity = getEntity()) made->setStepID(entity->getId());
  return made;
}

// Dispatches on the surface code. A forced fit comes before the switch and so applies to every
// code, even one the switch does not know. The tolerance reaches only the fitted, offset and ruled
// builders; the others take none.
ox::Reference<oxModelDefn::surface> C5K_Surface::convertSurfaceGeometry(CC5GeomSurface* surface, bool trim,
                                                                        bool forceFit, double tolerance) {
  if (!surface) return nullptr;
  if (forceFit) return trim ? fitAndTrimSurface(surface, tolerance) : fitSurface(surface, tolerance);
  switch (surface->getType()) {
    case 200: return buildPlane(surface, trim);
    case 201: return buildCylinder(surface, trim);
    case 202: return buildCone(surface, trim);
    case 203: return buildSphere(surface, trim);
    case 204: return buildTorus(surface, trim);
    case 210: return buildExtrusion(surface, trim);
    case 211: return buildRevolution(surface, trim);
    case 231: return buildBSplineSurface(surface, trim);
    case 212: case 215: case 241: case 242: case 244: case 246: case 251:
      return convertFittedSurface(surface, true, trim, tolerance);
    case 216: return convertFittedSurface(surface, false, trim, tolerance);
    case 214: return buildOffsetSurface(surface, trim, tolerance);
    case 243: return buildRuledSurface(surface, trim, tolerance);
    default: return nullptr;
  }
}

// The two true flags keep u and v running the same way as on the basis.
ox::Reference<oxModelDefn::surface> C5K_Surface::makeRectangularTrimmedSurface(
    const ox::Reference<oxModelDefn::surface>& basis, double umin, double umax, double vmin, double vmax) {
  if (!basis) return nullptr;
  return new oxModelDefn::rectangular_trimmed_surface(basis, umin, umax, vmin, vmax, true, true);
}

ox::Reference<oxModelDefn::surface> C5K_Surface::buildPlane(CC5GeomSurface* surface, bool trim) {
  auto* plane = dynamic_cast<CC5GeomPlanarSurface*>(surface);
  double origin[3], u[3], v[3];
  // U and V must span a plane, as the placement's normal comes from them; a parallel pair yields
  // no surface.
  if (!plane || !readVector(*plane, &CC5GeomPlanarSurface::getOrigin, origin) ||
      !readVector(*plane, &CC5GeomPlanarSurface::getUDirection, u) ||
      !readVector(*plane, &CC5GeomPlanarSurface::getVDirection, v) || !crossHasLength(u, v))
    return nullptr;
  return finishExactSurface(surface, new oxModelDefn::plane(createPlacementFromFrame(origin, u, v)), trim);
}

// Trimming is applied only to the remapped surface, because the reader's limits do not fit the
// primitive's own parameters. If the remapping fails, the bare primitive is returned even when
// trim was asked for.
ox::Reference<oxModelDefn::surface> C5K_Surface::buildCylinder(CC5GeomSurface* surface, bool trim) {
  auto* cylinder = dynamic_cast<CC5GeomCylindricalSurface*>(surface);
  double origin[3], x[3], y[3];
  if (!cylinder || !readVector(*cylinder, &CC5GeomCylindricalSurface::getOrigin, origin) ||
      !readVector(*cylinder, &CC5GeomCylindricalSurface::getXAxis, x) ||
      !readVector(*cylinder, &CC5GeomCylindricalSurface::getYAxis, y) || !crossHasLength(x, y))
    return nullptr;
  const double radius = cylinder->getRadius();
  if (!isKnown(radius)) return nullptr;
  ox::Reference<oxModelDefn::surface> primitive =
      new oxModelDefn::cylindrical_surface(createPlacementFromFrame(origin, x, y), radius);
  ox::Reference<oxModelDefn::surface> radians = oxModelDefn::reparameteriseToRadians(primitive);
  if (!radians) return fallBack(surface, primitive);
  return finishExactSurface(surface, radians, trim);
}

// Builds its parameter map directly instead of through reparameteriseToRadians, so unlike cylinder
// and sphere it has no fallback to the bare primitive.
ox::Reference<oxModelDefn::surface> C5K_Surface::buildCone(CC5GeomSurface* surface, bool trim) {
  auto* cone = dynamic_cast<CC5GeomConicalSurface*>(surface);
  double origin[3], x[3], z[3];
  if (!cone || !readVector(*cone, &CC5GeomConicalSurface::getOrigin, origin) ||
      !readVector(*cone, &CC5GeomConicalSurface::getXAxis, x) ||
      !readVector(*cone, &CC5GeomConicalSurface::getZAxis, z) || !hasLength(oxLinear::Vector(z)))
    return nullptr;
  const double radius = cone->getRadius();
  const double semiAngle = cone->getSemiAngle();
  if (!isKnown(radius) || !isKnown(semiAngle)) return nullptr;
  ox::Reference<oxModelDefn::surface> primitive =
      new oxModelDefn::conical_surface(axisPlacement(origin, z, x), radius, semiAngle);
  ox::Reference<oxModelDefn::reparametrised_surface> mapped = new oxModelDefn::reparametrised_surface(primitive);
  // The reader's v runs along the generator, the neutral cone's along the axis.
  mapped->mapUDomain(0.0, 360.0, 0.0, 2.0 * oxLinear::pi);
  mapped->mapVDomain(0.0, 1.0, 0.0, 1.0 / std::cos(semiAngle));
  return finishExactSurface(surface, mapped, trim);
}

ox::Reference<oxModelDefn::surface> C5K_Surface::buildSphere(CC5GeomSurface* surface, bool trim) {
  auto* sphere = dynamic_cast<CC5GeomSphericalSurface*>(surface);
  double centre[3], x[3], z[3];
  if (!sphere || !readVector(*sphere, &CC5GeomSphericalSurface::getCenter, centre) ||
      !readVector(*sphere, &CC5GeomSphericalSurface::getXAxis, x) ||
      !readVector(*sphere, &CC5GeomSphericalSurface::getZAxis, z) || !hasLength(oxLinear::Vector(z)))
    return nullptr;
  const double radius = sphere->getRadius();
  if (!isKnown(radius)) return nullptr;
  ox::Reference<oxModelDefn::surface> primitive = new oxModelDefn::spherical_surface(axisPlacement(centre, z, x), radius);
  ox::Reference<oxModelDefn::surface> radians = oxModelDefn::reparameteriseToRadians(primitive);
  if (!radians) return fallBack(surface, primitive);
  // The v map can be set only on a reparametrised_surface, so a result of another type is given
  // up.
  auto mapped = radians.dynamicCast<oxModelDefn::reparametrised_surface>();
  if (!mapped) return nullptr;
  // The reader measures latitude in degrees: v = 45 lands on pi / 4, and the poles at -90 and 90
  // on -pi / 2 and pi / 2.
  mapped->mapVDomain(-90.0, 90.0, -oxLinear::pi / 2.0, oxLinear::pi / 2.0);
  return finishExactSurface(surface, mapped, trim);
}

ox::Reference<oxModelDefn::surface> C5K_Surface::buildTorus(CC5GeomSurface* surface, bool trim) {
  auto* torus = dynamic_cast<CC5GeomToroidalSurface*>(surface);
  double centre[3], x[3], z[3];
  if (!torus || !readVector(*torus, &CC5GeomToroidalSurface::getCenter, centre) ||
      !readVector(*torus, &CC5GeomToroidalSurface::getXAxis, x) ||
      !readVector(*torus, &CC5GeomToroidalSurface::getZAxis, z) || !hasLength(oxLinear::Vector(z)))
    return nullptr;
  const double major = torus->getMajorRadius();
  const double minor = torus->getMinorRadius();
  const double vStart = torus->getVStartAngle();
  const double vEnd = torus->getVEndAngle();
  if (!isKnown(major) || !isKnown(minor) || !isKnown(vStart) || !isKnown(vEnd)) return nullptr;
  // The tube reaches or crosses the axis when the major radius is no larger than the minor. The
  // radii are passed without sign, so a negative major survives only in outer: 3 and 5 give
  // degenerate and outer, -3 and 5 degenerate and inner, -5 and 3 an ordinary torus.
  const bool degenerate = std::fabs(major) <= std::fabs(minor);
  const bool outer = !(degenerate && major < 0.0);
  ox::Reference<oxModelDefn::surface> primitive = new oxModelDefn::toroidal_surface(
      axisPlacement(centre, z, x), std::fabs(major), std::fabs(minor), degenerate, outer);
  ox::Reference<oxModelDefn::reparametrised_surface> mapped = new oxModelDefn::reparametrised_surface(primitive);
  // The reader's u is in degrees, so 90 becomes pi / 2. For v, a record running from 0 to 2 pi
  // gets the reader interval from -360.001 to 0.001.
  mapped->mapUDomain(0.0, 360.0, 0.0, 2.0 * oxLinear::pi);
  // The reader's [vs, ve] onto the torus's own interval one turn back, a
  // little wider so that the ends stay inside the domain.
  mapped->mapVDomain(oxLinear::toDegrees(vStart) - 360.0 - kTorusVWidening,
                     oxLinear::toDegrees(vEnd) - 360.0 + kTorusVWidening, vStart, vEnd);
  return finishExactSurface(surface, mapped, trim);
}

}  // namespace oxTranslatorCATIA5
