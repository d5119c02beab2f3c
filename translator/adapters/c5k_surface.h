#pragma once
// The base of the face adapters and the builders that turn one reader surface
// into a neutral surface in the reader's own parameters: angles in radians, the
// cone's v the distance along its generator, the plane's (u, v) distances
// along its axes. A face adapter converts its face's basis surface in
// beginExport, collects the bounds that its loops hand in, and makes the face
// from both in endExport.

#include "host/base/ox_containers.h"
#include "host/base/ox_reference.h"
#include "host/model/surface.h"
#include "host/model/topology.h"
#include "reader/entities/c5_export_entity.h"

class CC5GeomBoundedSurface;
class CC5GeomSurface;

namespace oxTranslatorCATIA5 {

// The eighteen face codes (1000 + the code of the basis surface).
bool isSurfaceEntityType(int code);
// Faces on cones, spheres, tori and revolutions: their frames may be mirrored.
bool isAngularSurfaceType(int code);
// low below low, high above high, else value (NaN stays NaN).
double clampToInterval(double value, double low, double high);
// The name of a reader surface code; "Unknown" for any other code.
const char* surfaceTypeName(int code);

// The face adapters differ only in their face code and their two messages,
// held by the table behind faceCode. The bare base (no face code) adapts
// nothing and only holds what a face is made of.
class C5K_Surface : public CC5ExportEntity {
 public:
  C5K_Surface();
  ~C5K_Surface() override;
  // Converts the face's basis surface (a face converted before is reused);
  // 1 to go on with the loops, 0 to stop them. A face without finite extent
  // is skipped: 1, nothing converted.
  int beginExport() override;
  // Makes the face from the surface and the bounds and hands it to the
  // face's owner; 0 (with the face message) when no face could be made.
  int endExport() override;

  // Each stores a non-null reference and answers 1; a null one changes
  // nothing and answers 0.
  int setItem(const ox::Reference<oxModelDefn::geometric_representation_item>& item);
  int setSurface(const ox::Reference<oxModelDefn::surface>& surface);
  int setFace(const ox::Reference<oxModelDefn::face>& face);
  void setTolerance(double tolerance) { tolerance_ = tolerance; }

  ox::Reference<oxModelDefn::geometric_representation_item> getItem() const { return item_; }
  ox::Reference<oxModelDefn::surface> getSurface() const { return surface_; }
  const ox::Reference<oxModelDefn::face>& getFace() const { return face_; }
  const ox::vector<ox::Reference<oxModelDefn::face_bound>>& getBounds() const { return bounds_; }
  double getTolerance() const { return tolerance_; }

  // Appends a bound handed in by a loop of the face: the new number of
  // bounds, 0 (and nothing appended) for a null bound.
  int addBound(const ox::Reference<oxModelDefn::face_bound>& bound);
  // face_surface(surface, true, bounds) under the face entity's id; null
  // without a surface or without a bound.
  ox::Reference<oxModelDefn::face> createFaceSurface();
  // Hands a converted face to the owner of the face entity: a skin gets it
  // with the orientation flag, a surface group's face goes into the shape
  // representation once. 0 without item, entity or parent, else 1.
  int registerWithParent(const ox::Reference<oxModelDefn::representation_item>& item);
  // The skin's orientation flag of a face: true when the skin uses it
  // reversed (or does not list it), inverted on a mirrored frame.
  static bool orientationFlag(CC5GeomBoundedSurface* face);
  // A cone, sphere, torus or revolution face on a left-handed reader frame.
  static bool isLeftHandedFace(CC5GeomBoundedSurface* face);
  // A cone, sphere, torus or revolution on a left-handed frame: its neutral
  // surface turns the reader's angle u the other way.
  static bool isLeftHandedSurface(CC5GeomSurface* surface);
  // The basis surface through the builder of its code, trim off; writes the
  // kind's surface message when it cannot be converted.
  ox::Reference<oxModelDefn::surface> convertBasisSurface(CC5GeomSurface* surface);

  // Dispatches on the reader code; null for a null surface, for the kinds that
  // have no builder here (extrusions, revolutions, B-splines, offsets, the
  // fitted kinds) and for a forced fit, which needs the fitting builders.
  static ox::Reference<oxModelDefn::surface> convertSurfaceGeometry(CC5GeomSurface* surface, bool trim,
                                                                    bool forceFit, double tolerance);
  // The exact analytic builders. Each records its result under the surface
  // record's id; trim cuts it to the surface's limits, or its face's when the
  // surface lies under a face of its own kind. A surface whose radius, angle
  // or frame vector is missing or not finite, or whose axis has no length, is
  // refused (null).
  static ox::Reference<oxModelDefn::surface> buildPlane(CC5GeomSurface* surface, bool trim);
  static ox::Reference<oxModelDefn::surface> buildCylinder(CC5GeomSurface* surface, bool trim);
  static ox::Reference<oxModelDefn::surface> buildCone(CC5GeomSurface* surface, bool trim);
  static ox::Reference<oxModelDefn::surface> buildSphere(CC5GeomSurface* surface, bool trim);
  static ox::Reference<oxModelDefn::surface> buildTorus(CC5GeomSurface* surface, bool trim);
  // rectangular_trimmed_surface(basis, limits as given, true, true); null for
  // a null basis.
  static ox::Reference<oxModelDefn::surface> makeRectangularTrimmedSurface(
      const ox::Reference<oxModelDefn::surface>& basis, double umin, double umax, double vmin, double vmax);

 protected:
  // A face adapter of one of the eighteen face codes.
  explicit C5K_Surface(int faceCode);

 public:
  // The face code and the two messages of one face kind.
  struct Kind;

 private:
  const Kind* kind_ = nullptr;
  ox::Reference<oxModelDefn::geometric_representation_item> item_;
  ox::vector<ox::Reference<oxModelDefn::face_bound>> bounds_;
  ox::Reference<oxModelDefn::surface> surface_;
  ox::Reference<oxModelDefn::face> face_;
  double tolerance_ = 0.01;
};

}  // namespace oxTranslatorCATIA5
