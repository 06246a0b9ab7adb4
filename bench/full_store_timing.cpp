/*
 * Times SimulationStep alone from one saved full store, restored before each step outside the
 * clock, and reduces the times to median and mean.
 */
#include "bench/full_store_timing.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "shell/startup.h"
#include "shell/tick.h"
#include "tests/support/full_store.h"

namespace ostrel {

FullStoreTicks::FullStoreTicks() : state_(std::make_unique<SharedState>()) {
  constexpr int kUntimedTicks = 20;
  state_->Clocks.RandomSeed = [] { return 20261216u; };
  StartUp(*state_);
  Timer1Timer(*state_);
  test_support::FillStore(*state_, 1);
  // Must exist before the untimed loop, since TimeOne restores from it.
  full_ = std::make_unique<test_support::StoreSnapshot>(*state_);
  for (int i = 0; i < kUntimedTicks; ++i)
    TimeOne();
}

FullStoreTicks::~FullStoreTicks() = default;

double FullStoreTicks::TimeOne() {
  full_->Restore(*state_);
  const auto start = std::chrono::steady_clock::now();
  SimulationStep(*state_);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

TickTimes TimeFullStoreTicks(int ticks) {
  FullStoreTicks full_store;
  // At least one element, so the division and the median's index hold for a count of 0 or less.
  std::vector<double> milliseconds(static_cast<std::size_t>(std::max(ticks, 1)));
  for (double& tick : milliseconds)
    tick = full_store.TimeOne();
  TickTimes times;
  for (double tick : milliseconds)
    times.mean_ms += tick;
  times.mean_ms /= static_cast<double>(milliseconds.size());
  std::sort(milliseconds.begin(), milliseconds.end());
  // An even count takes the upper middle: of 4 sorted times, index 2, the third.
  times.median_ms = milliseconds[milliseconds.size() / 2];
  return times;
}

}  // namespace ostrel
