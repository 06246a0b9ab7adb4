#include "shell/tick.h"

#include <cstdint>

#include "control/safety_circuit.h"
#include "core/material_map.h"
#include "instruments/detector_power.h"
#include "instruments/distributions.h"
#include "physics/interactions.h"
#include "physics/neutron_store.h"
#include "physics/transport.h"
#include "shell/self_check.h"

namespace ostrel {

// The phases of a simulation tick, from the frame's background to the power trip.
void SimulationStep(SharedState& s) {
  s.FrameBitmap.CopyRect(s.MapBitmap, s.FrameRect);
  TransportPass(s);
  DetectorStep(s);
  CheckDetectorTrip(s);
  s.FuelThermals = 0;
  InteractionPass(s);
  SourceBirth(s);
  BackgroundBirth(s);
  CompactNeutrons(s);
  PowerStep(s);
  CheckPowerTrip(s);
}

namespace {

void ApplySlowMotion(SharedState& s) {
  s.Form1.Timer1.Interval = s.Form1.Slowmo.Checked ? kSlowMotionTickMs : kTickMs;
}

void ShowFrame(SharedState& s) {
  s.Form1.Image1.CopyRect(s.FrameBitmap, s.FrameRect);
  ++s.Form1.FramesShown;
}

void UpdateFrameLoad(SharedState& s) {
  s.TickEnd = s.Clocks.PerformanceCounter();
  s.Form1.Gauge2.SetProgress(FrameLoad(s.TickStart, s.TickEnd, s.PrevTickStart));
  s.PrevTickStart = s.TickStart;
}

}  // namespace

void Timer1Timer(SharedState& s) {
  s.TickStart = s.Clocks.PerformanceCounter();
  s.FrameRect = s.MapBitmap.ClipRect();
  if (s.FirstTick) {
    RenderCoreMap(s);
  } else {
    SimulationStep(s);
  }
  ApplySlowMotion(s);
  ShowFrame(s);
  HorizontalMeasurementStep(s);
  VerticalMeasurementStep(s);
  UpdateFrameLoad(s);
  if (TickChecksItself())
    CheckItself(s);
}

std::int32_t FrameLoad(std::int64_t tick_start, std::int64_t tick_end,
                       std::int64_t prev_tick_start) {
  const std::int64_t period = tick_start - prev_tick_start;
  if (period <= 0)
    return 0;
  const std::int64_t elapsed = tick_end - tick_start;
  // Keeps the product inside 64 bits; such a tick is far beyond the full gauge anyway.
  constexpr std::int64_t kLimit = INT64_MAX / 100;
  if (elapsed > kLimit || elapsed < -kLimit)
    return elapsed > 0 ? INT32_MAX : INT32_MIN;
  const std::int64_t quotient = (100 * elapsed) / period;
  // The low 32 bits, read as a signed number; the gauge clamps them to 0..100.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(quotient));
}

}  // namespace ostrel
