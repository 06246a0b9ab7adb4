#pragma once

#include "shell/state.h"

namespace ostrel {

void ScramClick(SharedState& s);
void SCR_UPClick(SharedState& s);

// Tick phases: the neutron density trips after the detector step, the power trip after the
// power step.
void CheckDetectorTrip(SharedState& s);
void CheckPowerTrip(SharedState& s);

}  // namespace ostrel
