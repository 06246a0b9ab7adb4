#pragma once

#include "shell/state.h"

namespace ostrel {

// Start (or restart) a horizontal or vertical neutron density measurement.
void Button1Click(SharedState& s);
void Button2Click(SharedState& s);

// Tick phases, on every tick: count a running measurement down and plot it when it ends.
void HorizontalMeasurementStep(SharedState& s);
void VerticalMeasurementStep(SharedState& s);

}  // namespace ostrel
