#pragma once
// The driver of one import: takes its options from the host's option set
// "catiaV5Input" and runs the import steps on the host's stack.

#include "host/base/ox_os_filename.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

class cv5CatiaV5Import : public catia5Import {
 public:
  cv5CatiaV5Import();
  cv5CatiaV5Import(const cv5CatiaV5Import& other) = default;
  ~cv5CatiaV5Import() override;

  // Its own option set's values, or the defaults without one.
  bool wantSolids() override;
  bool wantSheets() override;
  bool wantCurves() override;
  bool wantPoints() override;
  bool wantInvisible() override;
  bool wantInfinite() override;
  bool wantUnstitch() override;
  float fitTolerance() override;
  // "CATIA V5 Part", "CATIA V5 Product" or "unknown" by the file's suffix.
  void setRootTypeInfo(const oxOS::Filename& file) override;

  // Prints the options, then initialize, model, conversion, styled items and
  // finalize. The model is read with getModel afterwards.
  void importCatiaV5File(const oxOS::Filename& file);
};

}  // namespace oxTranslatorCATIA5
