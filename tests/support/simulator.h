#pragma once

// A simulator of our own for each test: the three windows' models created and started up as the
// program does it, with a fixed seed and a clock that the test can move.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/startup.h"
#include "shell/tick.h"
#include "state/materials.h"
#include "state/shared_state.h"
#include "tests/support/full_store.h"
#include "tests/support/neutrons.h"

namespace ostrel::test_support {

// Gives its readings in order, then keeps giving the last one.
struct FakeClock {
  std::vector<std::int64_t> readings{0};
  std::size_t next = 0;
  std::int64_t Read() {
    const std::int64_t r = readings[std::min(next, readings.size() - 1)];
    ++next;
    return r;
  }
};

inline std::unique_ptr<SharedState> NewState(std::uint32_t seed, FakeClock* clock = nullptr) {
  auto s = std::make_unique<SharedState>();
  s->Clocks.RandomSeed = [seed] { return seed; };
  if (clock != nullptr)
    s->Clocks.PerformanceCounter = [clock] { return clock->Read(); };
  return s;
}

// The program's start-up: Form1 with its design-time content and FormCreate, then Form2 and Form3.
inline std::unique_ptr<SharedState> StartedState(std::uint32_t seed = 1,
                                                 FakeClock* clock = nullptr) {
  auto s = NewState(seed, clock);
  StartUp(*s);
  return s;
}

// Started and past the first, map-rendering tick.
inline std::unique_ptr<SharedState> RenderedState(std::uint32_t seed = 1) {
  auto s = StartedState(seed);
  Timer1Timer(*s);
  return s;
}

// Cells per material code.
inline std::array<int, kMaterialCount> CountCodes(const SharedState& s) {
  std::array<int, kMaterialCount> counts{};
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y)
      ++counts[s.CoreMap[x][y]];
  }
  return counts;
}

}  // namespace ostrel::test_support
