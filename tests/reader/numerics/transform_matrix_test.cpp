/*
 * Fixes the conventions of the 4x4 matrix and the small vector types used with it. Elements are
 * stored row by row, points are column vectors multiplied from the right, and the translation sits
 * in the fourth column. A shared table of frames with known determinants feeds both the
 * determinant and the inverse tests. Further tests pin the thresholds for division by w,
 * normalising and comparison, and what an inverse holds when elimination stops early.
 */
#include "reader/numerics/transform_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

const double kPi = 3.14159265358979323846;

// Builds the axis-angle rotation matrix. The axis is taken by value because normalize changes it
// in place, and it must be long enough to be normalised. For the z axis and a quarter turn c = 0,
// s = 1 and t = 1, so the first column is (0, 1, 0) and x turns into y.
CUtMatrix4x4 rotationAbout(CUtVector3 axis, double angle, CUtVector3 origin = {}) {
  axis.normalize();
  const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  const double x = axis.x, y = axis.y, z = axis.z;
  return CUtMatrix4x4(t * x * x + c, t * x * y - s * z, t * x * z + s * y, origin.x,
                      t * x * y + s * z, t * y * y + c, t * y * z - s * x, origin.y,
                      t * x * z - s * y, t * y * z + s * x, t * z * z + c, origin.z);
}

void expectNear(const CUtMatrix4x4& a, const CUtMatrix4x4& b, double tol, const std::string& what) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j)
      EXPECT_NEAR(a(i, j), b(i, j), tol) << what << " (" << i << "," << j << ")";
  }
}

// The order of the arguments matters: swapping them negates the result, which would exchange the
// left-handed and right-handed frames below.
CUtVector3 crossOf(const CUtVector3& a, const CUtVector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

TEST(CUtMatrix4x4, DefaultIsTheIdentity) {
  const CUtMatrix4x4 m;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_EQ(m(i, j), i == j ? 1.0 : 0.0);
  }
  EXPECT_EQ(m.determinant(), 1.0);
  EXPECT_EQ(m.isMirror(), 0);
  // Index 5 is row 1, column 1 in row-major order, since 5 = 1 * 4 + 1.
  EXPECT_EQ(m.data()[5], 1.0);
}

TEST(CUtMatrix4x4, ConstructorsFillRowMajor) {
  float f[16];
  // Most multiples of 0.1f have no short decimal value, so the exact comparison passes only if
  // each float is widened as it is, without rounding or a decimal detour.
  for (int k = 0; k < 16; ++k) f[k] = 0.1f * k;
  const CUtMatrix4x4 widened(f);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(widened(k / 4, k % 4), static_cast<double>(f[k]));

  // Twelve numbers fill the first three rows; the fourth becomes (0, 0, 0, 1), which keeps the
  // matrix affine.
  const CUtMatrix4x4 twelve(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(twelve.data()[k], k + 1.0);
  EXPECT_EQ(twelve(3, 0), 0.0);
  EXPECT_EQ(twelve(3, 1), 0.0);
  EXPECT_EQ(twelve(3, 2), 0.0);
  EXPECT_EQ(twelve(3, 3), 1.0);

  const CUtVector3 a(1, 2, 3), b(4, 5, 6), c(7, 8, 9), o(10, 11, 12);
  // The axes are laid out as rows in one matrix and as columns in the other, but the origin goes
  // to the fourth column in both. The two are therefore transposes only in their upper 3x3 block.
  const CUtMatrix4x4 rows = CUtMatrix4x4::fromAxisRowsAndOrigin(a, b, c, o);
  const CUtMatrix4x4 cols = CUtMatrix4x4::fromAxisColumnsAndOrigin(a, b, c, o);
  EXPECT_EQ(rows(1, 0), 4.0);
  EXPECT_EQ(rows(0, 3), 10.0);
  EXPECT_EQ(cols(1, 0), 2.0);
  EXPECT_EQ(cols(1, 3), 11.0);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_EQ(rows(i, j), cols(j, i));
    EXPECT_EQ(rows(i, 3), cols(i, 3));
  }
  EXPECT_EQ(rows(3, 3), 1.0);
  EXPECT_EQ(cols(3, 0), 0.0);

  const double ad[3] = {1, 2, 3}, bd[3] = {4, 5, 6}, cd[3] = {7, 8, 9}, od[3] = {10, 11, 12};
  EXPECT_EQ(CUtMatrix4x4::fromAxisColumnsAndOrigin(ad, bd, cd, od), cols);
}

