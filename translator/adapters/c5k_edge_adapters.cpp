/*
 * Converts the bounded edges through one shared routine driven by a table: each adapter class only
 * picks its constant, which pairs an entity code with a basis code, a builder and its messages.
 * beginExport first settles the cases that need no new curve, by the type of the parent, and then
 * fetches the basis curve, has convert build it and passes the result to the parent. The builders
 * are static and keep no state, so the outcome stays in curve_.
 */
#include "translator/adapters/c5k_edge_adapters.h"

#include <memory>

#include "host/base/ox_os_output.h"
#include "reader/entities/c5_entity.h"
#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_curve.h"
#include "translator/adapters/c5k_loop.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

namespace {

// Fixes the tolerance at 0.01, because the table calls its builders with the curve alone while
// buildEquationalEdge also wants a tolerance.
ox::Reference<oxModelDefn::curve> buildEquational(CC5GeomCurve* curve) {
  return C5K_Curve::buildEquationalEdge(curve, 0.01);
}

const C5K_EdgeKind kLine{1150, 150, &C5K_Curve::buildEdgeLine, false, "Could not get Edge Line %s.\n",
                         "Could not convert Edge Line %s.\n", "Could not convert Edge Line %s.\n"};
const C5K_EdgeKind kArc{1151, 151, &C5K_Curve::buildEdgeArc, false, "Could not get Edge Arc %s.\n",
                        "Could not convert Edge Arc %s.\n", "Could not convert Edge Arc %s.\n"};
const C5K_EdgeKind kEllipse{1152, 152, &C5K_Curve::buildEdgeEllipse, false, "Could not get Edge Ellipse %s.\n",
                            "Could not convert Edge Ellipse %s.\n", "Could not convert Edge Ellipse %s.\n"};
const C5K_EdgeKind kParabola{1153, 153, &C5K_Curve::buildEdgeParabola, false, "Could not get Edge Parabola %s.\n",
                             "Could not convert Edge Parabola %s.\n", "Could not convert Edge Parabola %s.\n"};
const C5K_EdgeKind kHyperbola{1154, 154, &C5K_Curve::buildEdgeHyperbola, false,
                              "Could not get Edge Hyperbola %s.\n", "Could not convert Edge Hyperbola %s.\n",
                              "Could not convert Edge Hyperbola %s.\n"};
const C5K_EdgeKind kEquational{1155, 155, &buildEquational, false, "Could not get Edge EquCurve %s.\n",
                               "Could not convert Edge equational curve %s.\n",
                               "Could not convert Edge Equational curve %s.\n"};
// The true here, as for the B-spline edge, turns on the span test in convert; the other kinds go
// straight to their builder.
const C5K_EdgeKind kPolynomial{1160, 160, &C5K_Curve::buildEdgePolynomialCurve, true,
                               "Could not get Edge Polynomial Curve %s.\n", "Could not convert Edge Polynomial %s.\n",
                               "Could not convert Edge Polynomial Curve %s.\n"};
const C5K_EdgeKind kBSpline{1170, 170, &C5K_Curve::buildEdgeBSplineCurve, true,
                            "Could not get Edge BSpline Curve %s.\n", "Could not convert Edge BSpline %s.\n",
                            "Could not convert Edge BSpline Curve %s.\n"};

}  // namespace

C5K_EdgeLine::C5K_EdgeLine() : C5K_EdgeAdapter(kLine) {}
C5K_EdgeArc::C5K_EdgeArc() : C5K_EdgeAdapter(kArc) {}
C5K_EdgeEllipse::C5K_EdgeEllipse() : C5K_EdgeAdapter(kEllipse) {}
C5K_EdgeParabola::C5K_EdgeParabola() : C5K_EdgeAdapter(kParabola) {}
C5K_EdgeHyperbola::C5K_EdgeHyperbola() : C5K_EdgeAdapter(kHyperbola) {}
C5K_EdgeEquCurve::C5K_EdgeEquCurve() : C5K_EdgeAdapter(kEquational) {}
C5K_EdgePolynomialCurve::C5K_EdgePolynomialCurve() : C5K_EdgeAdapter(kPolynomial) {}
C5K_EdgeBSplineCurve::C5K_EdgeBSplineCurve() : C5K_EdgeAdapter(kBSpline) {}

ox::Reference<oxModelDefn::curve> C5K_EdgeAdapter::convert(CC5GeomCurve* basis) {
  // A spline without spans never reaches its builder, and convertMessage is not written for it;
  // beginExport still reports it with exportMessage.
  if (kind_.testsSpans && basis->getSpanCount() == 0) return nullptr;
  ox::Reference<oxModelDefn::curve> item = kind_.build(basis);
  if (!item) {
    // A failed build is reported twice, here and by beginExport, which sees the null.
    catia5Import::getImporter()->output()(kind_.convertMessage, basis->getName());
    return nullptr;
  }
  curve_ = item;
  return item;
}

int C5K_EdgeAdapter::beginExport() {
  CC5Entity* entity = getEntity();
  if (!entity || entity->getType() != kind_.entityCode) return 0;
  CC5Entity* parent = entity->getParent();
  if (!parent) return 0;
  catia5Import* importer = catia5Import::getImporter();
  // A wire edge hangs directly under a curve group or composite curve; this decides both whether
  // the curves option applies and whether the edge gets attributes of its own.
  const bool standsAlone = parent->getType() == kEntityCurveGroup || parent->getType() == kEntityCompositeCurve;
  // Wire edges follow the curves option like other curves; edges of loops
  // belong to their faces and always convert.
  if (standsAlone && !importer->wantCurves()) return 1;
  // A loop without an adapter takes no edge: fitting it would be lost work.
  if (parent->getType() == kEntityLoop && !parent->getExportEntity()) return 1;
  // The other face of a shared edge made its edge curve already, from the
  // same record: fitting it again would give the curve that is thrown away.
  if (parent->getType() == kEntityLoop) {
    // The check above has made sure that the loop has an adapter. One that is not a C5K_Loop, or
    // that finds no edge to share, falls through to a normal conversion; a shared edge returns
    // before curve_ is set.
    auto* loop = dynamic_cast<C5K_Loop*>(parent->getExportEntity());
    if (loop && loop->addSharedEdge(entity)) return 1;
  }
  auto* edge = dynamic_cast<CC5GeomBoundedCurve*>(entity);
  if (!edge) return 0;
  std::unique_ptr<CC5GeomCurve> basis = edge->getCurve();
  if (!basis) {
    importer->output()(kind_.getMessage, entity->getName());
    return 0;
  }
  // A basis that does not match the table ends without a message: an entity of code 1150 must
  // carry a basis of code 150.
  if (basis->getType() != kind_.basisCode) return 0;
  ox::Reference<oxModelDefn::curve> item = convert(basis.get());
  if (!item) {
    importer->output()(kind_.exportMessage, basis->getName());
    return 0;
  }
  curve_ = item;
  // The answer of addToParent is not looked at, so 1 below means that the curve was built, not
  // that the parent took it.
  addToParent(item);
  if (standsAlone) importer->assignAttributes(basis.get(), item);
  return 1;
}

int C5K_EdgeAdapter::endExport() {
  CC5Entity* entity = getEntity();
  return entity && entity->getParent() ? 1 : 0;
}

}  // namespace oxTranslatorCATIA5
