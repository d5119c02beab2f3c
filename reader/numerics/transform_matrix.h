#pragma once
// CUtMatrix4x4: the reader's 4x4 matrix of doubles for rigid, affine and projective
// transformations, with its companion point types CUtVector3 and CUtVector4.
//
// Elements are stored row-major: element (i, j) is the (4 i + j)-th double. Points and
// directions are column vectors multiplied from the right (p' = M p), so rows 0 to 2 of column
// 3 hold the translation. The type is a plain value: it allocates nothing and reports nothing.

#include <cstdint>

struct CUtVector3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  CUtVector3() = default;
  CUtVector3(double px, double py, double pz) : x(px), y(py), z(pz) {}

  // Scales to unit length and returns 1; a vector shorter than 1e-8 is left as it is and 0
  // is returned.
  int32_t normalize();
};

// A homogeneous point (x, y, z, w).
class CUtVector4 {
 public:
  CUtVector4() = default;
  CUtVector4(double px, double py, double pz, double pw) : v_{px, py, pz, pw} {}

  double& x() { return v_[0]; }
  double& y() { return v_[1]; }
  double& z() { return v_[2]; }
  double& w() { return v_[3]; }
  double x() const { return v_[0]; }
  double y() const { return v_[1]; }
  double z() const { return v_[2]; }
  double w() const { return v_[3]; }

  void set(const double& px, const double& py, const double& pz, const double& pw);

 private:
  double v_[4] = {0.0, 0.0, 0.0, 0.0};
};

// Exchanges two doubles; returns the first.
double& swapValues(double& a, double& b);

class CUtMatrix4x4 {
 public:
  // The identity.
  CUtMatrix4x4();
  // Sixteen floats in row-major order, widened to double.
  explicit CUtMatrix4x4(const float values[16]);
  // Rows 0 to 2 in row-major order (translation in column 3); row 3 is (0, 0, 0, 1).
  CUtMatrix4x4(double m00, double m01, double m02, double m03, double m10, double m11, double m12,
               double m13, double m20, double m21, double m22, double m23);

  // Rows 0, 1, 2 of the 3x3 block are a, b, c; column 3 is o; row 3 is (0, 0, 0, 1).
  static CUtMatrix4x4 fromAxisRowsAndOrigin(const CUtVector3& a, const CUtVector3& b,
                                            const CUtVector3& c, const CUtVector3& o);
  // Columns 0, 1, 2 of the 3x3 block are a, b, c; column 3 is o; row 3 is (0, 0, 0, 1): the
  // local point (x, y, z) maps to o + x a + y b + z c.
  static CUtMatrix4x4 fromAxisColumnsAndOrigin(const CUtVector3& a, const CUtVector3& b,
                                               const CUtVector3& c, const CUtVector3& o);
  // The same from frames held as arrays of three doubles, as the surface records keep them.
  static CUtMatrix4x4 fromAxisColumnsAndOrigin(const double a[3], const double b[3],
                                               const double c[3], const double o[3]);

  // Element (i, j); the indices are not checked.
  double& operator()(int32_t i, int32_t j) { return m_[4 * i + j]; }
  const double& operator()(int32_t i, int32_t j) const { return m_[4 * i + j]; }
  double* data() { return m_; }
  const double* data() const { return m_; }

  // this = this x b.
  CUtMatrix4x4& operator*=(const CUtMatrix4x4& b);

  // M(r1,c1) M(r2,c2) - M(r2,c1) M(r1,c2).
  double minor2(int32_t r1, int32_t r2, int32_t c1, int32_t c2) const;
  // Determinant of the 3x3 submatrix of rows r1, r2, r3 and columns c1, c2, c3, expanded
  // along row r3.
  double minor3(int32_t r1, int32_t r2, int32_t r3, int32_t c1, int32_t c2, int32_t c3) const;
  double determinant() const;
  // 1 when the determinant is negative, else 0 (also for a NaN determinant).
  int32_t isMirror() const;

  // Gauss-Jordan inverse. A singular matrix (a pivot of exactly 0) gives the working copy as
  // far as it was reduced; callers that need a true inverse test the determinant first.
  CUtMatrix4x4 inverse() const;
  CUtMatrix4x4 transpose() const;

  // 1 when the elements differ by less than 1e-6 in sum of magnitudes, else 0 (also for NaN).
  int32_t operator==(const CUtMatrix4x4& b) const;
  int32_t operator!=(const CUtMatrix4x4& b) const;

  // p = M p with w = 1; x, y and z are divided by the resulting w only when |w| > 1e-8.
  CUtVector3& transformPoint(CUtVector3& p) const;
  void transformPoint(double p[3]) const;
  // v = M v over all four rows.
  CUtVector4& transformHomogeneous(CUtVector4& v) const;
  // d = 3x3 block times d: no translation, no division.
  void transformVector(CUtVector3& d) const;
  void transformVector(double d[3]) const;
  // transformVector, then normalize (a vector shorter than 1e-8 stays unnormalised).
  CUtVector3& transformNormal(CUtVector3& d) const;
  // p = p + translation.
  CUtVector3& translatePoint(CUtVector3& p) const;

 private:
  double m_[16];
};

// a x b.
CUtMatrix4x4 operator*(const CUtMatrix4x4& a, const CUtMatrix4x4& b);
