/*
 * Builds, combines, inverts and applies 4x4 matrices, and scales 3-D vectors to unit length. The
 * axis and origin builders end in the twelve-double constructor, which fixes row 3. The
 * determinant is built up from minor2 through minor3, and isMirror reads its sign. Transforms
 * change their argument in place; those that mix coordinates finish the result in local storage
 * first, since later rows still need the old values.
 */
#include "reader/numerics/transform_matrix.h"

#include <cmath>
#include <limits>

#include "reader/numerics/gauss_jordan.h"

int32_t CUtVector3::normalize() {
  const double length = std::sqrt(x * x + y * y + z * z);
  // The limit is absolute, whatever the scale of the data. A NaN length does not pass this test,
  // so such a vector is scaled to NaN and 1 is returned.
  if (length < 1e-8) return 0;
  const double scale = 1.0 / length;
  x *= scale;
  y *= scale;
  z *= scale;
  return 1;
}

void CUtVector4::set(const double& px, const double& py, const double& pz, const double& pw) {
  v_[0] = px;
  v_[1] = py;
  v_[2] = pz;
  v_[3] = pw;
}

double& swapValues(double& a, double& b) {
  const double t = a;
  a = b;
  b = t;
  return a;
}

CUtMatrix4x4::CUtMatrix4x4() : m_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

CUtMatrix4x4::CUtMatrix4x4(const float values[16]) {
  for (int32_t k = 0; k < 16; ++k) m_[k] = static_cast<double>(values[k]);
}

CUtMatrix4x4::CUtMatrix4x4(double m00, double m01, double m02, double m03, double m10, double m11,
                           double m12, double m13, double m20, double m21, double m22, double m23)
    : m_{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, 0, 0, 0, 1} {}

// A point p maps to (a.p + o.x, b.p + o.y, c.p + o.z), so o is given in the target coordinates,
// not in those of p.
CUtMatrix4x4 CUtMatrix4x4::fromAxisRowsAndOrigin(const CUtVector3& a, const CUtVector3& b,
                                                 const CUtVector3& c, const CUtVector3& o) {
  return CUtMatrix4x4(a.x, a.y, a.z, o.x, b.x, b.y, b.z, o.y, c.x, c.y, c.z, o.z);
}

CUtMatrix4x4 CUtMatrix4x4::fromAxisColumnsAndOrigin(const CUtVector3& a, const CUtVector3& b,
                                                    const CUtVector3& c, const CUtVector3& o) {
  return CUtMatrix4x4(a.x, b.x, c.x, o.x, a.y, b.y, c.y, o.y, a.z, b.z, c.z, o.z);
}

CUtMatrix4x4 CUtMatrix4x4::fromAxisColumnsAndOrigin(const double a[3], const double b[3],
                                                    const double c[3], const double o[3]) {
  return fromAxisColumnsAndOrigin(CUtVector3(a[0], a[1], a[2]), CUtVector3(b[0], b[1], b[2]),
                                  CUtVector3(c[0], c[1], c[2]), CUtVector3(o[0], o[1], o[2]));
}

CUtMatrix4x4& CUtMatrix4x4::operator*=(const CUtMatrix4x4& b) {
  // Each sum needs a whole row of the old left operand, which the loop overwrites element by
  // element; hence the copy.
  const CUtMatrix4x4 a = *this;
  for (int32_t i = 0; i < 4; ++i) {
    for (int32_t j = 0; j < 4; ++j) {
      double sum = 0.0;
      for (int32_t k = 0; k < 4; ++k) sum += a(i, k) * b(k, j);
      (*this)(i, j) = sum;
    }
  }
  return *this;
}

CUtMatrix4x4 operator*(const CUtMatrix4x4& a, const CUtMatrix4x4& b) {
  // The product grows in a copy of a, so both operands stay unchanged and may be the same matrix.
  CUtMatrix4x4 product = a;
  product *= b;
  return product;
}

double CUtMatrix4x4::minor2(int32_t r1, int32_t r2, int32_t c1, int32_t c2) const {
  const CUtMatrix4x4& m = *this;
  return m(r1, c1) * m(r2, c2) - m(r2, c1) * m(r1, c2);
}

double CUtMatrix4x4::minor3(int32_t r1, int32_t r2, int32_t r3, int32_t c1, int32_t c2,
                            int32_t c3) const {
  // Row r3 is the last of the three, so the cofactor signs run + - + from column c3 back to c1.
  const CUtMatrix4x4& m = *this;
  return minor2(r1, r2, c1, c2) * m(r3, c3) - minor2(r1, r2, c1, c3) * m(r3, c2) +
         minor2(r1, r2, c2, c3) * m(r3, c1);
}

