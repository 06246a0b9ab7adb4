#pragma once

// A simulator of our own for each test: the three windows' models created and started up as the
// program does it, with a fixed seed and a clock that the test can move.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/full_store.h"
#include "core/materials.h"
#include "shell/state.h"
#include "shell/tick.h"

namespace ostrel::testing {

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
  CreateForm1(*s);
  FormCreate(*s);
  CreateForm2(*s);
  CreateForm3(*s);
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

// A store holding exactly the given neutrons in slots 1.., NextFree just past them.
inline void PlaceNeutrons(SharedState& s, std::initializer_list<Neutron> neutrons) {
  std::int32_t slot = 1;
  for (const Neutron& n : neutrons)
    s.Neutrons[slot++] = n;
  s.NextFree = slot;
}

// The birth rule as documented, worked out apart from the program: the raw direction stored as
// single precision, its length from the stored values in double and rounded to single, each
// component 5 * v / L. The stored values go through memory the compiler may not see through, so
// that the reference itself cannot use a wider value than the one stored.
inline Neutron Born(float x, float y, float dx, float dy) {
  volatile float stored[2] = {dx, dy};
  const double vx = stored[0], vy = stored[1];
  const auto length = static_cast<float>(std::sqrt(vx * vx + vy * vy));
  return Neutron{
      x, y, static_cast<float>(5 * vx / length), static_cast<float>(5 * vy / length), true, true};
}

inline Neutron FastAt(float x, float y, float vx = 0, float vy = 0) {
  return Neutron{x, y, vx, vy, true, true};
}
inline Neutron ThermalAt(float x, float y, float vx = 0, float vy = 0) {
  return Neutron{x, y, vx, vy, false, true};
}

}  // namespace ostrel::testing
