#include "host/model/model.h"

namespace oxModelDefn {

// The model holds its definition; the definition keeps no handle on the model,
// so the two never keep each other alive.
model_definition::model_definition(model* owner) {
  if (owner) owner->definition_ = this;
}

}  // namespace oxModelDefn
