// The full-store tick timed alone, native or in WebAssembly under Node (the page's benchmark module
// runs the same timing in Chromium):
//   full_store_tick [TICKS]                                   (native)
//   node --no-experimental-fetch full_store_tick.js [TICKS]   (WebAssembly)
// It prints the median of the ticks, which a stretch of slow ticks on a shared machine moves less
// than the mean, and the mean. With --in-turns it times one tick for each line it reads and
// prints its milliseconds on a line, until its input ends, so that another program can take the
// builds' ticks in turns, one tick each.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/full_store_timing.h"

namespace {

void TimeTicksInTurns() {
  ostrel::FullStoreTicks full_store;
  std::puts("ready");
  std::fflush(stdout);
  char line[64];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    std::printf("%.4f\n", full_store.TimeOne());
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--in-turns") == 0) {
    TimeTicksInTurns();
    return 0;
  }
  const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  const ostrel::TickTimes times = ostrel::TimeFullStoreTicks(ticks);
  std::printf("full-store tick: median %.3f ms, mean %.3f ms of %d ticks\n", times.median_ms,
              times.mean_ms, ticks);
  return 0;
}
