#pragma once

#include "state/shared_state.h"

namespace ostrel {

// The two trip colours: every alarm shows on light red; a cleared memo is white.
inline constexpr TColor kAlarmColor = 0x8080FF;

// The manual scram: trips an armed circuit, drops both rods.
void ScramClick(SharedState& s);
// Safety rod up: re-arms the circuit, but only in the detector's lowest range.
void SCR_UPClick(SharedState& s);

// Tick phases: the neutron density trips after the detector step, the power trip after the
// power step.
void CheckDetectorTrip(SharedState& s);
void CheckPowerTrip(SharedState& s);

// The control rod drops fully in: from where it stands, or with a sweep over its whole travel.
void DropControlRodFromPosition(SharedState& s);
void DropControlRodFullSweep(SharedState& s);
void InsertSafetyRod(SharedState& s);
void WithdrawSafetyRod(SharedState& s);

}  // namespace ostrel
