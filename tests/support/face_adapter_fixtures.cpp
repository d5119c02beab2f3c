/*
 * Lets face and skin adapters be tested with ready-made bounds: the creator makes a hook for each
 * loop and real adapters for other types, and each hook passes its parent face the next bound.
 */
#include "tests/support/face_adapter_fixtures.h"

#include "translator/adapters/c5k_surface.h"

namespace cv5test {

namespace {

class LoopHook : public CC5ExportEntity {
 public:
  explicit LoopHook(HandedBounds& owner) : owner_(owner) {}
  int endExport() override {
    CC5Entity* face = getEntity()->getParent();
    auto* adapter = face ? dynamic_cast<oxTranslatorCATIA5::C5K_Surface*>(face->getExportEntity()) : nullptr;
    // Indexing makes an empty list for a face without prepared bounds; a loop without a parent
    // looks under -1.
    auto& left = owner_.bounds[face ? face->getId() : -1];
    // A face met again gets the surface of the face made first, as the loop
    // adapter gives it.
    if (adapter && !adapter->getSurface() && adapter->getFace()) adapter->setSurface(adapter->getFace()->getFaceGeometry());
    if (adapter && !left.empty()) {
      // Bounds leave the list in the order the test stored them.
      adapter->addBound(left.front());
      left.erase(left.begin());
    }
    return 1;
  }

 private:
  HandedBounds& owner_;
};

}  // namespace

// The type is stored before the adapter is created, so getType() already answers.
AdaptedOwner::AdaptedOwner(int type, int32_t id, const char* name) : CC5Entity(id, nullptr), type_(type) {
  if (name) setName(name);
  createExportEntity();
}

CC5ExportEntity* HandedBounds::create(int typeCode) {
  if (typeCode == kEntityLoop) return new LoopHook(*this);
  return adapters_.create(typeCode);
}

ox::Reference<oxModelDefn::face_bound> anyBound() {
  return new oxModelDefn::face_outer_bound(
      new oxModelDefn::edge_loop(ox::vector<ox::Reference<oxModelDefn::oriented_edge>>()), true);
}

}  // namespace cv5test
