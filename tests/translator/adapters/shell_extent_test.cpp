/*
 * Measures shells whose volume is known beforehand and checks the signed volume and the bounding
 * box that measureShell returns. Boxes give exact figures for the sign and for containment, while
 * a cylinder built edge by edge shows how much a curved face loses when it is fanned into
 * triangles, and how an apex given for a face reduces the loss.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "host/model/shells.h"
#include "tests/support/neutral_shapes.h"
#include "translator/adapters/c5k_shell_extent.h"

namespace {

using cv5test::NeutralBrep;
using oxLinear::Point;
using oxLinear::Vector;
using oxTranslatorCATIA5::C5K_ShellExtent;
using oxTranslatorCATIA5::measureShell;

// The sign follows how the faces face, whichever flags give them their facing.
TEST(ShellExtent, ABoxMeasuresItsVolumeSignedByItsFacingAndItsBox) {
  // The volume is 10 * 20 * 30 = 6000, positive when exactly one of the two flags is true: outward
  // planes kept, or inward planes turned over.
  const struct {
    const char* what;
    bool inwardPlanes, orientation;
    double volume;
  } cases[] = {
      {"outward planes as they are", false, true, 6000.0},
      {"inward planes turned over", true, false, 6000.0},
      {"outward planes turned over", false, false, -6000.0},
      {"inward planes as they are", true, true, -6000.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto box = cv5test::makeBox({1000, -2000, 3000}, 10, 20, 30, c.inwardPlanes, c.orientation);
    const C5K_ShellExtent extent = measureShell(*box->getOuter());
    ASSERT_FALSE(extent.empty);
    EXPECT_NEAR(extent.signedVolume, c.volume, 1e-9 * 6000.0);
    EXPECT_EQ(extent.low.x, 1000.0);
    // The low corner is the one given to makeBox, and the high z is 3000 + 30.
    EXPECT_EQ(extent.high.z, 3030.0);
  }
  const C5K_ShellExtent outer = measureShell(*cv5test::makeBox({0, 0, 0}, 10, 10, 10)->getOuter());
  const C5K_ShellExtent inner = measureShell(*cv5test::makeBox({2, 2, 2}, 3, 3, 3)->getOuter());
  // This box spans x from 8 to 11 and so passes the outer box's 10, though its y and z, from 2 to
  // 5, lie within.
  const C5K_ShellExtent across = measureShell(*cv5test::makeBox({8, 2, 2}, 3, 3, 3)->getOuter());
  EXPECT_TRUE(outer.contains(inner, 0.001));
  EXPECT_FALSE(inner.contains(outer, 0.001));
  EXPECT_FALSE(outer.contains(across, 0.001));
  EXPECT_FALSE(outer.contains(C5K_ShellExtent(), 0.001)) << "a shell without edges lies nowhere";
}

// Curved faces are measured through their edges, each face fanned from the
// mean of its edge points: a half cylinder loses what lies between it and its
// fan, but the sign holds; fanned from a point of its surface it loses less.
TEST(ShellExtent, ACylinderBetweenTwoPlanesMeasuresNearItsVolume) {
  const double r = 5, h = 10, pi = oxLinear::pi;
  const Vector x(1, 0, 0), y(0, 1, 0);
  NeutralBrep b;
  int v[2][2];  // [top][angle 0 or pi]
  for (int t = 0; t < 2; ++t)
    for (int a = 0; a < 2; ++a) v[t][a] = b.addVertex({a ? -r : r, 0.0, t ? h : 0.0});
  int arc[2][2], generator[2];
  // Half 0 runs from angle 0 to pi and half 1 from pi to 2 pi, so each arc ends at the vertex
  // where the other starts.
  for (int t = 0; t < 2; ++t)
    for (int half = 0; half < 2; ++half)
      arc[t][half] = b.addEdge(v[t][half], v[t][1 - half],
                               cv5test::circularArc({0, 0, t ? h : 0.0}, x, y, r, half * pi, (half + 1) * pi));
  for (int a = 0; a < 2; ++a) generator[a] = b.addLineEdge(v[0][a], v[1][a]);
  std::vector<std::pair<ox::Reference<oxModelDefn::face>, bool>> faces;
  auto cylinder = cv5test::cylinderSurface({0, 0, 0}, x, y, r);
  // Each loop follows the bottom arc, climbs the generator at its end, returns along the top arc
  // and descends at its start, which is counterclockwise seen from outside.
  for (int half = 0; half < 2; ++half)
    faces.push_back({NeutralBrep::face(cylinder, {b.bound({{arc[0][half], true}, {generator[1 - half], true},
                                                            {arc[1][half], false}, {generator[half], false}},
                                                           true)}),
                     true});
  // The axes are swapped to make the normal y cross x point down, out of the solid, and the arcs
  // are reversed to match.
  faces.push_back({NeutralBrep::face(cv5test::planeSurface({0, 0, 0}, y, x),
                                     {b.bound({{arc[0][1], false}, {arc[0][0], false}}, true)}),
                   true});
  faces.push_back({NeutralBrep::face(cv5test::planeSurface({0, 0, h}, x, y),
                                     {b.bound({{arc[1][0], true}, {arc[1][1], true}}, true)}),
                   true});
  const double volume = pi * r * r * h;
  const double outward = measureShell(*cv5test::solidOf(faces)->getOuter()).signedVolume;
  EXPECT_GT(outward, 0.4 * volume);
  EXPECT_LT(outward, volume);
  // Fanned from points amid the halves, the cylinder measures closer to its volume.
  auto solid = cv5test::solidOf(faces);
  // The apexes are looked up by step id, so the ids follow the order of the faces: 1 and 2 are the
  // curved halves, 3 and 4 the flat ends, which get no apex.
  for (size_t k = 0; k < 4; ++k) solid->getOuter()->getFaces()[k]->setStepID(static_cast<int32_t>(k + 1));
  const std::map<int32_t, Point> apexes = {{1, Point(0, r, h / 2)}, {2, Point(0, -r, h / 2)}};
  const double fanned = measureShell(*solid->getOuter(), apexes).signedVolume;
  EXPECT_GT(fanned, 0.7 * volume);
  EXPECT_GT(fanned, outward);
  EXPECT_LT(fanned, volume);
  // Turning the four faces over must only change the sign, so the result is compared with outward,
  // which was also measured without apexes.
  for (auto& f : faces) f.second = false;
  EXPECT_NEAR(measureShell(*cv5test::solidOf(faces)->getOuter()).signedVolume, -outward, 1e-9 * volume);
}

}  // namespace
