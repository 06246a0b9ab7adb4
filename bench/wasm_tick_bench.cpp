// The full-store tick in WebAssembly, timed as the native BM_SimulationTick times it: phases 4 to
// 13 with 99999 neutrons at the start of every timed tick. Runs under Node:
//   node --no-experimental-fetch wasm_tick_bench.js [TICKS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "shell/startup.h"
#include "shell/tick.h"
#include "tests/support/full_store.h"

int main(int argc, char** argv) {
  using namespace ostrel;
  const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  auto s = std::make_unique<SharedState>();
  s->Clocks.RandomSeed = [] { return 20261216u; };
  StartUp(*s);
  Timer1Timer(*s);
  test_support::FillStore(*s, 1);
  const test_support::StoreSnapshot full(*s);
  double seconds = 0;
  for (int i = 0; i < ticks; ++i) {
    full.Restore(*s);
    const auto start = std::chrono::steady_clock::now();
    SimulationStep(*s);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::printf("wasm SimulationStep with a full store: %.3f ms (mean of %d ticks)\n",
              1000 * seconds / ticks, ticks);
  return 0;
}
