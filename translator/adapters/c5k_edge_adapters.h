#pragma once
// The adapters of the bounded edges 1150-1155, 1160 and 1170: each converts
// its edge's curve with the matching edge-curve builder and hands it to the
// adapter of the edge's parent (a loop, a curve group or a composite curve).
// The members differ only by their codes, builder and message texts.

#include "host/base/ox_reference.h"
#include "host/model/curve.h"
#include "translator/adapters/c5k_edge.h"

namespace oxTranslatorCATIA5 {

// What tells one edge adapter from another.
struct C5K_EdgeKind {
  int entityCode;
  int basisCode;
  ox::Reference<oxModelDefn::curve> (*build)(CC5GeomCurve* curve);
  bool testsSpans;          // a basis without spans fails without the converter's message
  const char* getMessage;   // the edge's name
  const char* convertMessage;  // the basis curve's name, when the builder fails
  const char* exportMessage;   // the basis curve's name, when nothing was converted
};

class C5K_EdgeAdapter : public C5K_Edge {
 public:
  // 1 when the edge's curve was converted and handed on.
  int beginExport() override;
  // 1 when the entity and its parent exist.
  int endExport() override;
  const ox::Reference<oxModelDefn::curve>& getConvertedCurve() const { return curve_; }

 protected:
  explicit C5K_EdgeAdapter(const C5K_EdgeKind& kind) : kind_(kind) {}

 private:
  ox::Reference<oxModelDefn::curve> convert(CC5GeomCurve* basis);

  const C5K_EdgeKind& kind_;
  ox::Reference<oxModelDefn::curve> curve_;
};

class C5K_EdgeLine : public C5K_EdgeAdapter {
 public:
  C5K_EdgeLine();
};
class C5K_EdgeArc : public C5K_EdgeAdapter {
 public:
  C5K_EdgeArc();
};
class C5K_EdgeEllipse : public C5K_EdgeAdapter {
 public:
  C5K_EdgeEllipse();
};
class C5K_EdgeParabola : public C5K_EdgeAdapter {
 public:
  C5K_EdgeParabola();
};
class C5K_EdgeHyperbola : public C5K_EdgeAdapter {
 public:
  C5K_EdgeHyperbola();
};
class C5K_EdgeEquCurve : public C5K_EdgeAdapter {
 public:
  C5K_EdgeEquCurve();
};
class C5K_EdgePolynomialCurve : public C5K_EdgeAdapter {
 public:
  C5K_EdgePolynomialCurve();
};
class C5K_EdgeBSplineCurve : public C5K_EdgeAdapter {
 public:
  C5K_EdgeBSplineCurve();
};

}  // namespace oxTranslatorCATIA5
