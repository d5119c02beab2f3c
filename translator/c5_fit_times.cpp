/*
 * Keeps one static set of sums; a reset overwrites it in place, so a reference from getFitTimes
 * stays valid and shows the zeros.
 */
#include "translator/c5_fit_times.h"

namespace oxTranslatorCATIA5 {

namespace {

C5K_FitTimes& fitTimes() {
  static C5K_FitTimes times;
  return times;
}

}  // namespace

const C5K_FitTimes& getFitTimes() { return fitTimes(); }

void resetFitTimes() { fitTimes() = C5K_FitTimes(); }

void addFitTime(C5K_FitKind kind, double seconds) {
  fitTimes().seconds[static_cast<int>(kind)] += seconds;
  ++fitTimes().fits[static_cast<int>(kind)];
}

}  // namespace oxTranslatorCATIA5
