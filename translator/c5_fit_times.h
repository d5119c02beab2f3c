#pragma once
// Time spent in the fits of one conversion, by kind, for measuring where a
// conversion goes. The fits time themselves already for their messages;
// these sums cost one addition per fit.

namespace oxTranslatorCATIA5 {

enum class C5K_FitKind { curve, edge, surface };

struct C5K_FitTimes {
  double seconds[3] = {0, 0, 0};  // by C5K_FitKind
  int fits[3] = {0, 0, 0};
  double of(C5K_FitKind kind) const { return seconds[static_cast<int>(kind)]; }
  int count(C5K_FitKind kind) const { return fits[static_cast<int>(kind)]; }
};

// The sums since the last reset (process-wide, as the importer is).
const C5K_FitTimes& getFitTimes();
void resetFitTimes();
void addFitTime(C5K_FitKind kind, double seconds);

}  // namespace oxTranslatorCATIA5
