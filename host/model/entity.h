#pragma once
// Base classes of the neutral model. Entities live on the heap and are held
// through ox::Reference handles; an entity refers to the entities it is made
// of, never back to its owner, so releasing the model frees everything.

#include <cstdint>

#include "host/base/ox_reference.h"

namespace oxModelDefn {

class label;

class entity : public ox::ReferenceCount {
 public:
  ~entity() override;

  // The id under which the producer of the model knows the entity (a reader
  // record index, for instance); 0 when none was given.
  void setStepID(int32_t id) { step_id_ = id; }
  int32_t getStepID() const { return step_id_; }

 private:
  int32_t step_id_ = 0;
};

// An entity that may be an item of a representation; it can carry a name.
class representation_item : public entity {
 public:
  representation_item();
  ~representation_item() override;

  void setName(const ox::Reference<label>& name);
  const ox::Reference<label>& getName() const { return name_; }

 private:
  ox::Reference<label> name_;
};

// A representation item that is geometry: points, curves, surfaces,
// placements and the topology built on them.
class geometric_representation_item : public representation_item {};

}  // namespace oxModelDefn
