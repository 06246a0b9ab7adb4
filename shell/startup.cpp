/*
 * Builds the starting state in a fixed order: the main window's content, the simulation, then the
 * plot windows. CreateForm1 replaces the whole Form1 model, so it has to run before FormCreate
 * writes into it. FormCreate resets the simulation and leaves FirstTick set, so the first tick
 * renders the core map instead of simulating a step.
 */
#include "shell/startup.h"

#include "core/material_map.h"
#include "core/pictures.h"
#include "lang/language.h"
#include "lang/spoken.h"
#include "physics/neutron_store.h"
#include "shell/control_table.h"
#include "shell/layout.h"
#include "shell/tick.h"
#include "shell/version.h"

namespace ostrel {

void StartUp(SharedState& s) {
  CreateForm1(s);
  FormCreate(s);
  CreateForm2(s);
  CreateForm3(s);
  ComposeSpokenTexts(s);  // the plot windows exist now
}

void CreateForm1(SharedState& s) {
  s.Form1 = MainWindowModel{};
  s.Form1.Left = layout::kForm1Left;
  s.Form1.Top = layout::kForm1Top;
  constexpr layout::Box kCoreView = controls::RowNamed(controls::kForm1, "Image1")->box;
  s.Form1.Image1Left = kCoreView.left;
  s.Form1.Image1Top = kCoreView.top;
  s.Form1.Label16.Caption =
      std::string(layout::kCreditName) + " " + kVersion + layout::kCreditDescription;
  s.Form1.Image1 = CorePicture();
  s.Form1.Image2 = LegendPicture();
  s.Form1.Gauge2.SetVisible(false);
  s.Form1.Power1.SetForeColor(kRed);
  s.Form1.Power1.SetBackColor(kYellow);
  s.Form1.Power1.SetShowText(false);
}

void ResetSimulation(SharedState& s) {
  // Seeded ahead of the calls below, so that what they draw at random follows from this seed.
  s.Random.Seed(s.Clocks.RandomSeed());
  s.FirstTick = true;
  // Slots count from 1, and the last one, kStoreSlots, is included.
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
  // Gives the first tick an earlier start to measure its frame load against.
  s.PrevTickStart = s.Clocks.PerformanceCounter();
  s.MapBitmap = Raster(kImageSize, kImageSize);
  s.FrameBitmap = Raster(kImageSize, kImageSize);
  // Replaces the core picture from CreateForm1 with the surface the ticks copy frames to, so
  // whatever needs that picture here must run earlier.
  s.Form1.Image1 = Raster(kImageSize, kImageSize);
  s.SourceIn = false;
  // Must agree with the detector gauge's maximum below: 10 to the power of 2 is 100.
  s.RangeExponent = 2;
  s.Tripped = true;
  s.Form1.Accessible.SetSafetyState(s.Tripped);
  s.Form1.Accessible.SetSourceState(s.SourceIn);
  s.PowerLevel = 0;
  s.Form1.Gauge1.SetMinValue(0);
  s.Form1.Gauge1.SetMaxValue(100);
  s.Form1.Timer1.Enabled = true;
  s.Form1.Timer1.Interval = kTickMs;
  s.HorizMeasuring = false;
  s.VertMeasuring = false;
}

namespace {

PlotWindowModel NewPlotWindow(const layout::PlotWindow& design) {
  PlotWindowModel w;
  w.Exists = true;
  w.Caption = design.caption;
  const layout::Box& b = design.bevel;
  w.Place(design.window.left, design.window.top, design.window.width, design.window.height,
          {b.left, b.top, b.width, b.height}, kButtonFace);
  return w;
}

}  // namespace

void CreateForm2(SharedState& s) {
  s.Form2 = NewPlotWindow(layout::kForm2);
  s.Form2.Label1.Caption = layout::kForm2Label1Text;
  s.Form2.Label1.FontColor = kRed;
  s.Form2.Label2.Caption = layout::kForm2Label2Text;
}

void CreateForm3(SharedState& s) {
  s.Form3 = NewPlotWindow(layout::kForm3);
}

}  // namespace ostrel