TEST(CUtMatrix4x4, FrameMapsLocalPointsAndDirections) {
  const CUtMatrix4x4 m = CUtMatrix4x4::fromAxisColumnsAndOrigin(
      CUtVector3(1, 0, 0), CUtVector3(0, 1, 0), CUtVector3(0, 0, 1), CUtVector3(1, 2, 3));
  // A point receives the translation (1, 2, 3), while a direction with the same components is left
  // without it.
  CUtVector3 p(1, 0, 0);
  m.transformPoint(p);
  EXPECT_EQ(p.x, 2.0);
  EXPECT_EQ(p.y, 2.0);
  EXPECT_EQ(p.z, 3.0);
  CUtVector3 d(1, 0, 0);
  m.transformVector(d);
  EXPECT_EQ(d.x, 1.0);
  EXPECT_EQ(d.y, 0.0);
  EXPECT_EQ(d.z, 0.0);

  // A rotated frame: local (x, y, z) goes to o + x a + y b + z c.
  const CUtVector3 a(0, 1, 0), b(-1, 0, 0), c(0, 0, 1), o(5, 0, -1);
  const CUtMatrix4x4 f = CUtMatrix4x4::fromAxisColumnsAndOrigin(a, b, c, o);
  // The axes give 2 a + 3 b + 4 c = (-3, 2, 4); adding the origin (5, 0, -1) gives the point (2,
  // 2, 3). The direction v below stops at the first sum.
  double q[3] = {2, 3, 4};
  f.transformPoint(q);
  EXPECT_EQ(q[0], 5.0 - 3.0);
  EXPECT_EQ(q[1], 2.0);
  EXPECT_EQ(q[2], 3.0);
  double v[3] = {2, 3, 4};
  f.transformVector(v);
  EXPECT_EQ(v[0], -3.0);
  EXPECT_EQ(v[1], 2.0);
  EXPECT_EQ(v[2], 4.0);
  // translatePoint adds the origin alone and skips the rotation: (2, 3, 4) becomes (7, 3, 3).
  CUtVector3 t(2, 3, 4);
  f.translatePoint(t);
  EXPECT_EQ(t.x, 7.0);
  EXPECT_EQ(t.y, 3.0);
  EXPECT_EQ(t.z, 3.0);
}

TEST(CUtMatrix4x4, TransformPointDividesOnlyByASignificantW) {
  struct Case {
    double w;
    double scale;
  };
  // The bottom row is (0, 0, 0, w), so w is also the fourth coordinate of the result. The shifted
  // point (2, 3, 4) is scaled by 1 / w, but a w of magnitude 1e-8 or less leaves it undivided. The
  // negative entries show that the size of w decides, not its sign.
  const Case cases[] = {{1.0, 1.0},  {2.0, 0.5},   {-4.0, -0.25},
                        {1e-9, 1.0}, {-1e-8, 1.0}, {0.0, 1.0}};
  for (const Case& c : cases) {
    CUtMatrix4x4 m(1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3);
    m(3, 3) = c.w;
    CUtVector3 p(1, 1, 1);
    CUtVector3& r = m.transformPoint(p);
    // The point is changed in place and returned by reference, so calls can be chained.
    EXPECT_EQ(&r, &p);
    EXPECT_DOUBLE_EQ(p.x, 2.0 * c.scale) << "w = " << c.w;
    EXPECT_DOUBLE_EQ(p.y, 3.0 * c.scale) << "w = " << c.w;
    EXPECT_DOUBLE_EQ(p.z, 4.0 * c.scale) << "w = " << c.w;
  }
}

