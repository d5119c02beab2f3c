#pragma once

#include "host/base/ox_containers.h"
#include "host/base/ox_reference.h"
#include "host/model/composite_curves.h"
#include "host/model/entity.h"
#include "reader/entities/c5_export_entity.h"

class CC5Entity;

namespace oxTranslatorCATIA5 {

// Collects the curves its children's adapters hand over (addToParent) and
// assembles them, when the walk leaves the composite, into one composite
// curve of the shape representation.
class C5K_CompositeCurve : public CC5ExportEntity {
 public:
  C5K_CompositeCurve();
  ~C5K_CompositeCurve() override;
  int beginExport() override;
  int endExport() override;

  // Items that are no curve are ignored.
  void addSegment(const ox::Reference<oxModelDefn::geometric_representation_item>& item, bool sense);
  ox::Reference<oxModelDefn::composite_curve> buildCompositeCurve(CC5Entity* entity);

  const ox::vector<ox::Reference<oxModelDefn::composite_curve_segment>>& getSegments() const { return segments_; }

 private:
  ox::vector<ox::Reference<oxModelDefn::composite_curve_segment>> segments_;
};

}  // namespace oxTranslatorCATIA5
