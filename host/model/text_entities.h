#pragma once
// The small text entities: a label names something, an identifier tells
// which one it is, a text describes it.

#include "host/base/ox_string.h"
#include "host/model/entity.h"

namespace oxModelDefn {

class text_entity : public entity {
 public:
  explicit text_entity(const oxString::IString& text) : text_(text) {}
  const oxString::IString& getText() const { return text_; }

 private:
  oxString::IString text_;
};

class label : public text_entity {
 public:
  using text_entity::text_entity;
};

class identifier : public text_entity {
 public:
  using text_entity::text_entity;
};

class text : public text_entity {
 public:
  using text_entity::text_entity;
};

}  // namespace oxModelDefn
