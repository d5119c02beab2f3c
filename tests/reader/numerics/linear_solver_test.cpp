/*
 * Runs two dense-matrix routines on matrices whose results can be checked independently.
 * invertMatrixExchange writes the inverse to a separate buffer, while gaussJordanSolve replaces
 * its matrix with the inverse and its right-hand sides with the solutions. Both go through the
 * list from inverseCases, so a matrix added there must be invertible and is tried by both.
 * Singular input has its own tests because the routines report it differently: 5 from the first,
 * kNullId from the second.
 */
#include "reader/numerics/linear_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Matrix = std::vector<double>;  // n x n, row-major

Matrix multiply(int n, const Matrix& a, const Matrix& b) {
  Matrix c(n * n, 0.0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k) c[i * n + j] += a[i * n + k] * b[k * n + j];
  return c;
}

void expectIdentity(int n, const Matrix& m, double tol, const std::string& what) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      EXPECT_NEAR(m[i * n + j], i == j ? 1.0 : 0.0, tol) << what << " (" << i << "," << j << ")";
}

struct InverseCase {
  const char* name;
  int n;
  Matrix m;
};

std::vector<InverseCase> inverseCases() {
  std::vector<InverseCase> cases = {
      {"identity", 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"1x1", 1, {-4}},
      {"zero diagonal", 3, {0, 2, 1, 1, 0, 3, 4, 1, 0}},
      {"permutation", 4, {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0}},
      {"general", 4, {2, -1, 0, 3, 1, 4, -2, 0.5, 5, 1, 1, -1, -3, 0.25, 2, 6}},
      {"equal candidates in a row", 3, {1, 1, 0, 1, -1, 1, 0, 1, 1}},
  };
  // Hilbert 5x5: badly conditioned, still invertible to about 1e-6.
  InverseCase hilbert{"hilbert", 5, Matrix(25)};
  // The numerator must be 1.0: integer division would give 0 for every entry but the first. Row 1,
  // column 2 holds 1/4.
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) hilbert.m[i * 5 + j] = 1.0 / (i + j + 1);
  cases.push_back(hilbert);
  // The largest order accepted.
  InverseCase big{"40x40", 40, Matrix(1600)};
  // Each row has 39 sines of magnitude at most 1 beside a diagonal of 50, so the matrix is
  // strictly diagonally dominant and therefore invertible.
  for (int i = 0; i < 40; ++i)
    for (int j = 0; j < 40; ++j) big.m[i * 40 + j] = i == j ? 50.0 : std::sin(i * 7.0 + j);
  cases.push_back(big);
  return cases;
}

TEST(InvertMatrixExchange, InverseTimesMatrixIsTheIdentity) {
  for (const InverseCase& c : inverseCases()) {
    // An entry left unwritten keeps -99 and spoils the products below.
    Matrix inv(c.n * c.n, -99.0);
    ASSERT_EQ(invertMatrixExchange(c.n, c.m.data(), inv.data()), 0) << c.name;
    // The looser tolerance is picked by the case's name, so renaming "hilbert" in inverseCases
    // would put it under 1e-12.
    const double tol = std::string(c.name) == "hilbert" ? 1e-9 : 1e-12;
    expectIdentity(c.n, multiply(c.n, c.m, inv), tol, c.name);
    expectIdentity(c.n, multiply(c.n, inv, c.m), tol, c.name);
  }
  const Matrix identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  Matrix out(9);
  invertMatrixExchange(3, identity.data(), out.data());
  EXPECT_EQ(out, identity);
}

TEST(InvertMatrixExchange, RowWithoutPivotReturnsFive) {
  const Matrix zeroRow = {1, 2, 3, 0, 0, 0, 4, 5, 6};
  Matrix out(9);
  EXPECT_EQ(invertMatrixExchange(3, zeroRow.data(), out.data()), 5);
  // Dependent rows: the second row has nothing left once the first is used.
  const Matrix dependent = {1, 2, 2, 4};
  EXPECT_EQ(invertMatrixExchange(2, dependent.data(), out.data()), 5);
}

