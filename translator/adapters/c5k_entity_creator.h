#pragma once

#include "reader/entities/c5_export_entity.h"

namespace oxTranslatorCATIA5 {

// The translator's factory of adapters, installed in the reading library for
// the length of one conversion. Entity kinds that the translator does not
// convert get no adapter; their containers still walk their children.
class C5K_EntityCreator : public CC5ExportEntityCreator {
 public:
  C5K_EntityCreator() = default;
  // Without faces, faces and skins get no adapter: the faces of a document get
  // their bounds from the adapters of their loops, and until loops have one
  // every face of a real part would only fail with its messages.
  explicit C5K_EntityCreator(bool withFaces) : with_faces_(withFaces) {}
  ~C5K_EntityCreator() override = default;
  CC5ExportEntity* create(int typeCode) override;

 private:
  bool with_faces_ = true;
};

}  // namespace oxTranslatorCATIA5
