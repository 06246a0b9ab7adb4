#pragma once

#include "state/shared_state.h"

namespace ostrel {

// The detector's measuring ranges: 10 to the power 2..5, a range button multiplying or dividing
// by 10. (Here, not in the rule's file, for the lesson's state line, which names the ranges.)
inline constexpr int kHighestExponent = 5;
inline constexpr int kLowestExponent = 2;
inline constexpr int kRangeStep = 10;
// Above this percent the detector's bar turns red, below it black again; at it, it stays.
inline constexpr int kDetectorRedPercent = 80;
// Full power, where the overload gauge above the power gauge begins.
inline constexpr float kFullPower = 100.0f;

// Tick phases: the detector reading after the transport pass, the power estimate after the
// compaction.
void DetectorStep(SharedState& s);
void PowerStep(SharedState& s);
// The power gauge for 0..100 % and the overload gauge above it for 100..120 %.
void ShowPowerLevel(SharedState& s);

// The measuring range buttons and the fission counter's reset.
void Button3Click(SharedState& s);
void Button4Click(SharedState& s);
void BurnoutClick(SharedState& s);

}  // namespace ostrel
