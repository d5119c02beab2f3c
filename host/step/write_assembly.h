#pragma once
// A rigid placement of one product's shape in another's, written as the
// assembly structure of AP214: the next assembly usage of the component's
// product definition in the assembly's, and the relationship of the two
// shapes that carries the placement (the component's origin onto its
// target). Readers such as OCCT find one assembly tree with named
// components in it. A placement that scales or mirrors is no rigid
// transformation and stays a mapped item; so does a rigid one met anywhere
// but among the items of its assembly's shape (a style or layer of it).

#include <cstdint>

#include "host/model/representation.h"
#include "host/step/step_writer.h"

namespace cv5step {

// item as a rigid placement of another product's shape in assembly; null
// when it is none (no mapped item, a scale or mirror, targets that are no 3D
// placements, or a shape of no product).
const oxModelDefn::mapped_item* rigidComponentPlacement(const StepWriter& w, const oxModelDefn::representation& assembly,
                                                        const oxModelDefn::representation_item& item);

// The usage of placement's product in assembly's, assembly written as the
// instance assemblyShape; placement is one that rigidComponentPlacement
// gives. The usage is named by the mapped item.
void writeComponentUsage(StepWriter& w, const oxModelDefn::representation& assembly, int64_t assemblyShape,
                         const oxModelDefn::mapped_item& placement);

}  // namespace cv5step
