/*
 * Trips and re-arms the safety circuit. A manual scram, a detector reading or a power reading sets
 * Tripped, shows an alarm in Memo1 and drops both rods; re-arming clears the flag and the memo but
 * lifts only the safety rod. The control rod stays in until SpinButton1UpClick, which refuses
 * while Tripped is set. RenderCoreMap must have measured the rods first, since the drops use its
 * bounds and start cell.
 */
#include "control/safety_circuit.h"

#include "control/control_rod.h"
#include "core/material_map.h"

namespace ostrel {
namespace {

// The circuit tripped or armed, as assistive tools then describe the safety buttons.
void SetTripped(SharedState& s, bool tripped) {
  s.Tripped = tripped;
  s.Form1.Accessible.SetSafetyState(tripped);
}

void ShowAlarm(SharedState& s, const std::string& message) {
  s.Form1.Memo1.Text = message;
  s.Form1.Memo1.Color = kAlarmColor;
}

// Step 1 and 2 of both drops: the rod's new place and, if it moved, its reading.
std::int32_t SetRodFullyIn(SharedState& s) {
  const std::int32_t old = s.RodPos;
  s.RodPos = s.RodMaxY;
  if (s.RodPos != old)
    ShowRodPosition(s);
  // The caller needs the old place as the first row of its sweep, and RodPos no longer holds it.
  return old;
}

}  // namespace

void DropControlRodFromPosition(SharedState& s) {
  const std::int32_t old = SetRodFullyIn(s);
  if (s.RodPos != old)
    InsertRodRows(s, old, s.RodMaxY);
}

void DropControlRodFullSweep(SharedState& s) {
  SetRodFullyIn(s);
  InsertRodRows(s, s.RodMinY, s.RodMaxY);
}

// The fill spreads only through Air, so a second call finds SafetyRod at the start cell and
// changes nothing.
void InsertSafetyRod(SharedState& s) {
  s.FillOld = Air;
  s.FillNew = SafetyRod;
  FloodFill(s, s.SafetyTopX, s.SafetyTopY);
}

void WithdrawSafetyRod(SharedState& s) {
  s.FillOld = SafetyRod;
  s.FillNew = Air;
  FloodFill(s, s.SafetyTopX, s.SafetyTopY);
}

void ScramClick(SharedState& s) {
  if (s.Tripped)
    return;
  SetTripped(s, true);
  ShowAlarm(s, s.MsgManualScram);
  s.Form1.Scram.FontColor = kRed;
  InsertSafetyRod(s);
  DropControlRodFromPosition(s);
}

void CheckDetectorTrip(SharedState& s) {
  const Gauge& detector = s.Form1.Gauge1;
  const int percent = detector.Percent();
  const bool lowest_range = detector.MaxValue() <= kLowestRange;
  if (s.Tripped && percent < kHighDensityPercent && lowest_range)
    s.Form1.Scram.FontColor = kBlack;
  if (s.Tripped)
    return;
  // With a MaxValue of 1000, 2 % trips as too low; with 100 it does not. Exactly 3 % or 90 % trips
  // in no range.
  const bool too_low = percent < kLowDensityPercent && !lowest_range;
  const bool too_high = percent > kHighDensityPercent;
  if (!too_low && !too_high)
    return;
  SetTripped(s, true);
  ShowAlarm(s, too_low ? s.MsgLowDensity : s.MsgHighDensity);
  s.Form1.Scram.FontColor = kRed;
  ++s.Form1.Scram.HiddenAndShown;
  DropControlRodFullSweep(s);
  InsertSafetyRod(s);
}

void CheckPowerTrip(SharedState& s) {
  if (!(s.PowerLevel > kPowerTripPercent))
    return;
  SetTripped(s, true);
  ShowAlarm(s, s.MsgPowerHigh);
  DropControlRodFullSweep(s);
  InsertSafetyRod(s);
}

void SCR_UPClick(SharedState& s) {
  // A refused click leaves Tripped and both rods as they are.
  if (s.Form1.Gauge1.MaxValue() > kLowestRange) {
    ShowAlarm(s, s.MsgNotLowestRange);
    return;
  }
  s.Form1.Memo1.Text.clear();
  s.Form1.Memo1.Color = kWhite;
  SetTripped(s, false);
  WithdrawSafetyRod(s);
}

}  // namespace ostrel
