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
  virtual ox::Reference<oxModelDefn::surface> convertBasisSurface(CC5GeomSurface* surface);

  // Dispatches on the reader code; a forced fit samples and fits any kind.
  // Null for a null surface and for the kinds that have no builder here.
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
  // The exact B-spline surface of a 231 record. A record whose stored poles,
  // or weights when it is rational, are not one per pole of its knot vectors
  // is refused (null). trim cuts it to the surface's limits, clamped into the
  // spline's domain in each direction that does not close.
  static ox::Reference<oxModelDefn::surface> buildBSplineSurface(CC5GeomSurface* surface, bool trim);
  // The swept surfaces, over their profile converted by the curve builder
  // (or the curve converted before under the profile's record): the
  // extrusion along the record's vector with its length, the revolution
  // about the record's Z axis with the angle as v in radians.
  static ox::Reference<oxModelDefn::surface> buildExtrusion(CC5GeomSurface* surface, bool trim);
  static ox::Reference<oxModelDefn::surface> buildRevolution(CC5GeomSurface* surface, bool trim);
  // A procedural surface whose support is a B-spline record takes that
  // B-spline exactly, recorded under both records; null for any other
  // support (the surface then needs a fit).
  static ox::Reference<oxModelDefn::surface> convertSupportBSpline(CC5GeomSurface* surface, bool trim);
  // rectangular_trimmed_surface(basis, limits as given, true, true); null for
  // a null basis.
  static ox::Reference<oxModelDefn::surface> makeRectangularTrimmedSurface(
      const ox::Reference<oxModelDefn::surface>& basis, double umin, double umax, double vmin, double vmax);

  // The kinds without an exact form, sampled through C5K_SurfaceEvaluator and
  // fitted within tolerance (c5k_fitted_surface_builders.cpp). A surface under
  // a face is fitted over its face's outer-loop box. Each fit writes its time
  // at level 2, and "Could not evaluate Surface" when it fails.
  static ox::Reference<oxModelDefn::surface> fitSurface(CC5GeomSurface* surface, double tolerance);
  // The fit cut to the surface's limits (its face's, under a face).
  static ox::Reference<oxModelDefn::surface> fitAndTrimSurface(CC5GeomSurface* surface, double tolerance);
  // The fit cut to the limits, clamped into each direction where the fit is
  // open; untrimmed when a range is empty. Records nothing.
  static ox::Reference<oxModelDefn::surface> fitAndTrimToRange(CC5GeomSurface* surface, double umin, double umax,
                                                               double vmin, double vmax, double tolerance);
  // The procedural kinds: with useSupport, a B-spline support converted
  // exactly; else a fit. Recorded under the surface record's id.
  static ox::Reference<oxModelDefn::surface> convertFittedSurface(CC5GeomSurface* surface, bool useSupport, bool trim,
                                                                  double tolerance);
  // Ruled surfaces, fitted straight across (degree 1) where they are; null,
  // without message, when the fit is refused.
  static ox::Reference<oxModelDefn::surface> buildRuledSurface(CC5GeomSurface* surface, bool trim, double tolerance);
  // Offset surfaces (c5k_offset_surface_builder.cpp): the procedural
  // conversion first, else offset_surface over the converted base surface of
  // the offset face's chain with the chain's total distance (not recorded).
  static ox::Reference<oxModelDefn::surface> buildOffsetSurface(CC5GeomSurface* surface, bool trim, double tolerance);
  // The surface converted before under a record; null when none or no surface.
  static ox::Reference<oxModelDefn::surface> getProcessedSurface(int32_t id);

 protected:
  // The last steps of every exact builder: the built surface, or the built
  // surface cut to the surface's limits when trim asks for it, recorded under
  // the surface record; null when nothing was built.
  static ox::Reference<oxModelDefn::surface> finishExactSurface(CC5GeomSurface* surface,
                                                                const ox::Reference<oxModelDefn::surface>& built,
                                                                bool trim);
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
