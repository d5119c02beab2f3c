#pragma once
// Complex numbers as pairs of doubles, with the arithmetic of the polynomial root finders.
// Division, modulus and square root avoid overflow in their intermediate terms.

struct CxNumber {
  double re = 0.0;
  double im = 0.0;
};

CxNumber cxMake(double x, double y);
CxNumber cxAdd(CxNumber a, CxNumber b);
CxNumber cxSub(CxNumber a, CxNumber b);
CxNumber cxMul(CxNumber a, CxNumber b);
CxNumber cxScale(double s, CxNumber a);
CxNumber cxAddReal(CxNumber a, double s);
CxNumber cxConj(CxNumber a);
// Smith's division.
CxNumber cxDiv(CxNumber a, CxNumber b);
double cxAbs(CxNumber a);
// The principal square root (non-negative real part).
CxNumber cxSqrt(CxNumber a);
// atan2(im, re), with the axis directions given exactly.
double cxArg(CxNumber a);
