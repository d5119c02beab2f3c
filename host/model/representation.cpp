/*
 * Keeps a representation's item list and its pointer set in step, and stores the optional scale of
 * a mapped item.
 */
#include "host/model/representation.h"

namespace oxModelDefn {

void representation::addItem(const ox::Reference<representation_item>& item) {
  if (!item) return;
  items_.append(item);
  present_.insert(item.get());
}

bool representation::isItemPresent(const ox::Reference<representation_item>& item) const {
  return item && present_.count(item.get()) != 0;
}

void mapped_item::setScale(double x, double y, double z) {
  // Set even for 1, 1, 1, so hasScale tells a given scale from the default.
  has_scale_ = true;
  scale_[0] = x;
  scale_[1] = y;
  scale_[2] = z;
}

void mapped_item::getScale(double& x, double& y, double& z) const {
  x = scale_[0];
  y = scale_[1];
  z = scale_[2];
}

}  // namespace oxModelDefn
