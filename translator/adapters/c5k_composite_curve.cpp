/*
 * Gathers curve segments while the children are walked and joins them once the walk leaves the
 * composite. beginExport opens only entities of the composite type, addSegment fills segments_,
 * and endExport builds from that list, so the children must have handed over their curves before
 * endExport runs.
 */
#include "translator/adapters/c5k_composite_curve.h"

#include "host/model/curve.h"
#include "host/model/representation.h"
#include "reader/entities/c5_entity.h"
#include "translator/adapters/c5k_curve.h"
#include "translator/adapters/c5k_self_intersection.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

namespace {
// The segments meet with continuous positions.
constexpr int32_t kContinuousTransition = 2;
}  // namespace

C5K_CompositeCurve::C5K_CompositeCurve() = default;
C5K_CompositeCurve::~C5K_CompositeCurve() = default;

int C5K_CompositeCurve::beginExport() {
  CC5Entity* entity = getEntity();
  return entity && entity->getType() == kEntityCompositeCurve ? 1 : 0;
}

void C5K_CompositeCurve::addSegment(const ox::Reference<oxModelDefn::geometric_representation_item>& item,
                                    bool sense) {
  ox::Reference<oxModelDefn::curve> curve = item.dynamicCast<oxModelDefn::curve>();
  if (!curve) return;
  segments_.append(new oxModelDefn::composite_curve_segment(curve, sense, kContinuousTransition));
}

int C5K_CompositeCurve::endExport() {
  CC5Entity* entity = getEntity();
  if (!entity) return 0;
  catia5Import* importer = catia5Import::getImporter();
  if (!importer->wantCurves()) return 1;
  // An id that is already registered counts as success, so a composite reached twice yields one
  // curve; buildCompositeCurve makes that registration as its last step.
  if (C5K_Curve::getProcessedItem(importer, entity->getId())) return 1;
  if (!buildCompositeCurve(entity)) {
    importer->output()("Could not convert Composite Curve %s.\n", entity->getName());
    return 0;
  }
  segments_.clear();
  return 1;
}

ox::Reference<oxModelDefn::composite_curve> C5K_CompositeCurve::buildCompositeCurve(CC5Entity* entity) {
  if (!entity) return nullptr;
  catia5Import* importer = catia5Import::getImporter();
  // An empty list ends in null, which endExport turns into a second message and a result of 0.
  if (segments_.isEmpty()) {
    importer->output()("Warning: Composite Curve %s has no constituent entities\n", entity->getName());
    return nullptr;
  }
  ox::Reference<oxModelDefn::composite_curve> cc =
      new oxModelDefn::composite_curve(segments_, kSelfIntersectionUnchecked);
  int n = static_cast<int>(cc->getNumSegments());
  // A single segment has no neighbour to disagree with, so orientation is checked from two
  // segments up. A non-zero result only adds a warning; the curve is kept.
  if (n > 1 && cc->fixOrientationProblems() != 0)
    importer->output()("Warning: Composite Curve %s with %d segments was not oriented correctly! Fixed now.\n",
                       entity->getName(), n);
  ox::Reference<oxModelDefn::shape_representation> rep = importer->getShapeRepresentation();
  if (rep && !rep->isItemPresent(cc)) rep->addItem(cc);
  importer->assignAttributes(entity, cc);
  importer->markProcessedID(entity->getId(), cc);
  return cc;
}

}  // namespace oxTranslatorCATIA5
