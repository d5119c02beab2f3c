/*
 * Does the whole conversion in beginExport, which either takes over the point registered under the
 * entity's id or makes one and registers it last.
 */
#include "translator/adapters/c5k_point_adapter.h"

#include "reader/entities/c5_point_entities.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

// The message is kept as a pointer, so it must outlive the adapter; its one %s takes the entity's
// name.
C5K_PointAdapter::C5K_PointAdapter(int typeCode, const char* failureMessage)
    : type_code_(typeCode), failure_message_(failureMessage) {}

C5K_PointAdapter::~C5K_PointAdapter() = default;

int C5K_PointAdapter::beginExport() {
  CC5Entity* entity = getEntity();
  if (!entity || entity->getType() != type_code_) return 0;
  catia5Import* importer = catia5Import::getImporter();
  if (!importer) return 0;
  // Unwanted points are no failure: the answer is 1 and point_ stays null.
  if (!importer->wantPoints()) return 1;
  ox::Reference<oxModelDefn::entity> processed = importer->getProcessedItem(entity->getId());
  if (processed) {
    point_ = processed.dynamicCast<oxModelDefn::cartesian_point>();
    return 1;
  }
  double xyz[3] = {0.0, 0.0, 0.0};
  auto* source = dynamic_cast<CC5PointBaseEntity*>(entity);
  if (source && source->getCoordinates(xyz) == 1) point_ = new oxModelDefn::cartesian_point(xyz[0], xyz[1], xyz[2]);
  if (!point_) {
    importer->output()(failure_message_, entity->getName());
    return 0;
  }
  ox::Reference<oxModelDefn::shape_representation> rep = importer->getShapeRepresentation();
  // The presence check keeps the same point from being listed twice.
  if (add_to_representation_ && rep && !rep->isItemPresent(point_)) rep->addItem(point_);
  importer->assignAttributes(entity, point_);
  importer->markProcessedID(entity->getId(), point_);
  return 1;
}

}  // namespace oxTranslatorCATIA5
