#pragma once
// Enumerations that the geometric constructors take as plain integers.
//
// logical counts from 0 (false, true, unknown), except the self-intersection
// argument (selfIntersectionOf). The forms, knot types and transition codes
// count from 1 in the order of ISO 10303-42; the value one past the last
// listed form or type is the library's own "not given", which fitted splines
// carry and which is written as unspecified.

#include <cstdint>

namespace oxModelDefn {

enum class logical : int32_t { logical_false = 0, logical_true = 1, logical_unknown = 2 };

// A logical from the integer a caller passes; anything else is unknown.
inline logical toLogical(int32_t value) {
  return value == 0 ? logical::logical_false : (value == 1 ? logical::logical_true : logical::logical_unknown);
}

// Whether a curve or surface crosses itself, from the integer its creator
// passes, which says what the creator checked: 0, that the entity does not
// cross itself. 1 is what fits, copies of stored poles, joins of segments
// and offsets pass: nothing was checked (a fit bounds only its distance from
// the samples), so the flag is unknown, as for 2 and any other value.
inline logical selfIntersectionOf(int32_t value) {
  return value == 0 ? logical::logical_false : logical::logical_unknown;
}

enum class b_spline_curve_form : int32_t {
  polyline_form = 1, circular_arc, elliptic_arc, parabolic_arc, hyperbolic_arc, unspecified, not_given
};

enum class b_spline_surface_form : int32_t {
  plane_surf = 1, cylindrical_surf, conical_surf, spherical_surf, toroidal_surf, surf_of_revolution, ruled_surf,
  generalised_cone, quadric_surf, surf_of_linear_extrusion, unspecified, not_given
};

enum class knot_type : int32_t { uniform_knots = 1, quasi_uniform_knots, piecewise_bezier_knots, unspecified, not_given };

enum class transition_code : int32_t {
  discontinuous = 1, continuous, cont_same_gradient, cont_same_gradient_same_curvature
};

}  // namespace oxModelDefn
