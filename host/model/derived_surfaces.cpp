/*
 * Evaluates surfaces built on a basis surface, each call passing down through the basis handle, so
 * nested surfaces chain. Parameters are converted on the way down, and points and derivatives are
 * adjusted on the way back. Without a basis evaluation fails, while domain queries still give an
 * answer.
 */
#include "host/model/derived_surfaces.h"

#include <cmath>

namespace oxModelDefn {

// Kept apart from evalPoint so that the derivatives can sample it at shifted parameters. It needs
// a normal from the basis, so it fails wherever the basis has none.
bool offset_surface::offsetPoint(double u, double v, oxLinear::Point& point) const {
  oxLinear::Point base;
  oxLinear::Vector normal;
  if (!basis_ || !basis_->evalPoint(u, v, base) || !basis_->evalNormal(u, v, normal)) return false;
  point = base + normal * distance_;
  return true;
}

bool offset_surface::evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du,
                               oxLinear::Vector* dv) const {
  if (!offsetPoint(u, v, point)) return false;
  oxLinear::Point a, b;
  if (du) {
    // The step grows with the parameter to stay above rounding error: at u = 99 it is 1e-4.
    double h = 1e-6 * (1.0 + std::fabs(u));
    // Both neighbours must evaluate, even those just past a domain edge, or the call fails
    // although point is already set.
    if (!offsetPoint(u + h, v, a) || !offsetPoint(u - h, v, b)) return false;
    *du = (a - b) * (1.0 / (2.0 * h));
  }
  if (dv) {
    double h = 1e-6 * (1.0 + std::fabs(v));
    if (!offsetPoint(u, v + h, a) || !offsetPoint(u, v - h, b)) return false;
    *dv = (a - b) * (1.0 / (2.0 * h));
  }
  return true;
}

void offset_surface::getUDomain(parametric_domain& domain) const {
  if (basis_) basis_->getUDomain(domain);
  else domain = parametric_domain();
}

void offset_surface::getVDomain(parametric_domain& domain) const {
  if (basis_) basis_->getVDomain(domain);
  else domain = parametric_domain();
}

void rectangular_trimmed_surface::getUDomain(parametric_domain& domain) const {
  // The limits are stored as given, so they are sorted here: 5 and 2 give [2, 5]. The trimmed
  // range is reported as non-periodic even on a periodic basis.
  domain.set(std::fmin(u1_, u2_), std::fmax(u1_, u2_), false);
}

void rectangular_trimmed_surface::getVDomain(parametric_domain& domain) const {
  domain.set(std::fmin(v1_, v2_), std::fmax(v1_, v2_), false);
}

reparametrised_surface::linear_map reparametrised_surface::mapping::linear() const {
  linear_map m;
  // An unmapped direction, or a new interval of zero width that would divide by zero, gets the
  // identity map.
  if (!mapped || r1 == r0) return m;
  // Mapping 10..30 onto 0..2 gives scale 10 and offset 10, so the new value 1 stands for 20 on the
  // basis.
  m.scale = (d1 - d0) / (r1 - r0);
  m.offset = d0 - r0 * m.scale;
  return m;
}

bool reparametrised_surface::evalPoint(double u, double v, oxLinear::Point& point, oxLinear::Vector* du,
                                       oxLinear::Vector* dv) const {
  if (!basis_) return false;
  linear_map mu = u_.linear(), mv = v_.linear();
  double a = mu.offset + mu.scale * u, b = mv.offset + mv.scale * v;
  oxLinear::Vector da, db;
  // When transposed, a belongs to the basis's v, so the arguments and the derivative outputs are
  // both swapped and da stays the derivative along the new u. Derivatives are requested even if
  // the caller wants only the point.
  bool ok = transposed_ ? basis_->evalPoint(b, a, point, &db, &da) : basis_->evalPoint(a, b, point, &da, &db);
  if (!ok) return false;
  // Chain rule: with scale 10 the surface moves ten times as fast in the new parameter, and a
  // negative scale reverses the direction.
  if (du) *du = da * mu.scale;
  if (dv) *dv = db * mv.scale;
  return true;
}

