#pragma once
// A conversion as importCatiaV5File makes it, with the translator's full set
// of adapters installed (faces, loops and skins included) whatever the driver
// installs for real documents.

#include "host/base/ox_os_filename.h"
#include "host/base/ox_reference.h"
#include "host/model/model.h"

namespace cv5test {

// The converted model, or null with the driver's messages.
ox::Reference<oxModelDefn::model> importWithFaces(const oxOS::Filename& file);

}  // namespace cv5test
