// The full-store tick timed alone, by the same source in the native build and in WebAssembly, so
// that make bench can set the two side by side: phases 4 to 13 with 99999 neutrons at the start of
// every timed tick, as BM_SimulationTick times them.
//   full_store_tick [TICKS]                                   (native)
//   node --no-experimental-fetch full_store_tick.js [TICKS]   (WebAssembly)
// It prints the median of the ticks, which a stretch of slow ticks on a shared machine moves less
// than the mean, and the mean.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "shell/startup.h"
#include "shell/tick.h"
#include "tests/support/full_store.h"

int main(int argc, char** argv) {
  using namespace ostrel;
  const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  auto s = std::make_unique<SharedState>();
  s->Clocks.RandomSeed = [] { return 20261216u; };
  StartUp(*s);
  Timer1Timer(*s);
  test_support::FillStore(*s, 1);
  const test_support::StoreSnapshot full(*s);
  std::vector<double> milliseconds(static_cast<std::size_t>(ticks));
  for (double& tick : milliseconds) {
    full.Restore(*s);
    const auto start = std::chrono::steady_clock::now();
    SimulationStep(*s);
    tick =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  double sum = 0;
  for (double tick : milliseconds)
    sum += tick;
  std::sort(milliseconds.begin(), milliseconds.end());
  std::printf("full-store tick: median %.3f ms, mean %.3f ms of %d ticks\n",
              milliseconds[milliseconds.size() / 2], sum / ticks, ticks);
  return 0;
}
