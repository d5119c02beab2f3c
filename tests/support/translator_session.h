#pragma once

#include "host/model/representation.h"
#include "translator/cv5_catia_v5_import.h"

namespace cv5test {

// A driver whose model and shape representation exist, as during a part walk:
// the adapters reach it through the process-wide importer.
class TranslatorSession : public oxTranslatorCATIA5::cv5CatiaV5Import {
 public:
  TranslatorSession();
  ~TranslatorSession() override;
  ox::Reference<oxModelDefn::geometric_shape_representation> rep;
};

}  // namespace cv5test
