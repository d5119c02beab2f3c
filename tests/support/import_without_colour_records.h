#pragma once
// A conversion as the driver makes it, with the part's colour records left
// unread, so that the faces of bodies take the colours of their naming
// records.

#include <string>

#include "host/base/ox_reference.h"
#include "host/model/model.h"

namespace cv5test {

// The converted model, or null with the driver's messages.
ox::Reference<oxModelDefn::model> importWithoutColourRecords(const std::string& path);

}  // namespace cv5test
