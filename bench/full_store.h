#pragma once

// The store filled to the brim, as the benchmarks and the soak test use it: 99999 live neutrons
// spread over the map, every other one thermal.

#include <cstdint>

#include "platform/random.h"
#include "shell/state.h"

namespace ostrel::testing {

inline void FillStore(SharedState& s, std::uint32_t seed) {
  RandomGenerator g;
  g.Seed(seed);
  for (std::int32_t slot = 1; slot < kStoreSlots; ++slot) {
    Neutron& n = s.Neutrons[slot];
    n.X = static_cast<float>(g.Next() * 523);
    n.Y = static_cast<float>(g.Next() * 523);
    n.Fast = slot % 2 == 0;
    n.VX = n.Fast ? 3.0f : 1.0f;
    n.VY = n.Fast ? -4.0f : 0.5f;
    n.Alive = true;
  }
  s.NextFree = kStoreSlots;
}

}  // namespace ostrel::testing
