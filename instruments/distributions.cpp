#include "instruments/distributions.h"

#include "lang/language.h"
#include "lang/spoken.h"

namespace ostrel {
namespace {

constexpr std::int32_t kMeasurementTicks = 100;  // a measurement's length

// The plot windows' places and sizes (Button1Click, Button2Click).
constexpr int kWindowOffset = 212;  // from the main window's top (or left) plus the view's
constexpr int kFrameDepth = 102;    // the frame across the view
constexpr int kHorizontalWindowHeight = 166;

// trunc(100 * value); held within a billion so that no count can overflow the conversion.
int ScaledValue(float value) {
  const double v = 100.0 * value;
  if (!(v < 1e9))
    return 1000000000;
  if (!(v > -1e9))
    return -1000000000;
  return static_cast<int>(v);
}

template <typename PointOf>
void DrawCurve(PlotWindowModel& w, const Tally& values, TColor pen, PointOf point_of) {
  ++w.SurfaceChanges;
  Raster& surface = w.Surface;
  surface.SetPen(pen);
  for (int j = 1; j < kGridSize; ++j) {
    const auto [x0, y0] = point_of(j - 1, ScaledValue(values[j - 1]));
    const auto [x1, y1] = point_of(j, ScaledValue(values[j]));
    surface.MoveTo(x0, y0);
    surface.LineTo(x1, y1);
  }
}

// One direction of measurement: its window, its state and its tallies, and how it draws a curve.
struct Measurement {
  PlotWindowModel& window;
  bool& measuring;
  std::int32_t& countdown;
  Tally& fast;
  Tally& thermal;
  void (*draw)(PlotWindowModel&, const Tally&, TColor);
};

Measurement Horizontal(SharedState& s) {
  return {s.Form2,     s.HorizMeasuring, s.HorizCountdown,
          s.HorizFast, s.HorizThermal,   DrawHorizontalCurve};
}
Measurement Vertical(SharedState& s) {
  return {s.Form3, s.VertMeasuring, s.VertCountdown, s.VertFast, s.VertThermal, DrawVerticalCurve};
}

// A click on a measurement button: an open window gets the focus and its curves turn pale; a
// hidden one comes up empty at the given place. Either way the measurement starts afresh.
// Only a finished profile is redrawn pale: while a measurement runs, the tallies hold raw counts,
// which would run far above the frame, so a restart then draws nothing.
void Start(const Measurement& m, int left, int top, int width, int height, BevelModel frame) {
  if (m.window.Visible) {
    ++m.window.FocusRequests;
    if (!m.measuring) {
      m.draw(m.window, m.thermal, kPaleThermal);
      m.draw(m.window, m.fast, kPaleFast);
    }
  } else {
    m.window.Place(left, top, width, height, frame, kPlotBackground);
    m.window.Visible = true;
  }
  m.measuring = true;
  m.countdown = kMeasurementTicks;
  m.fast.fill(0);
  m.thermal.fill(0);
}

// The common maximum of the pair, never below 1, then both scaled by it.
void ScaleToCommonMaximum(Tally& thermal, Tally& fast) {
  float m = 1.0f;
  for (float v : thermal) {
    if (v > m)
      m = v;
  }
  for (float v : fast) {
    if (v > m)
      m = v;
  }
  for (float& v : thermal)
    v /= m;
  for (float& v : fast)
    v /= m;
}

// The first entry of the highest value, or -1 when there is no count at all.
int PeakAt(const Tally& values) {
  int at = -1;
  float highest = 0;
  for (int j = 0; j < kGridSize; ++j) {
    if (values[j] > highest) {
      highest = values[j];
      at = j;
    }
  }
  return at;
}

void MeasurementStep(const Measurement& m) {
  if (!m.measuring)
    return;
  --m.countdown;
  if (m.countdown != 0)
    return;
  ScaleToCommonMaximum(m.thermal, m.fast);
  m.window.ThermalPeakAt = PeakAt(m.thermal);
  m.window.FastPeakAt = PeakAt(m.fast);
  m.draw(m.window, m.thermal, kBlack);
  m.draw(m.window, m.fast, kRed);
  m.measuring = false;
}

}  // namespace

void DrawHorizontalCurve(PlotWindowModel& w, const Tally& values, TColor pen) {
  const int left = w.Bevel1.Left;
  const int bottom = w.Bevel1.Top + w.Bevel1.Height;
  DrawCurve(w, values, pen, [&](int j, int v) { return std::pair{left + j, bottom - 2 - v}; });
}

void DrawVerticalCurve(PlotWindowModel& w, const Tally& values, TColor pen) {
  const int left = w.Bevel1.Left;
  const int top = w.Bevel1.Top;
  DrawCurve(w, values, pen, [&](int j, int v) { return std::pair{left + v, top + j}; });
}

// Both windows line up with the core view: the horizontal one below the main window's top by
// 212 rows plus the view's top, the vertical one right of its left by 212 plus the view's left;
// each frame is the view's width (or height) by 102.
void Button1Click(SharedState& s) {
  const MainWindowModel& main = s.Form1;
  Start(Horizontal(s), main.Left, main.Top + kWindowOffset + main.Image1Top,
        3 * main.Image1Left + kImageSize, kHorizontalWindowHeight,
        {main.Image1Left, main.Image1Top, kImageSize, kFrameDepth});
  const LegendTexts legend = CurrentLegend(s);
  s.Form2.Label1.Caption = legend.fast;
  s.Form2.Label2.Caption = legend.thermal;
  ComposeSpokenTexts(s);  // a window placed anew has no profile yet
}

void Button2Click(SharedState& s) {
  const MainWindowModel& main = s.Form1;
  Start(Vertical(s), main.Left + kWindowOffset + main.Image1Left, main.Top,
        4 * main.Image1Top + kFrameDepth, 3 * main.Image1Left + kImageSize,
        {main.Image1Left, main.Image1Top, kFrameDepth, kImageSize});
  ComposeSpokenTexts(s);
}

// A measurement that ends has new peaks to put into words.
void HorizontalMeasurementStep(SharedState& s) {
  const bool was_measuring = s.HorizMeasuring;
  MeasurementStep(Horizontal(s));
  if (was_measuring && !s.HorizMeasuring)
    ComposeSpokenTexts(s);
}
void VerticalMeasurementStep(SharedState& s) {
  const bool was_measuring = s.VertMeasuring;
  MeasurementStep(Vertical(s));
  if (was_measuring && !s.VertMeasuring)
    ComposeSpokenTexts(s);
}

}  // namespace ostrel
