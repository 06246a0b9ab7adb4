#include "shell/tick.h"

#include <cstdint>

#include "control/safety_circuit.h"
#include "core/material_map.h"
#include "core/pictures.h"
#include "instruments/detector_power.h"
#include "instruments/distributions.h"
#include "lang/language.h"
#include "physics/interactions.h"
#include "physics/neutron_store.h"
#include "physics/transport.h"

namespace ostrel {

void CreateForm1(SharedState& s) {
  s.Form1 = MainWindowModel{};
  s.Form1.Image1 = CorePicture();
  s.Form1.Image2 = LegendPicture();
  s.Form1.Gauge2.SetVisible(false);
  s.Form1.Power1.SetForeColor(kRed);
  s.Form1.Power1.SetBackColor(kYellow);
  s.Form1.Power1.SetShowText(false);
}

namespace {

PlotWindowModel NewPlotWindow(const char* caption, int left, int top, int width, int height,
                              BevelModel bevel) {
  PlotWindowModel w;
  w.Exists = true;
  w.Caption = caption;
  w.Place(left, top, width, height, bevel, kButtonFace);
  return w;
}

}  // namespace

void CreateForm2(SharedState& s) {
  s.Form2 =
      NewPlotWindow("Neutronendichteverteilung horizontal", 28, 163, 535, 220, {8, 8, 337, 65});
  s.Form2.Label1.Caption = "red - Fast Neutrons";
  s.Form2.Label2.Caption = "black - Thermal Neutrons";
}

void CreateForm3(SharedState& s) {
  s.Form3 = NewPlotWindow("NDV vertikal", 192, 106, 204, 421, {56, 16, 73, 41});
}

void ResetSimulation(SharedState& s) {
  s.Random.Seed(s.Clocks.RandomSeed());
  s.FirstTick = true;
  for (std::int32_t slot = 1; slot <= kStoreSlots; ++slot)
    s.Neutrons[slot].Alive = false;
  SampleLegend(s);
  BuildCoreMap(s);
  SpawnInitialNeutrons(s);
}

void FormCreate(SharedState& s) {
  ResetSimulation(s);
  s.TotalFissions = 0;
  LanguageClick(s);
  s.PrevTickStart = s.Clocks.PerformanceCounter();
  s.MapBitmap = Raster(kImageSize, kImageSize);
  s.FrameBitmap = Raster(kImageSize, kImageSize);
  s.Form1.Image1 = Raster(kImageSize, kImageSize);
  s.SourceIn = false;
  s.RangeExponent = 2;
  s.Tripped = true;
  s.PowerLevel = 0;
  s.Form1.Gauge1.SetMinValue(0);
  s.Form1.Gauge1.SetMaxValue(100);
  s.Form1.Timer1.Enabled = true;
  s.Form1.Timer1.Interval = 20;
  s.HorizMeasuring = false;
  s.VertMeasuring = false;
}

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
  s.Form1.Timer1.Interval = s.Form1.Slowmo.Checked ? 100 : 20;
}

void ShowFrame(SharedState& s) {
  s.Form1.Image1.CopyRect(s.FrameBitmap, s.FrameRect);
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