TEST(CUtMatrix4x4, ProductComposesRightToLeft) {
  // With rotate applied first, (1, 0, 0) turns to (0, 1, 0) and moves to (10, 1, 0). In the other
  // order it moves to (11, 0, 0) and then turns to (0, 11, 0).
  const CUtMatrix4x4 translate(1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0);
  const CUtMatrix4x4 rotate = rotationAbout({0, 0, 1}, kPi / 2);
  CUtVector3 p(1, 0, 0);
  (translate * rotate).transformPoint(p);  // rotate first, then translate
  EXPECT_NEAR(p.x, 10.0, 1e-15);
  EXPECT_NEAR(p.y, 1.0, 1e-15);
  CUtVector3 q(1, 0, 0);
  (rotate * translate).transformPoint(q);
  EXPECT_NEAR(q.x, 0.0, 1e-14);
  EXPECT_NEAR(q.y, 11.0, 1e-14);

  // The in-place product multiplies on the right, so the new factor acts on a point before the
  // existing matrix does.
  CUtMatrix4x4 inPlace = translate;
  CUtMatrix4x4& self = (inPlace *= rotate);
  EXPECT_EQ(&self, &inPlace);
  EXPECT_EQ(inPlace, translate * rotate);
}

struct FrameCase {
  const char* name;
  CUtMatrix4x4 m;
  double determinant;
};

std::vector<FrameCase> frameCases() {
  // The vectors a and b are perpendicular, since 2 + 2 - 4 = 0, and c is (-6, 6, -3). The
  // determinant with columns a, b, c is c . c = 81, and negating c turns it into -81.
  const CUtVector3 a(1, 2, 2), b(2, 1, -2);
  const CUtVector3 c = crossOf(a, b);
  const CUtVector3 negC(-c.x, -c.y, -c.z);
  return {
      {"rotation about z", rotationAbout({0, 0, 1}, 0.3, {1, 2, 3}), 1.0},
      {"rotation about x", rotationAbout({1, 0, 0}, -2.0), 1.0},
      {"rotation about a skew axis", rotationAbout({1, -2, 0.5}, 1.234, {-5, 0.5, 7}), 1.0},
      {"half turn", rotationAbout({0, 1, 1}, kPi), 1.0},
      {"mirror in x = 0", CUtMatrix4x4(-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0), -1.0},
      {"mirror in a skew plane then shift",
       CUtMatrix4x4(1 - 2.0 / 3, -2.0 / 3, -2.0 / 3, 4, -2.0 / 3, 1 - 2.0 / 3, -2.0 / 3, 0,
                    -2.0 / 3, -2.0 / 3, 1 - 2.0 / 3, -1),
       -1.0},
      // Orthogonal axes of lengths 3, 3 and 9, the third the cross product of the first two
      // or its negation.
      {"left-handed frame", CUtMatrix4x4::fromAxisColumnsAndOrigin(a, b, negC, {1, 1, 1}), -81.0},
      {"right-handed frame", CUtMatrix4x4::fromAxisColumnsAndOrigin(a, b, c, {1, 1, 1}), 81.0},
      {"scaling", CUtMatrix4x4(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0.5, 0), 3.0},
      {"permutation", CUtMatrix4x4(0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0), 1.0},
  };
}

TEST(CUtMatrix4x4, DeterminantsOfRotationsAndMirrors) {
  for (const FrameCase& c : frameCases()) {
    // The tolerance scales with the expected value, because rounding grows with it: 81 is allowed
    // an error of 8.1e-11.
    EXPECT_NEAR(c.m.determinant(), c.determinant, 1e-12 * std::fabs(c.determinant)) << c.name;
    EXPECT_EQ(c.m.isMirror(), c.determinant < 0 ? 1 : 0) << c.name;
  }
  CUtMatrix4x4 nan;
  // A NaN on the diagonal makes the determinant NaN, which is not below zero, so the matrix does
  // not count as a mirror.
  nan(1, 1) = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(nan.isMirror(), 0);
}

