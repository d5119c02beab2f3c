/*
 * Wraps a curve in a curve set of its own, keyed by the entity's address, so that a later lookup
 * finds the same set without writing one.
 */
#include "host/step/write_wires.h"

#include <string>

#include "host/step/write_curves.h"
#include "host/step/write_points.h"

namespace cv5step {

namespace {

std::string wireKey(const oxModelDefn::entity& e) {
  return "wire curve " + std::to_string(reinterpret_cast<uintptr_t>(&e));
}

}  // namespace

int64_t writeWireCurve(StepWriter& w, const oxModelDefn::curve& c) {
  return w.shared(wireKey(c), [&] {
    // As in a geometric set: the bounded form of the curve.
    int64_t element = refBoundedCurve(w, c);
    return w.add("GEOMETRIC_CURVE_SET", StepArgs().text(nameOf(c)).refs({element}));
  });
}

int64_t wireSetOf(StepWriter& w, const oxModelDefn::entity& e) {
  const std::string key = wireKey(e);
  // isShared is tested first, so the callback's 0 is never taken for an instance id.
  return w.isShared(key) ? w.shared(key, [] { return int64_t(0); }) : 0;
}

}  // namespace cv5step
