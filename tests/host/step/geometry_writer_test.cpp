/*
 * Builds small neutral models in memory, writes them as STEP and checks the text of the entities
 * that come out. Most tests put their items into the shape of a skeleton model, hand the model to
 * WrittenFile, pick an entity by the text it starts with, and follow its references to the
 * entities it uses. The expected strings therefore fix attribute order and number format as well
 * as values. The cases centre on places where neutral and STEP forms differ: knots, parameter
 * units, turned surfaces and faces, scaled placements, voids and items that have to be left out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "host/model/b_spline_curve.h"
#include "host/model/b_spline_surface.h"
#include "host/model/bounded_curves.h"
#include "host/model/composite_curves.h"
#include "host/model/conics.h"
#include "host/model/derived_surfaces.h"
#include "host/model/elementary_surfaces.h"
#include "host/model/placements.h"
#include "host/model/shells.h"
#include "host/step/step_model_writer.h"
#include "host/step/step_write_error.h"
#include "tests/support/model_skeleton.h"
#include "tests/support/neutral_shapes.h"
#include "tests/support/written_step_file.h"

namespace {

using namespace oxModelDefn;
using cv5test::referencesIn;
using cv5test::WrittenFile;
using oxLinear::Point;
using oxLinear::Vector;

// The items keep their order in the shape; the test of turned faces depends on this when it
// fetches its second item by index.
cv5test::ModelSkeleton withItems(std::initializer_list<ox::Reference<representation_item>> items) {
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("part", "part.CATPart");
  for (const auto& item : items) s.shape->addItem(item);
  return s;
}

// The points lie on y = x * x, so they are distinct and no three of them are in line. A curve on
// them needs n + degree + 1 knots, counted with multiplicity.
ox::vector<ox::Reference<cartesian_point>> row(int n) {
  ox::vector<ox::Reference<cartesian_point>> points;
  for (int i = 0; i < n; ++i) points.append(new cartesian_point(i, i * i, 0));
  return points;
}

TEST(GeometryWriter, RepeatedKnotsAreWrittenOnceWithTheirMultiplicity) {
  // Ten knots of multiplicity 1 fit six poles of degree 3, as 6 + 3 + 1 = 10. Equal neighbours are
  // merged in the file: four zeros, two halves and four ones become (4,2,4) over (0.,0.5,1.).
  auto spline = create_b_spline_curve_with_knots(row(6), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                                                 {0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1}, 3, false, 0);
  ASSERT_TRUE(spline);
  auto s = withItems({spline});
  WrittenFile file(*s.model);
  std::string written = file.only("B_SPLINE_CURVE_WITH_KNOTS(");
  EXPECT_NE(written.find(",.UNSPECIFIED.,.F.,.F.,(4,2,4),(0.,0.5,1.),.UNSPECIFIED.)"), std::string::npos) << written;
  // rfind with position 0 can match only at the start of the string, so a result of 0 means
  // "begins with". The same idiom is used throughout these tests.
  EXPECT_EQ(written.rfind("B_SPLINE_CURVE_WITH_KNOTS('',3,(#", 0), 0u) << written;
}

// What a creator was told of the entity crossing itself is written as it
// was told: 0, not crossing; 1, what a fit or a join passes, not checked.
TEST(GeometryWriter, TheSelfIntersectionFlagSaysWhatTheCreatorChecked) {
  for (int32_t value : {0, 1}) {
    SCOPED_TRACE(value);
    const std::string flag = value == 0 ? ".F." : ".U.";
    auto spline = create_b_spline_curve_with_knots(row(4), {4, 4}, {0, 1}, 3, false, value);
    ASSERT_TRUE(spline);
    ox::vector<ox::Reference<composite_curve_segment>> segments;
    segments.append(new composite_curve_segment(spline, true, 2));
    ox::Reference<surface> basis = new plane(create_axis2_placement_3d_at_origin());
    // One value goes to three creators, so the curve, the composite and the offset surface must
    // each carry the same flag. It sits at a different place in each entity, hence the three
    // search strings.
    auto s = withItems({spline, new composite_curve(segments, value), new offset_surface(basis, 1.5, value)});
    WrittenFile file(*s.model);
    EXPECT_NE(file.only("B_SPLINE_CURVE_WITH_KNOTS(").find(",.UNSPECIFIED.,.F.," + flag + ",(4,4)"), std::string::npos)
        << file.only("B_SPLINE_CURVE_WITH_KNOTS(");
    EXPECT_NE(file.only("COMPOSITE_CURVE(").find("," + flag + ")"), std::string::npos) << file.only("COMPOSITE_CURVE(");
    EXPECT_NE(file.only("OFFSET_SURFACE(").find(",1.5," + flag + ")"), std::string::npos) << file.only("OFFSET_SURFACE(");
  }
}

TEST(GeometryWriter, RationalCurveIsAComplexInstanceWithItsWeights) {
  auto arc = create_b_spline_curve_with_knots(row(3), {1.0, 0.5, 1.0}, {3, 3}, {0.0, 1.0}, 2, false, 0);
  auto s = withItems({arc});
  WrittenFile file(*s.model);
  // A complex instance lists its partial entities in alphabetical order, so BOUNDED_CURVE comes
  // first and identifies the instance. Degree and poles, knots, and weights are then spread over
  // separate parts, which are checked one by one.
  std::string written = file.only("( BOUNDED_CURVE()");
  EXPECT_NE(written.find(" B_SPLINE_CURVE(2,(#"), std::string::npos) << written;
  EXPECT_NE(written.find(" B_SPLINE_CURVE_WITH_KNOTS((3,3),(0.,1.),.UNSPECIFIED.)"), std::string::npos) << written;
  EXPECT_NE(written.find(" RATIONAL_B_SPLINE_CURVE((1.,0.5,1.))"), std::string::npos) << written;
}

// A curve whose end knots are not clamped (a periodic fit, uniform knots of
// multiplicity 1) is written in the clamped form over the same domain, so
// that its trims stay as they are.
TEST(GeometryWriter, UnclampedCurveIsWrittenClampedOverItsDomain) {
  ox::vector<ox::Reference<cartesian_point>> poles;
  ox::vector<double> knots;
  ox::vector<int32_t> multiplicities;
  for (int i = 0; i < 7; ++i) poles.append(new cartesian_point(std::cos(i * 2.0), std::sin(i * 2.0), 0));
  // Eleven single knots from -3 to 7 fit seven poles of degree 3. The domain runs from the fourth
  // knot, 0, to the fourth from the end, 4. The clamped form has the multiplicities 4, 1, 1, 1, 4,
  // again eleven in sum, so the number of poles stays seven.
  for (int i = -3; i <= 7; ++i) {
    knots.append(i);
    multiplicities.append(1);
  }
  auto spline = create_b_spline_curve_with_knots(poles, multiplicities, knots, 3, true, 0);
  ASSERT_TRUE(spline);
  auto s = withItems({new trimmed_curve(spline, 1.0, 3.5, true)});
  WrittenFile file(*s.model);
  std::string written = file.only("B_SPLINE_CURVE_WITH_KNOTS(");
  EXPECT_NE(written.find(",.UNSPECIFIED.,.T.,.F.,(4,1,1,1,4),(0.,1.,2.,3.,4.),.UNSPECIFIED.)"), std::string::npos)
      << written;
  std::string trim = file.only("TRIMMED_CURVE(");
  // Each trim is a pair of a point and a parameter value, so the text after the first value closes
  // one pair and opens the next. Both values must be the ones given to the trimmed curve, 1 and
  // 3.5.
  EXPECT_NE(trim.find("PARAMETER_VALUE(1.)),(#"), std::string::npos) << trim;
  EXPECT_NE(trim.find("PARAMETER_VALUE(3.5)),.T.,.PARAMETER.)"), std::string::npos) << trim;
}

// Trims of circles are angles in radians whatever parameter the neutral
// curve runs in; the reparametrisation itself leaves no trace.
TEST(GeometryWriter, CircleTrimsAreRadians) {
  struct Case {
    const char* name;
    ox::Reference<oxModelDefn::curve> trimmed;
    const char* trims;
  };
  ox::Reference<circle> c = new circle(create_axis2_placement_3d_at_origin(), 2.0);
  ox::Reference<reparametrised_curve> inRadians = new reparametrised_curve(c);
  // Maps the circle's own 0 to 360 degrees onto 0 to 2 pi, so a trim at pi / 2 on this curve means
  // the same point as a trim at 90 on the plain circle.
  inRadians->mapDomain(0.0, 360.0, 0.0, 2 * oxLinear::pi);
  Case cases[] = {
      {"degrees", new trimmed_curve(c, 90.0, 180.0, true), "PARAMETER_VALUE(1.5707963267948966)"},
      {"radians", new trimmed_curve(inRadians, oxLinear::pi / 2, oxLinear::pi, true), "PARAMETER_VALUE(1.5707963267948966)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto s = withItems({k.trimmed});
    WrittenFile file(*s.model);
    std::string trimmed = file.only("TRIMMED_CURVE(");
    EXPECT_NE(trimmed.find(k.trims), std::string::npos) << trimmed;
    // The last digit of pi is left out of the search, so that a rounding difference there from
    // converting between degrees and radians does not matter.
    EXPECT_NE(trimmed.find("PARAMETER_VALUE(3.14159265358979"), std::string::npos) << trimmed;
    EXPECT_NE(trimmed.find(",.T.,.PARAMETER.)"), std::string::npos) << trimmed;
    // The first reference of the trimmed curve is its basis. It must lead straight to the circle,
    // with no entity in between for the change of parameter.
    EXPECT_EQ(file.at(referencesIn(trimmed)[0]).rfind("CIRCLE('',#", 0), 0u);
    EXPECT_TRUE(file.starting("REPARAMETRISED").empty());
  }
}

TEST(GeometryWriter, ReversedReparametrisationGivesTheTrimsInTheBasisDirection) {
  // The parabola piece of an edge used backwards: mapped, reversed, trimmed.
  ox::Reference<reparametrised_curve> r = new reparametrised_curve(new parabola(create_axis2_placement_3d_at_origin(), 1.0));
  // The basis range 1 to 3 becomes 2 to 6, a factor of 2. Once reversed, a parameter p stands for
  // 4 - p / 2 on the parabola: the trim at 2 is written as 3 and the trim at 6 as 1. The basis
  // parameter falls from the first to the second, which agrees with the sense .F. expected below.
  r->mapDomain(1.0, 3.0, 2.0, 6.0);
  r->reverse(true);
  auto s = withItems({ox::Reference<curve>(new trimmed_curve(r, 2.0, 6.0, false))});
  WrittenFile file(*s.model);
  std::string trimmed = file.only("TRIMMED_CURVE(");
  EXPECT_NE(trimmed.find("PARAMETER_VALUE(3.)),(#"), std::string::npos) << trimmed;
  EXPECT_NE(trimmed.find("PARAMETER_VALUE(1.)),.F.,"), std::string::npos) << trimmed;
}

// A transposed parameterisation turns the normal: a face on it turns its
// same-sense flag, an offset its distance, a rectangle swaps its limits.
TEST(GeometryWriter, TransposedSurfaceIsWrittenAsItsBasisWithFlagsTurned) {
  ox::Reference<plane> basis = new plane(create_axis2_placement_3d_at_origin());
  ox::Reference<reparametrised_surface> turned = new reparametrised_surface(basis);
  turned->transposeSurface(true);
  turned->mapUDomain(0.0, 1.0, 0.0, 2.0);  // v of the plane = u / 2
  cv5test::NeutralBrep b;
  int v0 = b.addVertex({0, 0, 0}), v1 = b.addVertex({1, 0, 0}), v2 = b.addVertex({0, 1, 0});
  int e0 = b.addLineEdge(v0, v1), e1 = b.addLineEdge(v1, v2), e2 = b.addLineEdge(v2, v0);
  auto face = cv5test::NeutralBrep::face(turned, {b.bound({{e0, true}, {e1, true}, {e2, true}}, true)});
  // All three items share the turned surface with the face. The rectangle's u limits 0 to 4 are v
  // limits 0 to 2 on the plane because of the halving, and its v limits 1 to 3 become the plane's
  // u limits. Hence 1, 3, 0, 2 in the file.
  auto s = withItems({face, new offset_surface(turned, 2.5, 0),
                      new rectangular_trimmed_surface(turned, 0.0, 4.0, 1.0, 3.0, true, true),
                      new curve_bounded_surface(turned, {})});
  WrittenFile file(*s.model);
  // The bounded surface keeps the turn: the plane with its axes swapped.
  std::string bounded = file.only("CURVE_BOUNDED_SURFACE(");
  // Read from the inside out: bounded surface, its plane, the plane's placement, and that
  // placement's references, which are location, axis and reference direction in this order.
  std::vector<std::string> axes = referencesIn(file.at(referencesIn(file.at(referencesIn(bounded)[0]))[0]));
  ASSERT_EQ(axes.size(), 3u);
  // The normal is turned to -z and the reference direction is the old y axis. The second axis
  // follows as their cross product, (0,0,-1) x (0,1,0) = (1,0,0), the old x axis, so the axes are
  // swapped in a frame that is still right-handed. Negating zero components gives the -0. in the
  // text.
  EXPECT_EQ(file.at(axes[1]), "DIRECTION('',(-0.,-0.,-1.))");
  EXPECT_EQ(file.at(axes[2]), "DIRECTION('',(0.,1.,0.))");
  std::string written = file.only("FACE_SURFACE(");
  EXPECT_NE(written.find(",.F.)"), std::string::npos) << written;
  // The surface is the last reference of a face, after its bounds. It is the plain plane here: the
  // turn of the parameters is carried by the flag .F. alone.
  EXPECT_EQ(file.at(referencesIn(written).back()).rfind("PLANE(", 0), 0u);
  EXPECT_EQ(file.starting("PLANE(").size(), 2u) << "the plane, and its swapped form";
  EXPECT_NE(file.only("OFFSET_SURFACE(").find(",-2.5,.F.)"), std::string::npos);
  EXPECT_NE(file.only("RECTANGULAR_TRIMMED_SURFACE(").find(",1.,3.,0.,2.,.T.,.T.)"), std::string::npos)
      << file.only("RECTANGULAR_TRIMMED_SURFACE(");
}

// A curve of a cone's parameter plane in the reader's parameters (height
// along the slant) is written in the cone's own (height along the axis).
TEST(GeometryWriter, ParameterCurveFollowsTheParametersOfTheSurfaceWritten) {
  const double angle = oxLinear::pi / 3;  // cos = 0.5
  auto cone = cv5test::coneSurface({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 1.0, angle);
  // In the parameter plane the line starts at u = 0.5, height 4 and climbs with speed 2. Start and
  // speed must both be scaled by cos = 0.5; scaling the start alone would shift the point that a
  // given line parameter stands for.
  ox::Reference<line> l = new line(new cartesian_point(0.5, 4.0), new vector(new direction(0.0, 1.0), 2.0));
  ox::Reference<bounded_pcurve> p = new bounded_pcurve(cone, new trimmed_curve(l, 0.0, 1.0, true));
  auto s = withItems({p});
  WrittenFile file(*s.model);
  std::string pcurve = file.only("PCURVE(");
  EXPECT_EQ(file.at(referencesIn(pcurve)[0]).rfind("CONICAL_SURFACE(", 0), 0u);
  // The second reference of the parameter curve is its representation, whose first reference is
  // the 2D curve itself.
  std::string representation = file.at(referencesIn(pcurve)[1]);
  std::string written = file.at(referencesIn(representation)[0]);
  ASSERT_EQ(written.rfind("LINE(", 0), 0u) << "the untrimmed line, " << written;
  double u = 0, v = 0, magnitude = 0;
  ASSERT_EQ(std::sscanf(file.at(referencesIn(written)[0]).c_str(), "CARTESIAN_POINT('',(%lf,%lf))", &u, &v), 2);
  EXPECT_DOUBLE_EQ(u, 0.5);
  EXPECT_NEAR(v, 2.0, 1e-15) << "height 4 along the slant, 2 along the axis";
  std::string direction = file.at(referencesIn(written)[1]);
  // The * in the format reads the number of the direction entity without storing it, so a
  // successful scan counts one value, not two.
  ASSERT_EQ(std::sscanf(direction.c_str(), "VECTOR('',#%*d,%lf)", &magnitude), 1) << direction;
  EXPECT_NEAR(magnitude, 1.0, 1e-15) << "speed 2 along the slant, 1 along the axis";
}

// A transposed plane mirrors its parameter plane: a quarter circle there
// has no circle of the same parameter in the plane written, and becomes the
// rational quadratic through the mirrored poles.
TEST(GeometryWriter, ConicThatTheWrittenParametersMirrorIsItsRationalSpline) {
  ox::Reference<reparametrised_surface> turned = new reparametrised_surface(new plane(create_axis2_placement_3d_at_origin()));
  // Swaps u and v without any scaling, so a point (u, v) of the turned surface is (v, u) on the
  // plane written.
  turned->transposeSurface(true);
  double centre[2] = {0.0, 0.0};
  ox::Reference<circle> c = new circle(create_axis2_placement_2d(centre, nullptr), 1.0);
  auto s = withItems({ox::Reference<curve>(new bounded_pcurve(turned, new trimmed_curve(c, 0.0, 90.0, true)))});
  WrittenFile file(*s.model);
  EXPECT_TRUE(file.omissions.empty());
  EXPECT_TRUE(file.starting("CIRCLE(").empty());
  std::string representation = file.at(referencesIn(file.only("PCURVE("))[1]);
  std::string spline = file.at(referencesIn(representation)[0]);
  EXPECT_NE(spline.find(" B_SPLINE_CURVE_WITH_KNOTS((3,3),(0.,90.),.UNSPECIFIED.)"), std::string::npos) << spline;
  // The middle weight of a quarter circle is the cosine of half its angle, cos 45 degrees. The
  // knots above stay 0 and 90, the trims in degrees, since a spline may run over any range.
  EXPECT_NE(spline.find(" RATIONAL_B_SPLINE_CURVE((1.,0.7071067811865476,1.))"), std::string::npos) << spline;
  std::vector<std::string> poles = referencesIn(spline);
  ASSERT_EQ(poles.size(), 3u);
  // The quarter circle from 0 to 90 has the poles (1,0), (1,1) and (0,1). With the coordinates
  // swapped they read (0,1), (1,1), (1,0), still in the order of travel.
  const double expected[3][2] = {{0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < 3; ++i) {
    double u = -1, v = -1;
    ASSERT_EQ(std::sscanf(file.at(poles[i]).c_str(), "CARTESIAN_POINT('',(%lf,%lf))", &u, &v), 2) << file.at(poles[i]);
    EXPECT_NEAR(u, expected[i][0], 1e-15);
    EXPECT_NEAR(v, expected[i][1], 1e-15);
  }
}

TEST(GeometryWriter, FaceTurnedOverReversesItsBoundsAndIsWrittenOncePerOrientation) {
  // The last two arguments give planes that face outward, used by oriented faces that turn them
  // over. The same face element is then used once more with orientation true, so one face is
  // needed both ways round.
  auto solid = cv5test::makeBox({0, 0, 0}, 1, 1, 1, false, false);
  auto first = solid->getOuter()->getFaces()[0].dynamicCast<oriented_face>()->getFaceElement();
  ox::vector<ox::Reference<face>> both;
  both.append(new oriented_face(first, true));
  auto s = withItems({solid, new shell_based_surface_model});
  s.shape->getItems()[1].dynamicCast<shell_based_surface_model>()->addShell(new open_shell(both));
  WrittenFile file(*s.model);
  EXPECT_EQ(file.starting("FACE_SURFACE(").size(), 7u) << "six turned faces and the first one as it is";
  EXPECT_TRUE(file.starting("ORIENTED_FACE(").empty());
  size_t turned = 0;
  for (const std::string& f : file.starting("FACE_SURFACE(")) {
    // The seventh face, used as it is, is skipped here; the count after the loop makes sure that
    // the other six were really looked at.
    if (f.find(",.F.)") == std::string::npos) continue;
    ++turned;
    EXPECT_NE(file.at(referencesIn(f)[0]).find(",.F.)"), std::string::npos) << "its bound runs backwards";
  }
  EXPECT_EQ(turned, 6u);
}

TEST(GeometryWriter, ScaledAndMirroredPlacementsBecomeTransformationOperators) {
  struct Case {
    // A uniform scale of -1 is written as scale 1 with negated axes, so the second axis (0,1,0)
    // comes out as (-0.,-1.,-0.). A scale of 2 leaves the axes alone and appears as the number
    // itself.
    const char* name;
    double sx, sy, sz;
    const char* scale;
    const char* axis2;
  } cases[] = {
      {"scaled", 2, 2, 2, ",2.,#", "DIRECTION('',(0.,1.,0.))"},
      {"mirrored", -1, -1, -1, ",1.,#", "DIRECTION('',(-0.,-1.,-0.))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("asm", "asm.CATProduct");
    auto part = cv5test::addProduct(s, "part", "part.CATPart");
    ox::Reference<mapped_item> item = new mapped_item(
        new representation_map(create_axis2_placement_3d_at_origin(), part), create_axis2_placement_3d_at_origin());
    item->setScale(c.sx, c.sy, c.sz);
    s.shape->addItem(item);
    WrittenFile file(*s.model);
    std::string op = file.only("CARTESIAN_TRANSFORMATION_OPERATOR_3D(");
    EXPECT_EQ(op.rfind("CARTESIAN_TRANSFORMATION_OPERATOR_3D('','','',#", 0), 0u) << op;
    EXPECT_NE(op.find(c.scale), std::string::npos) << op;
    EXPECT_EQ(file.at(referencesIn(op)[1]), c.axis2);
    // Comparing the entity texts shows that the mapped item ends with the operator and not with a
    // plain placement.
    EXPECT_EQ(file.at(referencesIn(file.only("MAPPED_ITEM(")).back()), op) << "the operator is the target";
  }
  cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("asm", "asm.CATProduct");
  auto part = cv5test::addProduct(s, "part", "part.CATPart");
  ox::Reference<mapped_item> uneven = new mapped_item(
      new representation_map(create_axis2_placement_3d_at_origin(), part), create_axis2_placement_3d_at_origin());
  uneven->setScale(1, 2, 1);
  s.shape->addItem(uneven);
  WrittenFile file(*s.model);
  EXPECT_TRUE(file.starting("MAPPED_ITEM(").empty()) << "a scale per axis has no STEP form";
  EXPECT_EQ(file.omissions.size(), 1u);
}

TEST(GeometryWriter, DegenerateTorusKeepsItsChoiceOfPart) {
  // The first torus has a minor radius of 1, larger than its major radius of 0.5, so it meets
  // itself; its last argument, false, appears as .F. at the end. The second is an ordinary ring
  // with radii 3 and 1, and its entity ends without such a flag.
  auto s = withItems({new toroidal_surface(create_axis2_placement_3d_at_origin(), 0.5, 1.0, true, false),
                      new toroidal_surface(create_axis2_placement_3d_at_origin(), 3.0, 1.0, false, true)});
  WrittenFile file(*s.model);
  EXPECT_NE(file.only("DEGENERATE_TOROIDAL_SURFACE(").find(",0.5,1.,.F.)"), std::string::npos);
  EXPECT_NE(file.only("TOROIDAL_SURFACE(").find(",3.,1.)"), std::string::npos);
}

// The void's faces face into it; the shell written for it holds them turned
// out of the void and is used with orientation false, whichever way each face
// got its facing.
TEST(GeometryWriter, SolidWithAVoidIsABrepWithVoidsOverItsShellTurnedOver) {
  struct Case {
    const char* name;
    bool inwardPlanes, orientation;
    const char* writtenSense;  // of the faces in the void's closed shell
  } cases[] = {
      {"outward planes turned over", false, false, ",.T.)"},
      {"inward planes used as they are", true, true, ",.F.)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto solid = cv5test::makeBox({0, 0, 0}, 10, 10, 10);
    // The small box spans 2 to 5 on each axis, inside the one from 0 to 10. Both cases make its
    // faces point into the void, either by turning outward planes over or by using inward planes
    // directly.
    solid->addVoid(cv5test::makeBox({2, 2, 2}, 3, 3, 3, c.inwardPlanes, c.orientation)->getOuter());
    ASSERT_EQ(solid->getNumVoids(), 1u);
    // Voids are counted from 0, so with one void index 1 is past the end and yields an empty
    // reference.
    EXPECT_FALSE(solid->getVoid(1));
    auto s = withItems({solid});
    WrittenFile file(*s.model);
    EXPECT_TRUE(file.starting("MANIFOLD_SOLID_BREP(").empty());
    const std::string brep = file.only("BREP_WITH_VOIDS(");
    const std::vector<std::string> refs = referencesIn(brep);
    ASSERT_EQ(refs.size(), 2u) << brep;
    EXPECT_EQ(brep.rfind("BREP_WITH_VOIDS(''," + refs[0] + ",(" + refs[1] + "))", 0), 0u) << brep;
    EXPECT_EQ(file.at(refs[0]).rfind("CLOSED_SHELL(", 0), 0u);
    const std::string oriented = file.at(refs[1]);
    const std::vector<std::string> element = referencesIn(oriented);
    ASSERT_EQ(element.size(), 1u) << oriented;
    // The asterisk stands for the inherited face list, which is derived from the shell referred
    // to. The flag .F. turns that shell back, so that seen from the solid its faces point into the
    // void again.
    EXPECT_EQ(oriented, "ORIENTED_CLOSED_SHELL('',*," + element[0] + ",.F.)");
    const std::string shell = file.at(element[0]);
    ASSERT_EQ(shell.rfind("CLOSED_SHELL(", 0), 0u) << shell;
    ASSERT_EQ(referencesIn(shell).size(), 6u);
    // Outward planes need no turning to point out of the void and keep .T.; inward planes must be
    // turned and get .F.
    for (const std::string& f : referencesIn(shell)) {
      EXPECT_EQ(file.at(f).rfind("FACE_SURFACE(", 0), 0u);
      EXPECT_NE(file.at(f).find(c.writtenSense), std::string::npos) << file.at(f);
    }
  }
}

TEST(GeometryWriter, GeometricSetTakesNestedSetsApartAndLeavesOutWhatItCannotHold) {
  ox::Reference<geometric_set> inner = new geometric_set;
  inner->addItem(new cartesian_point(1, 2, 3));
  ox::Reference<geometric_set> outer = new geometric_set;
  // The nested set does not appear as an element of its own: its point joins the line segment,
  // which gives the two references counted below.
  outer->addItem(inner);
  outer->addItem(cv5test::lineSegment({0, 0, 0}, {1, 0, 0}));
  auto s = withItems({outer});
  WrittenFile file(*s.model);
  EXPECT_EQ(referencesIn(file.only("GEOMETRIC_CURVE_SET(")).size(), 2u);
  // Topology in a set, and a curve that cannot be written, leave the set with its other elements.
  ox::Reference<geometric_set> mixed = new geometric_set;
  mixed->addItem(cv5test::makeBox({0, 0, 0}, 1, 1, 1));
  // Two poles of degree 3 need 2 + 3 + 1 = 6 knots, but the multiplicities add up to 4, so this
  // curve cannot be written.
  mixed->addItem(new b_spline_curve(3, row(2), {4}, {0.0}, {}, b_spline_curve_form::unspecified, logical::logical_false,
                                    logical::logical_false, knot_type::unspecified));
  mixed->addItem(new cartesian_point(1, 2, 3));
  auto t = withItems({mixed});
  WrittenFile written(*t.model);
  std::string set = written.only("GEOMETRIC_CURVE_SET(");
  ASSERT_EQ(referencesIn(set).size(), 1u) << set;
  EXPECT_EQ(written.at(referencesIn(set)[0]).rfind("CARTESIAN_POINT(", 0), 0u);
  // The omissions are listed in the order of the elements, the solid before the curve, and each
  // line names the type left out and the reason.
  ASSERT_EQ(written.omissions.size(), 2u);
  EXPECT_EQ(written.omissions[0].rfind("left out manifold_solid_brep: a geometric set holds", 0), 0u)
      << written.omissions[0];
  EXPECT_EQ(written.omissions[1].rfind("left out b_spline_curve: a B-spline curve with inconsistent counts", 0), 0u)
      << written.omissions[1];
  EXPECT_TRUE(written.starting("MANIFOLD_SOLID_BREP(").empty());
}

}  // namespace
