#pragma once

#include "host/base/ox_reference.h"
#include "host/model/curve.h"
#include "translator/adapters/c5k_curve.h"

class CC5GeomCurve;

namespace oxTranslatorCATIA5 {

// The lines of a bounded curve adapter; null where the adapter writes none.
// missingBasis carries the bounded curve's name, the other two the basis
// curve's name.
struct C5K_CurveMessages {
  const char* missingBasis;
  const char* conversion;
  const char* exportFailure;
};

// What the seven bounded curve adapters share: the type check, the option
// gate, the reuse of a curve converted before, the basis curve, the hand-off
// to the parent and the attributes. Each adapter supplies its entity code,
// its messages and the builder of its basis curve.
class C5K_CurveAdapter : public C5K_Curve {
 public:
  ~C5K_CurveAdapter() override;
  int beginExport() override;
  int endExport() override { return 1; }

  const ox::Reference<oxModelDefn::geometric_representation_item>& getItem() const { return item_; }

 protected:
  C5K_CurveAdapter(int entityCode, const C5K_CurveMessages& messages);

 private:
  // The builder of the adapter's kind, trimmed to the bounded curve.
  virtual ox::Reference<oxModelDefn::curve> convertBasis(CC5GeomCurve* basis) = 0;
  ox::Reference<oxModelDefn::curve> convert(CC5GeomCurve* basis);

  int entity_code_;
  C5K_CurveMessages messages_;
  ox::Reference<oxModelDefn::geometric_representation_item> item_;
};

}  // namespace oxTranslatorCATIA5
