#pragma once

#include "reader/entities/c5_export_entity.h"

namespace oxTranslatorCATIA5 {

// The translator's factory of adapters, installed in the reading library for
// the length of one conversion. Entity kinds that the translator does not
// convert get no adapter; their containers still walk their children.
class C5K_EntityCreator : public CC5ExportEntityCreator {
 public:
  C5K_EntityCreator() = default;
  ~C5K_EntityCreator() override = default;
  CC5ExportEntity* create(int typeCode) override;
};

}  // namespace oxTranslatorCATIA5
