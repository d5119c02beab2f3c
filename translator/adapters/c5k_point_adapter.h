#pragma once

#include "host/base/ox_reference.h"
#include "host/model/points.h"
#include "reader/entities/c5_export_entity.h"

class CC5Entity;

namespace oxTranslatorCATIA5 {

// What the three point adapters share: the type check, the option gate, the
// reuse of a point converted before, the coordinates of the point entity, the
// hand-off to the shape representation and the attributes. Each adapter
// supplies its type code and its failure message.
class C5K_PointAdapter : public CC5ExportEntity {
 public:
  ~C5K_PointAdapter() override;
  int beginExport() override;
  int endExport() override { return 1; }

  const ox::Reference<oxModelDefn::cartesian_point>& getPoint() const { return point_; }

 protected:
  C5K_PointAdapter(int typeCode, const char* failureMessage);

 private:
  int type_code_;
  const char* failure_message_;
  ox::Reference<oxModelDefn::cartesian_point> point_;
  bool add_to_representation_ = true;
};

}  // namespace oxTranslatorCATIA5