TEST(CUtMatrix4x4, InverseTimesMatrixIsTheIdentity) {
  std::vector<FrameCase> cases = frameCases();
  CUtMatrix4x4 projective(2, -1, 0.5, 3, 0.25, 4, -2, 1, 1, 1, 5, -2);
  // Entries in the bottom row make the matrix non-affine, so an inverse that treated only the 3x3
  // block and the translation would fail. The 0 stored with this case is not its determinant; this
  // test does not read that field.
  projective(3, 0) = 0.5;
  projective(3, 1) = -0.25;
  projective(3, 3) = 2;
  cases.push_back({"projective", projective, 0});
  cases.push_back(
      {"rotation times translation",
       rotationAbout({2, 1, -1}, 0.7) * CUtMatrix4x4(1, 0, 0, -3, 0, 1, 0, 8, 0, 0, 1, 2.5), 1.0});
  const CUtMatrix4x4 identity;
  for (const FrameCase& c : cases) {
    const CUtMatrix4x4 inv = c.m.inverse();
    // Both products are checked because the elimination exchanges and rebuilds rows and columns in
    // place, and an ordering mistake could disturb either side.
    expectNear(c.m * inv, identity, 1e-12, std::string(c.name) + ": M * inverse(M)");
    expectNear(inv * c.m, identity, 1e-12, std::string(c.name) + ": inverse(M) * M");
  }
  // A rotation's inverse is its transpose (the translation aside).
  const CUtMatrix4x4 r = rotationAbout({1, -2, 0.5}, 1.234);
  expectNear(r.inverse(), r.transpose(), 1e-15, "rotation");
}

TEST(CUtMatrix4x4, SingularInverseStopsAtTheZeroPivot) {
  CUtMatrix4x4 zero;
  // A new matrix is the identity, so its diagonal has to be cleared to get all zeros.
  zero(0, 0) = zero(1, 1) = zero(2, 2) = zero(3, 3) = 0.0;
  const CUtMatrix4x4 inverted = zero.inverse();
  for (int k = 0; k < 16; ++k) EXPECT_EQ(inverted.data()[k], 0.0);

  // The non-zero pivots are taken first (largest first); the zero pivot then stops it.
  const CUtMatrix4x4 diag(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0);
  const CUtMatrix4x4 partial = CUtMatrix4x4(diag).inverse();
  EXPECT_EQ(partial(0, 0), 0.5);
  EXPECT_EQ(partial(1, 1), 0.0);
  EXPECT_EQ(partial(2, 2), 1.0 / 3.0);
  EXPECT_EQ(partial(3, 3), 1.0);

  // Among equal candidates the last in row-major order is the pivot: with all ones the first
  // pivot is (3, 3), which clears the other rows (leaving -1 in the pivot column, where the
  // inverse is built in place) before the next pivot (zero) stops it.
  float ones[16];
  for (float& f : ones) f = 1.0f;
  const CUtMatrix4x4 reduced = CUtMatrix4x4(ones).inverse();
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      const double expected = i == 3 ? 1.0 : (j == 3 ? -1.0 : 0.0);
      EXPECT_EQ(reduced(i, j), expected) << i << "," << j;
    }
  }
}

// Comparisons with NaN are false, so a search for the largest entry may find no candidate. The
// call must still return, with NaN in each element.
TEST(CUtMatrix4x4, InverseWithNaNEntriesDoesNotReadPastItsPivots) {
  float values[16];
  for (float& f : values) f = std::numeric_limits<float>::quiet_NaN();
  const CUtMatrix4x4 inv = CUtMatrix4x4(values).inverse();
  for (int k = 0; k < 16; ++k) EXPECT_TRUE(std::isnan(inv.data()[k]));
}

