#pragma once

#include "state/shared_state.h"

namespace ostrel {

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
