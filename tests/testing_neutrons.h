#pragma once

// Neutrons a test puts into a running simulator at places of its choosing.

#include <cstdint>

#include "shell/state.h"

namespace ostrel::testing {

// Fast neutrons with no step, in the air left of the pool: they never move or interact.
inline void AddStandingNeutrons(SharedState& s, int count) {
  for (int i = 0; i < count && s.NextFree < kStoreSlots; ++i) {
    s.Neutrons[s.NextFree++] = Neutron{5.5f + i % 40, 20.5f + i / 40, 0, 0, true, true};
  }
}

// Thermal neutrons on the fuel plates left and right of the rod, rows 180..330.
inline void AddThermalNeutronsInFuel(SharedState& s, int count) {
  const float plates[] = {242.5f, 245.5f, 247.5f, 249.5f, 259.5f, 261.5f, 263.5f, 265.5f};
  for (int i = 0; i < count && s.NextFree < kStoreSlots; ++i) {
    s.Neutrons[s.NextFree++] =
        Neutron{plates[i % 8], 180.5f + static_cast<float>(i % 150), 0, 0, false, true};
  }
}

}  // namespace ostrel::testing