// The domain after transposition but before mapping, so it lines up with u_.
void reparametrised_surface::nativeUDomain(parametric_domain& domain) const {
  if (!basis_) domain = parametric_domain();
  else if (transposed_) basis_->getVDomain(domain);
  else basis_->getUDomain(domain);
}

void reparametrised_surface::nativeVDomain(parametric_domain& domain) const {
  if (!basis_) domain = parametric_domain();
  else if (transposed_) basis_->getUDomain(domain);
  else basis_->getVDomain(domain);
}

// A mapped direction stays periodic when it maps a whole period.
void reparametrised_surface::mappedDomain(const mapping& m, const parametric_domain& native,
                                          parametric_domain& domain) {
  if (!m.mapped) {
    domain = native;
    return;
  }
  // Mapping 0..360 onto 0..2 pi keeps the period, while mapping 0..180 does not. The tolerance is
  // relative to the period, and the absolute difference admits reversed limits.
  bool periodic =
      native.isPeriodic() && std::fabs(std::fabs(m.d1 - m.d0) - native.getPeriod()) <= 1e-12 * native.getPeriod();
  domain.set(std::fmin(m.r0, m.r1), std::fmax(m.r0, m.r1), periodic);
}

void reparametrised_surface::getUDomain(parametric_domain& domain) const {
  parametric_domain native;
  nativeUDomain(native);
  mappedDomain(u_, native, domain);
}

void reparametrised_surface::getVDomain(parametric_domain& domain) const {
  parametric_domain native;
  nativeVDomain(native);
  mappedDomain(v_, native, domain);
}

// A mapped direction no longer counts as angular, so reparameteriseToRadians returns its own
// result unchanged when given it again.
bool reparametrised_surface::isUAngular() const {
  if (!basis_ || u_.mapped) return false;
  return transposed_ ? basis_->isVAngular() : basis_->isUAngular();
}

bool reparametrised_surface::isVAngular() const {
  if (!basis_ || v_.mapped) return false;
  return transposed_ ? basis_->isUAngular() : basis_->isVAngular();
}

ox::Reference<surface> reparameteriseToRadians(const ox::Reference<surface>& s) {
  if (!s) return nullptr;
  if (!s->isUAngular() && !s->isVAngular()) return s;
  ox::Reference<reparametrised_surface> r = new reparametrised_surface(s);
  parametric_domain d;
  if (s->isUAngular()) {
    s->getUDomain(d);
    // The new surface is not transposed, so u and v match those of s. A sphere's v of [-90, 90]
    // becomes about [-1.571, 1.571].
    r->mapUDomain(d.getLow(), d.getHigh(), oxLinear::toRadians(d.getLow()), oxLinear::toRadians(d.getHigh()));
  }
  if (s->isVAngular()) {
    s->getVDomain(d);
    r->mapVDomain(d.getLow(), d.getHigh(), oxLinear::toRadians(d.getLow()), oxLinear::toRadians(d.getHigh()));
  }
  return r;
}

// An empty boundary list also gives true.
bool curve_bounded_surface::getImplicitOuter() const {
  for (const auto& b : boundaries_)
    if (dynamic_cast<const outer_boundary_curve*>(b.get())) return false;
  return true;
}

// This is the whole basis domain, not narrowed to the boundaries.
void curve_bounded_surface::getUDomain(parametric_domain& domain) const {
  if (basis_) basis_->getUDomain(domain);
  else domain = parametric_domain();
}

void curve_bounded_surface::getVDomain(parametric_domain& domain) const {
  if (basis_) basis_->getVDomain(domain);
  else domain = parametric_domain();
}

}  // namespace oxModelDefn