TEST(CUtMatrix4x4, ComparisonSumsTheDifferences) {
  const CUtMatrix4x4 a = rotationAbout({1, 1, 0}, 0.4, {1, 2, 3});
  CUtMatrix4x4 nine = a;
  // Nine differences of 1e-7 add up to 9e-7, which still counts as equal. Sixteen add up to
  // 1.6e-6, which does not, although no single difference is larger.
  for (int k = 0; k < 9; ++k) nine.data()[k] += 1e-7;
  EXPECT_EQ(a == nine, 1);
  EXPECT_EQ(a != nine, 0);
  CUtMatrix4x4 all = a;
  for (int k = 0; k < 16; ++k) all.data()[k] -= 1e-7;
  EXPECT_EQ(a == all, 0);
  EXPECT_EQ(a != all, 1);
  CUtMatrix4x4 nan = a;
  // A NaN sum satisfies no bound, so the matrices are unequal, and the two operators still give
  // opposite answers.
  nan(2, 1) = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(a == nan, 0);
  EXPECT_EQ(a != nan, 1);
}

TEST(CUtMatrix4x4, MinorsAndTranspose) {
  const CUtMatrix4x4 m(2, -1, 0, 3, 1, 4, -2, 0, 5, 1, 1, -1);
  // The values are small integers, so exact comparison is fair: the 2x2 minor is 8 + 1 = 9 and the
  // 3x3 minor is 12 + 11 + 0 = 23.
  EXPECT_EQ(m.minor2(0, 1, 0, 1), 2 * 4 - 1 * -1);
  EXPECT_EQ(m.minor3(0, 1, 2, 0, 1, 2), 2 * (4 * 1 - -2 * 1) - -1 * (1 * 1 - -2 * 5) + 0);
  EXPECT_EQ(m.determinant(), m.minor3(0, 1, 2, 0, 1, 2));  // row 3 is (0, 0, 0, 1)
  const CUtMatrix4x4 t = m.transpose();
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_EQ(t(i, j), m(j, i));
  }
  EXPECT_DOUBLE_EQ(t.determinant(), m.determinant());
}

TEST(CUtMatrix4x4, HomogeneousAndNormalTransforms) {
  CUtMatrix4x4 m(2, 0, 0, 1, 0, 2, 0, 0, 0, 0, 2, 0);
  // This entry adds z to w: the result is x = 2 + 4 = 6 and w = 3 + 4 = 7. No division by w
  // follows.
  m(3, 2) = 1;
  CUtVector4 v(1, 2, 3, 4);
  CUtVector4& r = m.transformHomogeneous(v);
  EXPECT_EQ(&r, &v);
  EXPECT_EQ(v.x(), 6.0);
  EXPECT_EQ(v.y(), 4.0);
  EXPECT_EQ(v.z(), 6.0);
  EXPECT_EQ(v.w(), 7.0);

  // The normal is first scaled to (0, 6, 8) and then brought to unit length, so the uniform scale
  // drops out.
  CUtVector3 n(0, 3, 4);
  m.transformNormal(n);
  EXPECT_DOUBLE_EQ(n.x, 0.0);
  EXPECT_DOUBLE_EQ(n.y, 0.6);
  EXPECT_DOUBLE_EQ(n.z, 0.8);
  // Too short to normalise: the transformed vector stays as it is.
  CUtVector3 tiny(1e-9, 0, 0);
  m.transformNormal(tiny);
  EXPECT_EQ(tiny.x, 2e-9);
}

TEST(CUtVectors, NormalizeSetAndSwap) {
  CUtVector3 v(3, 0, -4);
  EXPECT_EQ(v.normalize(), 1);
  EXPECT_DOUBLE_EQ(v.x, 0.6);
  EXPECT_DOUBLE_EQ(v.z, -0.8);
  // A length of 5e-9 is too short to give a reliable direction. The return value 0 reports this
  // and the vector keeps its components.
  CUtVector3 shortVector(5e-9, 0, 0);
  EXPECT_EQ(shortVector.normalize(), 0);
  EXPECT_EQ(shortVector.x, 5e-9);

  CUtVector4 h;
  const double x = 1, y = 2, z = 3, w = 4;
  h.set(x, y, z, w);
  EXPECT_EQ(h.x() + h.y() + h.z() + h.w(), 10.0);

  double a = 1, b = 2;
  // The returned reference is the first argument, which by then holds the value of the second.
  double& first = swapValues(a, b);
  EXPECT_EQ(&first, &a);
  EXPECT_EQ(a, 2.0);
  EXPECT_EQ(b, 1.0);
}

}  // namespace
