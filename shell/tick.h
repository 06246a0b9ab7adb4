#pragma once

#include <cstdint>

#include "shell/state.h"

namespace ostrel {

// The main window's design-time content: the two pictures in Image1 and Image2. Runs as the window
// is created, before FormCreate.
void CreateForm1(SharedState& s);
// The plot windows come into being after the main window's start-up.
void CreateForm2(SharedState& s);
void CreateForm3(SharedState& s);

// The main window's creation handler: the start-up of the whole simulator.
void FormCreate(SharedState& s);
void ResetSimulation(SharedState& s);

// The tick: one time step for every neutron and one frame on screen.
void Timer1Timer(SharedState& s);
// What every tick but the first does between reading the clock and slow motion: the frame's
// background, both passes, the instruments and trips, the births and the compaction.
void SimulationStep(SharedState& s);

// The share, in percent, of the time between two tick starts that a tick took; 0 when no time
// lies between the two starts.
std::int32_t FrameLoad(std::int64_t tick_start, std::int64_t tick_end,
                       std::int64_t prev_tick_start);

}  // namespace ostrel
