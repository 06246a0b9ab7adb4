#pragma once

#include <cstdint>

#include "state/shared_state.h"

namespace ostrel {

// The timer's interval in milliseconds: fifty ticks a second, or ten in slow motion.
inline constexpr int kTickMs = 20;
inline constexpr int kSlowMotionTickMs = 100;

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
