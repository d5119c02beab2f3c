/*
 * Evaluates plain and rational B-spline surfaces at (u, v) and checks points, partial derivatives,
 * derivative tables and basis products. Shapes store one row of poles per u index, and within a
 * row the poles run along v. The tests go through evalShape for the pointer-based functions, or
 * through defOf for those that take a NurbsSurfaceDef. Expected values come from closed forms,
 * from central differences of lower derivatives, or from another evaluation that must agree.
 */
#include "reader/numerics/nurbs_surface.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "reader/numerics/knot_span.h"
#include "tests/reader/numerics/nurbs_test_shapes.h"

namespace {

using nurbs_test::expectNear;
using nurbs_test::SurfaceShape;

// D1 receives Su and then Sv, six doubles; D2 receives Suu, Suv and Svv, nine doubles. Null skips
// an output. Both evaluators have the same signature, which lets one function pointer stand for
// either.
int32_t evalShape(const SurfaceShape& s, double u, double v, double* P, double* D1, double* D2) {
  auto fn = s.rational ? rationalSurfaceDerivs : surfaceDerivs;
  return fn(s.poles(), s.uKnotCount(), s.uKnots.data(), s.uOrder, s.vKnotCount(), s.vKnots.data(),
            s.vOrder, u, v, P, D1, D2);
}

// The result points into s, so s must outlive it. The initializers are positional, and vKnotCount
// comes right before uOrder: swapping these two integers would still compile.
NurbsSurfaceDef defOf(const SurfaceShape& s) {
  return {s.poles(), s.uKnotCount(),  s.uKnots.data(), s.vKnotCount(),
          s.uOrder,  s.vKnots.data(), s.vOrder};
}

SurfaceShape bilinearPatch() {
  SurfaceShape s;
  s.uKnots = {0, 0, 1, 1};
  s.uOrder = 2;
  s.vKnots = {0, 0, 1, 1};
  s.vOrder = 2;
  s.rational = false;
  // Each row is one u index with two poles along v: (0, 0, 0) and (0, 1, 1), then (1, 0, 2) and
  // (1.5, 2, -1). The rows are filled before bindRows is called.
  s.rows = {{0, 0, 0, 0, 1, 1}, {1, 0, 2, 1.5, 2, -1}};
  s.bindRows();
  return s;
}

TEST(SurfaceDerivs, BilinearPatchHasOnlyAMixedSecondDerivative) {
  const SurfaceShape s = bilinearPatch();
  const double* p00 = s.rows[0].data();
  const double* p01 = s.rows[0].data() + 3;
  const double* p10 = s.rows[1].data();
  const double* p11 = s.rows[1].data() + 3;
  double mixed[3];
  // Differentiating the bilinear blend once in u and once in v leaves this constant, (0.5, 1, -4)
  // for these poles. Suu and Svv vanish exactly because the degree is 1 in each direction.
  for (int c = 0; c < 3; ++c) mixed[c] = p00[c] - p01[c] - p10[c] + p11[c];
  for (double u : {0.0, 0.3, 1.0}) {
    for (double v : {0.0, 0.8, 1.0}) {
      double P[3], D1[6], D2[9];
      ASSERT_EQ(evalShape(s, u, v, P, D1, D2), 0);
      double expected[3];
      for (int c = 0; c < 3; ++c) {
        expected[c] = (1 - u) * (1 - v) * p00[c] + (1 - u) * v * p01[c] + u * (1 - v) * p10[c] +
                      u * v * p11[c];
      }
      const double zero[3] = {0, 0, 0};
      expectNear(P, expected, 3, 1e-15, "P");
      expectNear(D2, zero, 3, 0, "Suu");
      expectNear(D2 + 3, mixed, 3, 1e-15, "Suv");
      expectNear(D2 + 6, zero, 3, 0, "Svv");
    }
  }
}

TEST(SurfaceDerivs, LastKnotsGiveTheCornerPoles) {
  for (bool rational : {false, true}) {
    const SurfaceShape s = nurbs_test::wavySurface(rational);
    const int dim = rational ? 4 : 3;
    struct Corner {
      double u, v;
      int i, j;
    };
    // The parameters span [0, 1] in u and [-1, 2] in v, over five rows of four poles: (1, -1) must
    // give row 4, pole 0. The upper ends matter most, since no span starts there and the last
    // non-empty one has to be used.
    const Corner corners[] = {{0, -1, 0, 0}, {1, 2, 4, 3}, {0, 2, 0, 3}, {1, -1, 4, 0}};
    for (const Corner& c : corners) {
      double P[3];
      ASSERT_EQ(evalShape(s, c.u, c.v, P, nullptr, nullptr), 0);
      // The first three doubles of a rational pole are compared directly with the point, so they
      // are coordinates without the weight multiplied in.
      expectNear(P, s.rows[c.i].data() + c.j * dim, 3, 1e-14, "corner");
    }
  }
}

TEST(RationalSurfaceDerivs, QuarterCylinderStaysAtUnitDistanceFromTheAxis) {
  const SurfaceShape s = nurbs_test::quarterCylinder();
  for (double u : {0.0, 0.15, 0.5, 0.73, 1.0}) {
    for (double v : {0.0, 0.4, 1.0}) {
      double P[3], D1[6], D2[9];
      ASSERT_EQ(evalShape(s, u, v, P, D1, D2), 0);
      // The axis is the z axis, so the distance from it is the length of (x, y), and the height z
      // equals v itself.
      EXPECT_NEAR(std::hypot(P[0], P[1]), 1.0, 1e-14) << u << ", " << v;
      EXPECT_NEAR(P[2], v, 1e-15);
      // Su is tangent to the circle, Sv the axis direction; no derivative mixes them.
      EXPECT_NEAR(P[0] * D1[0] + P[1] * D1[1], 0.0, 1e-14);
      EXPECT_NEAR(D1[2], 0.0, 1e-15);
      const double axis[3] = {0, 0, 1};
      const double zero[3] = {0, 0, 0};
      expectNear(D1 + 3, axis, 3, 1e-14, "Sv");
      expectNear(D2 + 3, zero, 3, 1e-14, "Suv");
      expectNear(D2 + 6, zero, 3, 0, "Svv");
    }
  }
}

TEST(RationalSurfaceDerivs, UnitWeightsGiveTheNonRationalSurface) {
  const SurfaceShape plain = nurbs_test::wavySurface(false);
  SurfaceShape weighted = nurbs_test::wavySurface(true);
  for (auto& row : weighted.rows) {
    for (size_t k = 3; k < row.size(); k += 4) row[k] = 1.0;
  }
  // The rows are bound again after their weights were edited and before the surface is evaluated.
  weighted.bindRows();
  // Both loops start before the first knot and run past the last, so the two evaluators must also
  // agree where they extrapolate beyond the edges.
  for (double u = -0.1; u <= 1.1; u += 0.1) {
    for (double v = -1.2; v <= 2.2; v += 0.3) {
      double P[3], D1[6], D2[9], Q[3], E1[6], E2[9];
      ASSERT_EQ(evalShape(plain, u, v, P, D1, D2), 0);
      ASSERT_EQ(evalShape(weighted, u, v, Q, E1, E2), 0);
      expectNear(Q, P, 3, 1e-13, "P");
      expectNear(E1, D1, 6, 1e-12, "D1");
      expectNear(E2, D2, 9, 1e-11, "D2");
    }
  }
}

TEST(SurfaceDerivs, DerivativesMatchFiniteDifferences) {
  const double h = 1e-5;
  for (const SurfaceShape& s : {nurbs_test::wavySurface(false), nurbs_test::wavySurface(true),
                                nurbs_test::quarterCylinder()}) {
    auto point = [&](double u, double v) {
      std::array<double, 3> P;
      evalShape(s, u, v, P.data(), nullptr, nullptr);
      return P;
    };
    auto firsts = [&](double u, double v) {
      std::array<double, 6> D1;
      evalShape(s, u, v, nullptr, D1.data(), nullptr);
      return D1;
    };
    const double u0 = s.uKnots.front(), u1 = s.uKnots.back();
    const double v0 = s.vKnots.front(), v1 = s.vKnots.back();
    for (int a = 0; a < 6; ++a) {
      for (int b = 0; b < 5; ++b) {
        // u samples lie between about 7% and 90% of the range and v samples between about 13% and
        // 93%, so a step of h in either direction stays inside the surface. The uneven offsets
        // keep them off round fractions, where a knot would make the difference straddle two
        // pieces.
        const double u = u0 + (u1 - u0) * (a + 0.41) / 6.0;
        const double v = v0 + (v1 - v0) * (b + 0.63) / 5.0;
        double D1[6], D2[9];
        ASSERT_EQ(evalShape(s, u, v, nullptr, D1, D2), 0);
        const auto pu = point(u + h, v), pm = point(u - h, v);
        const auto qv = point(u, v + h), qm = point(u, v - h);
        const auto du = firsts(u + h, v), dum = firsts(u - h, v);
        const auto dv = firsts(u, v + h), dvm = firsts(u, v - h);
        for (int c = 0; c < 3; ++c) {
          EXPECT_NEAR(D1[c], (pu[c] - pm[c]) / (2 * h), 1e-7) << "Su at " << u << ", " << v;
          EXPECT_NEAR(D1[3 + c], (qv[c] - qm[c]) / (2 * h), 1e-7) << "Sv at " << u << ", " << v;
          EXPECT_NEAR(D2[c], (du[c] - dum[c]) / (2 * h), 1e-6) << "Suu at " << u << ", " << v;
          EXPECT_NEAR(D2[3 + c], (dv[c] - dvm[c]) / (2 * h), 1e-6) << "Suv at " << u << ", " << v;
          // The mixed derivative is stored once, so it is checked from both sides: as the v
          // difference of Su on the line before, and here as the u difference of Sv.
          EXPECT_NEAR(D2[3 + c], (du[3 + c] - dum[3 + c]) / (2 * h), 1e-6) << "Svu";
          EXPECT_NEAR(D2[6 + c], (dv[3 + c] - dvm[3 + c]) / (2 * h), 1e-6)
              << "Svv at " << u << ", " << v;
        }
      }
    }
  }
}

TEST(SurfaceDerivs, SecondDerivativesAloneEqualTheFullRequest) {
  for (const SurfaceShape& s : {nurbs_test::wavySurface(false), nurbs_test::wavySurface(true)}) {
    double P[3], D1[6], D2[9];
    double only[9];
    ASSERT_EQ(evalShape(s, 0.55, 0.1, P, D1, D2), 0);
    ASSERT_EQ(evalShape(s, 0.55, 0.1, nullptr, nullptr, only), 0);
    // Tolerance 0 means that leaving out P and D1 may not change a single result, although a
    // rational surface needs both internally for its quotient rule.
    expectNear(only, D2, 9, 0, "D2");
  }
}

TEST(SurfaceDerivTable, FullModeComputesEveryEntryAndTriangleModeOnlyLowOrders) {
  for (const SurfaceShape& s : {nurbs_test::wavySurface(false), nurbs_test::wavySurface(true)}) {
    const NurbsSurfaceDef def = defOf(s);
    auto fill = [&](double u, double v, bool triangle, SurfaceDerivTable& t) {
      return s.rational ? rationalSurfaceDerivTable(def, u, v, triangle, 2, 2, t)
                        : surfaceDerivTable(def, u, v, triangle, 2, 2, t);
    };
    const double u = 0.7;
    const double v = 1.1;
    const double h = 1e-5;
    SurfaceDerivTable full = allocDerivTable(2, 2);
    SurfaceDerivTable plusV = allocDerivTable(2, 2);
    SurfaceDerivTable minusV = allocDerivTable(2, 2);
    ASSERT_EQ(fill(u, v, false, full), 0);
    ASSERT_EQ(fill(u, v + h, false, plusV), 0);
    ASSERT_EQ(fill(u, v - h, false, minusV), 0);
    // These three entries, (2, 1), (2, 2) and (1, 2), are the ones with k + l above 2, which
    // triangle mode leaves out, so full mode is their one source. Each is compared with the v
    // difference of the entry one order lower in v.
    for (int c = 0; c < 3; ++c) {
      // (2, 1) is the v derivative of (2, 0), and (2, 2) that of (2, 1).
      EXPECT_NEAR(full.entry(2, 1)[c], (plusV.entry(2, 0)[c] - minusV.entry(2, 0)[c]) / (2 * h),
                  1e-5);
      EXPECT_NEAR(full.entry(2, 2)[c], (plusV.entry(2, 1)[c] - minusV.entry(2, 1)[c]) / (2 * h),
                  1e-5);
      EXPECT_NEAR(full.entry(1, 2)[c], (plusV.entry(1, 1)[c] - minusV.entry(1, 1)[c]) / (2 * h),
                  1e-5);
    }

    SurfaceDerivTable triangle = allocDerivTable(2, 2);
    for (int k = 0; k <= 2; ++k) {
      for (int l = 0; l <= 2; ++l) {
        // The 42 marks entries that have not been written. Triangle mode must replace it in the
        // six entries with k + l <= 2 and leave it in the other three.
        for (int c = 0; c < 3; ++c) triangle.entry(k, l)[c] = 42.0;
      }
    }
    ASSERT_EQ(fill(u, v, true, triangle), 0);
    for (int k = 0; k <= 2; ++k) {
      for (int l = 0; l <= 2; ++l) {
        if (k + l <= 2) {
          // Skipping the high orders may not alter the low ones, so both modes must give identical
          // numbers here.
          expectNear(triangle.entry(k, l), full.entry(k, l), 3, 0, "computed entry");
        } else {
          const double untouched[3] = {42, 42, 42};
          expectNear(triangle.entry(k, l), untouched, 3, 0, "entry outside the triangle");
        }
      }
    }
  }
}

TEST(SurfaceBasisProducts, FormAPartitionOfUnity) {
  for (const SurfaceShape& s : {nurbs_test::wavySurface(false), nurbs_test::wavySurface(true)}) {
    const NurbsSurfaceDef def = defOf(s);
    for (double u : {0.2, 0.4, 0.9}) {
      for (double v : {-0.5, 0.5, 1.7}) {
        BasisProductTable products;
        // The spans start at -1, which is no valid index, so the comparison with locateKnotSpan
        // fails if the function leaves them unset.
        int32_t spanU = -1;
        int32_t spanV = -1;
        auto fn = s.rational ? rationalSurfaceBasisProducts : surfaceBasisProducts;
        ASSERT_EQ(fn(def, u, v, false, 2, 2, products, spanU, spanV), 0);
        EXPECT_EQ(spanU, locateKnotSpan(s.uKnotCount(), s.uKnots.data(), u));
        EXPECT_EQ(spanV, locateKnotSpan(s.vKnotCount(), s.vKnots.data(), v));
        // Without derivatives, the products over all (p + 1)(q + 1) poles sum to 1 at every (u,
        // v). Differentiating that constant gives 0, so for any other k, l the sum must vanish.
        // The rational products must meet this too, whatever the weights.
        for (int k = 0; k <= 2; ++k) {
          for (int l = 0; l <= 2; ++l) {
            double sum = 0.0;
            for (int i = 0; i <= products.p; ++i) {
              for (int j = 0; j <= products.q; ++j) sum += products.at(k, l, i, j);
            }
            EXPECT_NEAR(sum, k == 0 && l == 0 ? 1.0 : 0.0, 1e-11) << k << ", " << l;
          }
        }
      }
    }
  }
}

TEST(SurfaceDerivTable, RefusesWhatTheTablesCannotHold) {
  const std::vector<double> row(4 * 40, 1.0);
  // All 40 row pointers share one row of 160 ones. That is enough for 40 poles of either kind, and
  // it gives each rational pole the weight 1.
  const std::vector<const double*> rows(40, row.data());
  std::vector<double> k29(29, 0.0);
  k29.resize(58, 1.0);
  std::vector<double> k30(30, 0.0);
  k30.resize(60, 1.0);
  const std::vector<double> quad = {0, 0, 0, 1, 1, 1};
  struct Case {
    std::vector<double> uKnots;
    int32_t uOrder;
    std::vector<double> vKnots;
    int32_t vOrder;
    int32_t d, e, tableD, tableE;
    bool accepted;
  };
  // The tables for d = 6 and e = 6 are allocated large enough, so those refusals come from the
  // limit of 5 and not from the table. Order 4 on six knots leaves 2 poles, and {0, 0, 1} with
  // order 2 leaves 1, both too few; order 30 has its 30 poles and fails on the order. A fault in
  // one direction is enough to refuse.
  const Case cases[] = {
      {quad, 3, quad, 3, 2, 2, 2, 2, true},
      {quad, 3, quad, 3, 5, 5, 5, 5, true},
      {quad, 3, quad, 3, 6, 0, 6, 0, false},
      {quad, 3, quad, 3, 0, 6, 0, 6, false},
      {quad, 3, quad, 3, -1, 0, 0, 0, false},
      {quad, 3, quad, 3, 2, 2, 1, 2, false},  // table too small in u
      {quad, 3, quad, 3, 2, 2, 2, 1, false},  // table too small in v
      {quad, 4, quad, 3, 0, 0, 0, 0, false},  // fewer u poles than the order
      {quad, 3, {0, 0, 1}, 2, 0, 0, 0, 0, false},
      {k29, 29, quad, 3, 1, 1, 1, 1, true},
      {quad, 3, k30, 30, 0, 0, 0, 0, false},
      {quad, 0, quad, 3, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    const NurbsSurfaceDef def{rows.data(),     static_cast<int32_t>(c.uKnots.size()),
                              c.uKnots.data(), static_cast<int32_t>(c.vKnots.size()),
                              c.uOrder,        c.vKnots.data(),
                              c.vOrder};
    SurfaceDerivTable table = allocDerivTable(c.tableD, c.tableE);
    const int32_t expected = c.accepted ? 0 : kNullId;
    EXPECT_EQ(surfaceDerivTable(def, 0.5, 0.5, false, c.d, c.e, table), expected)
        << "orders " << c.uOrder << " x " << c.vOrder << ", d " << c.d << " e " << c.e;
    EXPECT_EQ(rationalSurfaceDerivTable(def, 0.5, 0.5, false, c.d, c.e, table), expected);
    // surfaceDerivs and its rational counterpart take neither d nor e, so they are tried just on
    // rows where both are 0 and the outcome depends on knots and orders.
    if (c.d == 0 && c.e == 0) {
      double P[3];
      EXPECT_EQ(surfaceDerivs(def.poles, def.uKnotCount, def.uKnots, def.uOrder, def.vKnotCount,
                              def.vKnots, def.vOrder, 0.5, 0.5, P, nullptr, nullptr),
                expected);
      EXPECT_EQ(
          rationalSurfaceDerivs(def.poles, def.uKnotCount, def.uKnots, def.uOrder, def.vKnotCount,
                                def.vKnots, def.vOrder, 0.5, 0.5, P, nullptr, nullptr),
          expected);
    }
  }
}

}  // namespace
