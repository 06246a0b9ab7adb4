#pragma once

#include "state/shared_state.h"

namespace ostrel {

inline constexpr int kLowestRange = 100;  // the detector's lowest measuring range, its MaxValue
// The detector's density trips, in its percent of the range: above the high one in any range,
// below the low one outside the lowest range. Below the high one in the lowest range, a tripped
// circuit's Scram caption turns black again. (Here, not in the rule's file, for the lesson's
// trend, which shows where the trips lie.)
inline constexpr int kHighDensityPercent = 90;
inline constexpr int kLowDensityPercent = 3;
// The power trip, in percent of the full power the estimate reads; strictly above it trips.
inline constexpr float kPowerTripPercent = 120;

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
