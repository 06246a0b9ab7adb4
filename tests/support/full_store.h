#pragma once

// The store filled to the brim, as the benchmarks and the soak test use it: 99999 live neutrons
// spread over the map, about half of them thermal, fast and thermal ones mixed at random as the
// births and deaths of a running reactor mix them.

#include <cstdint>

#include "platform/random.h"
#include "state/shared_state.h"

namespace ostrel::test_support {

inline void FillStore(SharedState& s, std::uint32_t seed) {
  RandomGenerator g;
  g.Seed(seed);
  for (std::int32_t slot = 1; slot < kStoreSlots; ++slot) {
    Neutron& n = s.Neutrons[slot];
    n.X = static_cast<float>(g.Next() * 523);
    n.Y = static_cast<float>(g.Next() * 523);
    n.Fast = g.Next() < 0.5;
    n.VX = n.Fast ? 3.0f : 1.0f;
    n.VY = n.Fast ? -4.0f : 0.5f;
    n.Alive = true;
  }
  s.NextFree = kStoreSlots;
}

}  // namespace ostrel::test_support
