/*
 * Defines the special members and setName with text_entities.h included, as entity.h only
 * forward-declares label.
 */
#include "host/model/entity.h"

#include "host/model/text_entities.h"

namespace oxModelDefn {

entity::~entity() = default;

representation_item::representation_item() = default;
representation_item::~representation_item() = default;

void representation_item::setName(const ox::Reference<label>& name) { name_ = name; }

}  // namespace oxModelDefn