// Expands along row 0 with signs + - + -. When row 3 is (0, 0, 0, 1) the result equals the
// determinant of the 3x3 block; diag(1, 1, -1, 1) gives -1, which isMirror reports as 1.
double CUtMatrix4x4::determinant() const {
  const CUtMatrix4x4& m = *this;
  return m(0, 0) * minor3(1, 2, 3, 1, 2, 3) - m(0, 1) * minor3(1, 2, 3, 0, 2, 3) +
         m(0, 2) * minor3(1, 2, 3, 0, 1, 3) - m(0, 3) * minor3(1, 2, 3, 0, 1, 2);
}

int32_t CUtMatrix4x4::isMirror() const { return determinant() < 0.0 ? 1 : 0; }

CUtMatrix4x4 CUtMatrix4x4::inverse() const {
  CUtMatrix4x4 work = *this;
  // The row pointers address work's own elements, so the elimination turns work into the inverse
  // in place and *this stays unchanged.
  double* rows[4] = {work.m_, work.m_ + 4, work.m_ + 8, work.m_ + 12};
  int32_t scratch[12];
  // Only an exact zero pivot stops the inverse.
  gaussJordanEliminate(rows, 4, nullptr, 0, std::numeric_limits<double>::denorm_min(), scratch);
  return work;
}

CUtMatrix4x4 CUtMatrix4x4::transpose() const {
  CUtMatrix4x4 t = *this;
  for (int32_t i = 0; i < 4; ++i) {
    // Starting at i + 1 visits each off-diagonal pair once; a second visit would swap it back.
    for (int32_t j = i + 1; j < 4; ++j) swapValues(t(i, j), t(j, i));
  }
  return t;
}

int32_t CUtMatrix4x4::operator==(const CUtMatrix4x4& b) const {
  double sum = 0.0;
  // The differences add up over the 16 elements: 1e-7 in each gives 1.6e-6, which counts as
  // different.
  for (int32_t k = 0; k < 16; ++k) sum += std::fabs(m_[k] - b.m_[k]);
  return sum < 1e-6 ? 1 : 0;
}

int32_t CUtMatrix4x4::operator!=(const CUtMatrix4x4& b) const { return (*this == b) ? 0 : 1; }

void CUtMatrix4x4::transformPoint(double p[3]) const {
  const CUtMatrix4x4& m = *this;
  double r[4];
  for (int32_t i = 0; i < 4; ++i) r[i] = m(i, 0) * p[0] + m(i, 1) * p[1] + m(i, 2) * p[2] + m(i, 3);
  // With row 3 (0, 0, 0, 2) each coordinate is halved. A w near zero, or a NaN one, leaves the
  // coordinates undivided.
  if (std::fabs(r[3]) > 1e-8) {
    for (int32_t i = 0; i < 3; ++i) p[i] = r[i] / r[3];
  } else {
    for (int32_t i = 0; i < 3; ++i) p[i] = r[i];
  }
}

CUtVector3& CUtMatrix4x4::transformPoint(CUtVector3& p) const {
  double a[3] = {p.x, p.y, p.z};
  transformPoint(a);
  p = CUtVector3(a[0], a[1], a[2]);
  return p;
}

// Unlike transformPoint, it uses the w of the argument and keeps the resulting w without dividing.
CUtVector4& CUtMatrix4x4::transformHomogeneous(CUtVector4& v) const {
  const CUtMatrix4x4& m = *this;
  double r[4];
  for (int32_t i = 0; i < 4; ++i) {
    r[i] = m(i, 0) * v.x() + m(i, 1) * v.y() + m(i, 2) * v.z() + m(i, 3) * v.w();
  }
  v.set(r[0], r[1], r[2], r[3]);
  return v;
}

void CUtMatrix4x4::transformVector(double d[3]) const {
  const CUtMatrix4x4& m = *this;
  double r[3];
  for (int32_t i = 0; i < 3; ++i) r[i] = m(i, 0) * d[0] + m(i, 1) * d[1] + m(i, 2) * d[2];
  for (int32_t i = 0; i < 3; ++i) d[i] = r[i];
}

void CUtMatrix4x4::transformVector(CUtVector3& d) const {
  double a[3] = {d.x, d.y, d.z};
  transformVector(a);
  d = CUtVector3(a[0], a[1], a[2]);
}

CUtVector3& CUtMatrix4x4::transformNormal(CUtVector3& d) const {
  transformVector(d);
  // The result of normalize is dropped, so callers learn of a direction that shrank below 1e-8
  // only by looking at its length.
  d.normalize();
  return d;
}

CUtVector3& CUtMatrix4x4::translatePoint(CUtVector3& p) const {
  const CUtMatrix4x4& m = *this;
  p.x += m(0, 3);
  p.y += m(1, 3);
  p.z += m(2, 3);
  return p;
}
