#pragma once
// The text of an optional label, identifier or text entity; empty when null.

#include <string>

#include "host/base/ox_reference.h"
#include "host/model/text_entities.h"

namespace cv5step {

template <class T>
std::string textOf(const ox::Reference<T>& entity) {
  return entity ? entity->getText().asMultibyte() : std::string();
}

}  // namespace cv5step
