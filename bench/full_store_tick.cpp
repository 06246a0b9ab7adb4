// The full-store tick timed alone, native or in WebAssembly under Node (the page's benchmark module
// runs the same timing in Chromium):
//   full_store_tick [TICKS]                                   (native)
//   node --no-experimental-fetch full_store_tick.js [TICKS]   (WebAssembly)
// It prints the median of the ticks, which a stretch of slow ticks on a shared machine moves less
// than the mean, and the mean.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench/full_store_timing.h"

int main(int argc, char** argv) {
  const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  const ostrel::TickTimes times = ostrel::TimeFullStoreTicks(ticks);
  std::printf("full-store tick: median %.3f ms, mean %.3f ms of %d ticks\n", times.median_ms,
              times.mean_ms, ticks);
  return 0;
}
