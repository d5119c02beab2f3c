// Items gathered into a geometric set for a caller of the translator.

#include <set>
#include <vector>

#include "host/model/surface.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

namespace {

// Whether set is outer or lies inside it: nesting outer into set would then
// make a set that holds itself, which no reference count ever frees.
bool holds(const oxModelDefn::geometric_set* outer, const oxModelDefn::geometric_set* set) {
  std::vector<const oxModelDefn::geometric_set*> pending = {outer};
  std::set<const oxModelDefn::geometric_set*> seen;
  while (!pending.empty()) {
    const oxModelDefn::geometric_set* current = pending.back();
    pending.pop_back();
    if (current == set) return true;
    if (!seen.insert(current).second) continue;
    for (const auto& item : current->getItems())
      if (const auto* nested = dynamic_cast<const oxModelDefn::geometric_set*>(item.get())) pending.push_back(nested);
  }
  return false;
}

}  // namespace

void catia5Import::addItemToGeometricSet(const ox::Reference<oxModelDefn::representation_item>& item,
                                         const ox::Reference<oxModelDefn::geometric_set>& set) {
  if (!item || !set) return;
  if (auto nested = item.dynamicCast<oxModelDefn::geometric_set>()) {
    if (!holds(nested.get(), set.get())) set->addItem(nested);
  } else if (auto solid = item.dynamicCast<oxModelDefn::manifold_solid_brep>()) {
    set->addItem(solid);
  } else if (auto model = item.dynamicCast<oxModelDefn::shell_based_surface_model>()) {
    set->addItem(model);
  } else {
    set->addItem(item.dynamicCast<oxModelDefn::surface>());
  }
}

}  // namespace oxTranslatorCATIA5
