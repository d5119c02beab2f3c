#pragma once
// With wantUnstitch the skins hand the shape representation their faces as
// stand-alone trimmed surfaces instead of a solid or a surface model: each
// face becomes a curve_bounded_surface bounded by composite curves of its
// edge curves (the bare surface when no bound gives a curve), gathered in a
// geometric_set. Works on the neutral items alone.

#include "host/base/ox_containers.h"
#include "host/base/ox_reference.h"
#include "host/model/composite_curves.h"
#include "host/model/shells.h"

namespace oxTranslatorCATIA5 {

// What stands for item in the shape representation: the set of its faces as
// surfaces, the one surface when there is only one, or item itself when the
// option (or force) is off, item is no solid or surface model, or it gives
// no surface. A solid or model of one face stays as it is.
ox::Reference<oxModelDefn::geometric_representation_item> unstitchSkinItem(
    const ox::Reference<oxModelDefn::geometric_representation_item>& item, bool force);
// Adds the surfaces of the faces of a solid or surface model to set; the
// number added (0 for a single face, which is not unstitched).
int collectUnstitchedFaces(const ox::Reference<oxModelDefn::geometric_representation_item>& item,
                           const ox::Reference<oxModelDefn::geometric_set>& set);
int addUnstitchedFaces(const ox::vector<ox::Reference<oxModelDefn::face>>& faces,
                       const ox::Reference<oxModelDefn::geometric_set>& set);
// The face as a surface facing the face's way; null for an item that is no
// face on a surface.
ox::Reference<oxModelDefn::surface> makeCurveBoundedSurface(const ox::Reference<oxModelDefn::face>& face);
// The bound's edge loop as a composite of its edge curves, running as the
// bound runs; null for a vertex loop or a loop without one usable edge.
ox::Reference<oxModelDefn::boundary_curve> makeBoundaryCurve(const ox::Reference<oxModelDefn::face_bound>& bound,
                                                             bool outer);

}  // namespace oxTranslatorCATIA5
