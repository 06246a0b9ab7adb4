#pragma once

#include "state/shared_state.h"

namespace ostrel {

// The plot windows' background and the colours of the curves, the previous ones pale.
inline constexpr TColor kPlotBackground = 0xE8E8E8;
inline constexpr TColor kPaleThermal = 0xB0B0B0;
inline constexpr TColor kPaleFast = 0xB0B0FF;

// Start (or restart) a horizontal or vertical neutron density measurement of 100 ticks.
void Button1Click(SharedState& s);
void Button2Click(SharedState& s);

// Tick phases, on every tick: count a running measurement down and plot it when it ends.
void HorizontalMeasurementStep(SharedState& s);
void VerticalMeasurementStep(SharedState& s);

// One curve as a chain of 524 segments on the window's surface.
void DrawHorizontalCurve(PlotWindowModel& w, const Tally& values, TColor pen);
void DrawVerticalCurve(PlotWindowModel& w, const Tally& values, TColor pen);

}  // namespace ostrel
