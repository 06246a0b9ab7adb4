#include "bench/full_store_timing.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "shell/startup.h"
#include "shell/tick.h"
#include "tests/support/full_store.h"

namespace ostrel {

TickTimes TimeFullStoreTicks(int ticks) {
  constexpr int kUntimedTicks = 20;
  auto s = std::make_unique<SharedState>();
  s->Clocks.RandomSeed = [] { return 20261216u; };
  StartUp(*s);
  Timer1Timer(*s);
  test_support::FillStore(*s, 1);
  const test_support::StoreSnapshot full(*s);
  for (int i = 0; i < kUntimedTicks; ++i) {
    full.Restore(*s);
    SimulationStep(*s);
  }
  std::vector<double> milliseconds(static_cast<std::size_t>(std::max(ticks, 1)));
  for (double& tick : milliseconds) {
    full.Restore(*s);
    const auto start = std::chrono::steady_clock::now();
    SimulationStep(*s);
    tick =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  TickTimes times;
  for (double tick : milliseconds)
    times.mean_ms += tick;
  times.mean_ms /= static_cast<double>(milliseconds.size());
  std::sort(milliseconds.begin(), milliseconds.end());
  times.median_ms = milliseconds[milliseconds.size() / 2];
  return times;
}

}  // namespace ostrel
