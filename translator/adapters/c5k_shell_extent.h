#pragma once
// How a closed shell of the adapters faces, and where it lies: what a body
// of several skins needs to tell a void of one of its solids from a solid of
// its own.

#include <cstdint>
#include <map>

#include "host/base/ox_linear.h"
#include "host/model/shells.h"

namespace oxTranslatorCATIA5 {

struct C5K_ShellExtent {
  // Positive when the faces face out of what they enclose, negative when
  // they face into it (the faces of a void); 0 without any edge.
  double signedVolume = 0.0;
  // The box of the points sampled along the shell's edges.
  oxLinear::Point low, high;
  bool empty = true;

  // Whether other's box lies inside this one's, within tolerance.
  bool contains(const C5K_ShellExtent& other, double tolerance) const;
};

// The shell's signed volume and box from its face bounds, sampled along their
// edges as each face uses them. apexes may give, by a face's step id, a point
// on that face's surface to fan the face from (curved faces then measure
// close to their volume); other faces are fanned from the mean of their
// edge points.
C5K_ShellExtent measureShell(const oxModelDefn::connected_face_set& shell,
                             const std::map<int32_t, oxLinear::Point>& apexes = {});

}  // namespace oxTranslatorCATIA5
