#pragma once

// The full-store tick timed alone, one source for the native build, WebAssembly under Node and
// WebAssembly in Chromium, so that make bench sets the three side by side: phases 4 to 13 with
// 99999 neutrons at the start of every timed tick, as BM_SimulationTick times them.

namespace ostrel {

struct TickTimes {
  double median_ms = 0;  // what make bench compares: a stretch of slow ticks moves it less
  double mean_ms = 0;
};

// A started state past its first tick, filled to the brim before each of `ticks` timed ticks, after
// a few untimed ones, so that an engine that compiles its fastest code only for what runs often
// (WebAssembly's) has done so.
TickTimes TimeFullStoreTicks(int ticks);

}  // namespace ostrel
