/*
 * Takes one bounded curve through conversion: beginExport checks the entity, then either reuses
 * the item recorded under its id or lets convert call the subclass's convertBasis on the basis
 * curve. The result travels in item_, which convert must set before beginExport hands it to the
 * parent, assigns its attributes and records it for later meetings.
 */
#include "translator/adapters/c5k_curve_adapter.h"

#include <memory>

#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_curve.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

C5K_CurveAdapter::C5K_CurveAdapter(int entityCode, const C5K_CurveMessages& messages)
    : entity_code_(entityCode), messages_(messages) {}

C5K_CurveAdapter::~C5K_CurveAdapter() = default;

int C5K_CurveAdapter::beginExport() {
  CC5Entity* entity = getEntity();
  if (!entity || entity->getType() != entity_code_) return 0;
  auto* bounded = dynamic_cast<CC5GeomBoundedCurve*>(entity);
  catia5Import* importer = catia5Import::getImporter();
  if (!bounded || !importer) return 0;
  // With curves switched off this still counts as success, though nothing is converted or handed
  // on.
  if (!importer->wantCurves()) return 1;
  item_ = getProcessedItem(importer, entity->getId());
  if (item_) {
    // A record met again is one item: a composite still needs it as its
    // segment, a curve group holds it once already, and its attributes are set.
    addToParent(item_);
    return 1;
  }
  std::unique_ptr<CC5GeomCurve> basis = bounded->getCurve();
  if (!basis) {
    if (messages_.missingBasis) importer->output()(messages_.missingBasis, entity->getName());
    return 0;
  }
  // A basis of another kind ends here without a message: entity code 1100 accepts only basis code
  // 100.
  if (basis->getType() != entity_code_ - kEntityBoundedCurveBase) return 0;
  ox::Reference<oxModelDefn::curve> curve = convert(basis.get());
  if (!curve) {
    if (messages_.exportFailure) importer->output()(messages_.exportFailure, basis->getName());
    return 0;
  }
  addToParent(item_);
  importer->assignAttributes(basis.get(), item_);
  importer->markProcessedID(entity->getId(), item_);
  return 1;
}

ox::Reference<oxModelDefn::curve> C5K_CurveAdapter::convert(CC5GeomCurve* basis) {
  ox::Reference<oxModelDefn::curve> curve = convertBasis(basis);
  if (!curve && messages_.conversion) catia5Import::getImporter()->output()(messages_.conversion, basis->getName());
  item_ = curve;
  return curve;
}

}  // namespace oxTranslatorCATIA5
