#pragma once
// The translator's entry: converts one CATIA V5 part or product file into a
// neutral model. The result is null when nothing was converted; the reason
// has then been written to the host's output stream.

#include "host/base/ox_os_filename.h"
#include "host/base/ox_reference.h"
#include "host/model/model.h"

ox::Reference<oxModelDefn::model> importCatiaV5File(const oxOS::Filename& file);
