#include "instruments/distributions.h"

#include "lang/language.h"

namespace ostrel {
namespace {

constexpr std::int32_t kMeasurementTicks = 100;

// trunc(100 * value); held within a billion so that no count can overflow the conversion.
int ScaledValue(float value) {
  const double v = 100.0 * value;
  if (!(v < 1e9))
    return 1000000000;
  if (!(v > -1e9))
    return -1000000000;
  return static_cast<int>(v);
}

void ShowPlotWindow(PlotWindowModel& w, int left, int top, int width, int height,
                    BevelModel frame) {
  w.Left = left;
  w.Top = top;
  w.Width = width;
  w.Height = height;
  w.Bevel1 = frame;
  w.Color = kPlotBackground;
  w.Visible = true;
  // The window comes up empty, painted in its background.
  w.Surface = Raster(width, height, kPlotBackground);
}

void StartMeasurement(bool& measuring, std::int32_t& countdown, Tally& fast, Tally& thermal) {
  measuring = true;
  countdown = kMeasurementTicks;
  fast.fill(0);
  thermal.fill(0);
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

// Counts down; true on the tick that ends the measurement.
bool CountDown(bool& measuring, std::int32_t& countdown) {
  if (!measuring)
    return false;
  --countdown;
  return countdown == 0;
}

template <typename PointOf>
void DrawCurve(Raster& surface, const Tally& values, TColor pen, PointOf point_of) {
  surface.SetPen(pen);
  for (int j = 1; j < kGridSize; ++j) {
    const auto [x0, y0] = point_of(j - 1, ScaledValue(values[j - 1]));
    const auto [x1, y1] = point_of(j, ScaledValue(values[j]));
    surface.MoveTo(x0, y0);
    surface.LineTo(x1, y1);
  }
}

}  // namespace

void DrawHorizontalCurve(PlotWindowModel& w, const Tally& values, TColor pen) {
  const int left = w.Bevel1.Left;
  const int bottom = w.Bevel1.Top + w.Bevel1.Height;
  DrawCurve(w.Surface, values, pen, [&](int j, int v) {
    return std::pair{left + j, bottom - 2 - v};
  });
}

void DrawVerticalCurve(PlotWindowModel& w, const Tally& values, TColor pen) {
  const int left = w.Bevel1.Left;
  const int top = w.Bevel1.Top;
  DrawCurve(w.Surface, values, pen, [&](int j, int v) { return std::pair{left + v, top + j}; });
}

void Button1Click(SharedState& s) {
  PlotWindowModel& w = s.Form2;
  const MainWindowModel& main = s.Form1;
  if (w.Visible) {
    ++w.FocusRequests;
    DrawHorizontalCurve(w, s.HorizThermal, kPaleThermal);
    DrawHorizontalCurve(w, s.HorizFast, kPaleFast);
  } else {
    ShowPlotWindow(w, main.Left, main.Top + 212 + main.Image1Top, 3 * main.Image1Left + 524, 166,
                   {main.Image1Left, main.Image1Top, 524, 102});
  }
  StartMeasurement(s.HorizMeasuring, s.HorizCountdown, s.HorizFast, s.HorizThermal);
  const LegendTexts legend = CurrentLegend(s);
  w.Label1.Caption = legend.fast;
  w.Label2.Caption = legend.thermal;
}

void Button2Click(SharedState& s) {
  PlotWindowModel& w = s.Form3;
  const MainWindowModel& main = s.Form1;
  if (w.Visible) {
    ++w.FocusRequests;
    DrawVerticalCurve(w, s.VertThermal, kPaleThermal);
    DrawVerticalCurve(w, s.VertFast, kPaleFast);
  } else {
    ShowPlotWindow(w, main.Left + 212 + main.Image1Left, main.Top, 4 * main.Image1Top + 102,
                   3 * main.Image1Left + 524, {main.Image1Left, main.Image1Top, 102, 524});
  }
  StartMeasurement(s.VertMeasuring, s.VertCountdown, s.VertFast, s.VertThermal);
}

void HorizontalMeasurementStep(SharedState& s) {
  if (!CountDown(s.HorizMeasuring, s.HorizCountdown))
    return;
  ScaleToCommonMaximum(s.HorizThermal, s.HorizFast);
  DrawHorizontalCurve(s.Form2, s.HorizThermal, kBlack);
  DrawHorizontalCurve(s.Form2, s.HorizFast, kRed);
  s.HorizMeasuring = false;
}

void VerticalMeasurementStep(SharedState& s) {
  if (!CountDown(s.VertMeasuring, s.VertCountdown))
    return;
  ScaleToCommonMaximum(s.VertThermal, s.VertFast);
  DrawVerticalCurve(s.Form3, s.VertThermal, kBlack);
  DrawVerticalCurve(s.Form3, s.VertFast, kRed);
  s.VertMeasuring = false;
}

}  // namespace ostrel
