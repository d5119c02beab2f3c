/*
 * Builds 3x4 affine frames and applies them to points and vectors. A matrix starts as the
 * identity, and setFrame overwrites all twelve entries.
 */
#include "host/base/ox_linear.h"

namespace oxLinear {

AffineMatrix::AffineMatrix() {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) m_[r][c] = (r == c) ? 1.0 : 0.0;
}

void AffineMatrix::setFrame(const Point& origin, const Vector& x, const Vector& y, const Vector& z) {
  // Each axis becomes a column, so the point (1, 0, 0) maps to origin + x.
  const Vector* axes[3] = {&x, &y, &z};
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) m_[r][c] = (*axes[c])[r];
  for (int r = 0; r < 3; ++r) m_[r][3] = origin[r];
}

// Negative for a mirrored frame, zero for a flattened one.
double AffineMatrix::det3x3() const {
  return m_[0][0] * (m_[1][1] * m_[2][2] - m_[1][2] * m_[2][1]) -
         m_[0][1] * (m_[1][0] * m_[2][2] - m_[1][2] * m_[2][0]) +
         m_[0][2] * (m_[1][0] * m_[2][1] - m_[1][1] * m_[2][0]);
}

Point AffineMatrix::apply(const Point& p) const {
  double out[3];
  for (int r = 0; r < 3; ++r) out[r] = m_[r][0] * p.x + m_[r][1] * p.y + m_[r][2] * p.z + m_[r][3];
  return Point(out);
}

Vector AffineMatrix::apply(const Vector& v) const {
  double out[3];
  // Column 3 is left out because a direction has no position: a pure translation returns the
  // vector unchanged.
  for (int r = 0; r < 3; ++r) out[r] = m_[r][0] * v.x + m_[r][1] * v.y + m_[r][2] * v.z;
  return Vector(out);
}

}  // namespace oxLinear
