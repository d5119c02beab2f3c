#include "reader/numerics/rational_derivs.h"

namespace {

// (A' W - W' A) / W^2 for one parameter.
void firstDeriv(const double* Pw, const double* Dw, double w2, double* out) {
  const double w = Pw[3];
  for (int32_t c = 0; c < 3; ++c) out[c] = (Dw[c] * w - Dw[3] * Pw[c]) / w2;
}

// Second derivative in the parameters a and b (the same parameter twice, or the mixed one):
// Aab/W - (Aa Wb + Ab Wa + A Wab)/W^2 + 2 Wa Wb A / W^3.
void secondDeriv(const double* Pw, const double* Da, const double* Db, const double* Dab, double w2,
                 double w3, double* out) {
  const double w = Pw[3];
  for (int32_t c = 0; c < 3; ++c) {
    out[c] = Dab[c] / w - (Da[c] * Db[3] + Db[c] * Da[3] + Pw[c] * Dab[3]) / w2 +
             2.0 * Da[3] * Db[3] * Pw[c] / w3;
  }
}

}  // namespace

int32_t rationalDerivs(const double* Pw, const double* D1w, const double* D2w, double* P,
                       double* D1, double* D2) {
  const double w = Pw[3];
  const double w2 = w * w;
  const double w3 = w2 * w;
  if (P) {
    for (int32_t c = 0; c < 3; ++c) P[c] = Pw[c] / w;
  }
  if (D1) firstDeriv(Pw, D1w, w2, D1);
  if (D2) secondDeriv(Pw, D1w, D1w, D2w, w2, w3, D2);
  return 0;
}

int32_t rationalDerivsUV(const double* Pw, const double* D1w, const double* D2w, double* P,
                         double* D1, double* D2) {
  const double w = Pw[3];
  const double w2 = w * w;
  const double w3 = w2 * w;
  if (P) {
    for (int32_t c = 0; c < 3; ++c) P[c] = Pw[c] / w;
  }
  const double* du = D1w;
  const double* dv = D1w ? D1w + 4 : nullptr;
  if (D1) {
    firstDeriv(Pw, du, w2, D1);
    firstDeriv(Pw, dv, w2, D1 + 3);
  }
  if (D2) {
    secondDeriv(Pw, du, du, D2w, w2, w3, D2);
    secondDeriv(Pw, du, dv, D2w + 4, w2, w3, D2 + 3);
    secondDeriv(Pw, dv, dv, D2w + 8, w2, w3, D2 + 6);
  }
  return 0;
}
