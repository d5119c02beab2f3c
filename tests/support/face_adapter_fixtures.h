#pragma once
// What the face and skin adapters need around them in a test: an owner with
// the translator's adapter, and loops that hand in bounds made by the test,
// as the loop adapters will hand in the bounds they make.

#include <cstdint>
#include <map>
#include <vector>

#include "host/base/ox_reference.h"
#include "host/model/topology.h"
#include "reader/entities/c5_entity.h"
#include "reader/entities/c5_export_entity.h"
#include "translator/adapters/c5k_entity_creator.h"

namespace cv5test {

// A container (a body, a surface group, a curve group, a composite curve)
// with the adapter of its type, under no parent.
class AdaptedOwner : public CC5Entity {
 public:
  explicit AdaptedOwner(int type, int32_t id = 0, const char* name = nullptr);
  int getType() const override { return type_; }

 private:
  int type_;
};

// The translator's adapters, and loops that give their face the next bound
// the test left for it (and a face met again the surface of the face made
// first, as the loop adapters give it).
class HandedBounds : public CC5ExportEntityCreator {
 public:
  CC5ExportEntity* create(int typeCode) override;
  std::map<int32_t, std::vector<ox::Reference<oxModelDefn::face_bound>>> bounds;  // by face record

 private:
  oxTranslatorCATIA5::C5K_EntityCreator adapters_;
};

// An outer bound over an empty loop, for faces whose shape does not matter.
ox::Reference<oxModelDefn::face_bound> anyBound();

}  // namespace cv5test
