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

class C5K_Surface : public CC5ExportEntity {
 public:
  C5K_Surface();
  ~C5K_Surface() override;
  int beginExport() override;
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

 private:
  ox::Reference<oxModelDefn::geometric_representation_item> item_;
  ox::vector<ox::Reference<oxModelDefn::face_bound>> bounds_;
  ox::Reference<oxModelDefn::surface> surface_;
  ox::Reference<oxModelDefn::face> face_;
  double tolerance_ = 0.01;
};

}  // namespace oxTranslatorCATIA5