TEST(InvertMatrixExchange, OrderAboveTheLimitIsRefused) {
  const int n = kExchangeInverseMaxOrder + 1;
  Matrix m(n * n, 0.0), out(n * n, -7.0);
  // Twice the identity is easily inverted, so the 5 can come from the order alone. The output must
  // also keep its -7 fill.
  for (int i = 0; i < n; ++i) m[i * n + i] = 2.0;
  EXPECT_EQ(invertMatrixExchange(n, m.data(), out.data()), 5);
  for (double v : out) ASSERT_EQ(v, -7.0);
}

// Row-pointer view over a copy of a row-major matrix.
struct Rows {
  std::vector<double> values;
  std::vector<double*> rows;
  // The row pointers lead into the member values, which is declared first and so is filled before
  // rows. Copying a Rows would copy pointers into the source's buffer.
  Rows(int r, int c, std::vector<double> v) : values(std::move(v)), rows(r) {
    for (int i = 0; i < r; ++i) rows[i] = values.data() + i * c;
  }
};

TEST(GaussJordanSolve, InvertsAndSolvesInPlace) {
  Rows a(2, 2, {2, 0, 0, 4});
  Rows b(2, 1, {2, 8});
  EXPECT_EQ(gaussJordanSolve(a.rows.data(), 2, b.rows.data(), 1), 0);
  EXPECT_EQ(a.values, (std::vector<double>{0.5, 0, 0, 0.25}));
  EXPECT_EQ(b.values, (std::vector<double>{1, 2}));
}

TEST(GaussJordanSolve, AgreesWithTheExchangeInverseAndSolvesEveryColumn) {
  for (const InverseCase& c : inverseCases()) {
    const int n = c.n, m = 3;
    // Right-hand sides from known solutions x.
    std::vector<double> x(n * m), rhs(n * m, 0.0);
    for (int i = 0; i < n * m; ++i) x[i] = std::cos(1.0 + i);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < m; ++j)
        for (int k = 0; k < n; ++k) rhs[i * m + j] += c.m[i * n + k] * x[k * m + j];
    Rows a(n, n, c.m), b(n, m, rhs);
    ASSERT_EQ(gaussJordanSolve(a.rows.data(), n, b.rows.data(), m), 0) << c.name;
    const double tol = std::string(c.name) == "hilbert" ? 1e-9 : 1e-12;
    for (int i = 0; i < n * m; ++i) EXPECT_NEAR(b.values[i], x[i], tol) << c.name << " " << i;

    Matrix inv(n * n);
    invertMatrixExchange(n, c.m.data(), inv.data());
    // After the solve, a holds the inverse. The tolerance grows with the entry: the 5x5 Hilbert
    // inverse reaches 179200, which allows about 1.8e-4 there.
    for (int i = 0; i < n * n; ++i)
      EXPECT_NEAR(a.values[i], inv[i], tol * (1 + std::fabs(inv[i]))) << c.name;
  }
}

TEST(GaussJordanSolve, SingularMatricesGiveTheNullId) {
  struct Case {
    const char* name;
    int n;
    std::vector<double> m;
  };
  const Case cases[] = {
      {"equal rows", 3, {1, 2, 3, 1, 2, 3, 0, 1, 1}},
      {"zero matrix", 2, {0, 0, 0, 0}},
      {"pivot below 1e-40", 1, {1e-41}},
      {"not a number", 2, {NAN, NAN, NAN, NAN}},
  };
  for (const Case& c : cases) {
    Rows a(c.n, c.n, c.m), b(c.n, 1, std::vector<double>(c.n, 1.0));
    EXPECT_EQ(gaussJordanSolve(a.rows.data(), c.n, b.rows.data(), 1), kNullId) << c.name;
  }
  
  Rows tiny(1, 1, {1e-39});
  // With no right-hand sides the second pointer may be null. The pivot 1e-39 lies just above the
  // limit that refuses 1e-41.
  EXPECT_EQ(gaussJordanSolve(tiny.rows.data(), 1, nullptr, 0), 0);
  EXPECT_DOUBLE_EQ(tiny.values[0], 1e39);
}

}  // namespace
