#pragma once

// Neutrons a test puts into a simulator at places of its choosing, and the birth rule worked out
// apart from the program.

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "physics/neutron_store.h"
#include "state/shared_state.h"

namespace ostrel::test_support {

// A store holding exactly the given neutrons in slots 1.., NextFree just past them.
inline void PlaceNeutrons(SharedState& s, std::initializer_list<Neutron> neutrons) {
  std::int32_t slot = 1;
  for (const Neutron& n : neutrons)
    PutNeutron(s, slot++, n);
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

// The two windows in the beam tubes' line, as documented: inclusive ranges of cells.
inline bool CellInCollimationWindow(int cx, int cy) {
  return cx >= 291 && cx <= 295 && cy >= 281 && cy <= 301;
}
inline bool CellInConverterWindow(int cx, int cy) {
  return cx >= 226 && cx <= 230 && cy >= 281 && cy <= 301;
}

inline Neutron FastAt(float x, float y, float vx = 0, float vy = 0) {
  return Neutron{x, y, vx, vy, true, true};
}
inline Neutron ThermalAt(float x, float y, float vx = 0, float vy = 0) {
  return Neutron{x, y, vx, vy, false, true};
}

// Fast neutrons with no step, in the air left of the pool: they never move or interact.
inline void AddStandingNeutrons(SharedState& s, int count) {
  for (int i = 0; i < count && s.NextFree < kStoreSlots; ++i) {
    PutNeutron(s, s.NextFree++, Neutron{5.5f + i % 40, 20.5f + i / 40, 0, 0, true, true});
  }
}

// Thermal neutrons on the fuel plates left and right of the rod, rows 180..330.
inline void AddThermalNeutronsInFuel(SharedState& s, int count) {
  const float plates[] = {242.5f, 245.5f, 247.5f, 249.5f, 259.5f, 261.5f, 263.5f, 265.5f};
  for (int i = 0; i < count && s.NextFree < kStoreSlots; ++i) {
    PutNeutron(s, s.NextFree++,
               Neutron{plates[i % 8], 180.5f + static_cast<float>(i % 150), 0, 0, false, true});
  }
}

}  // namespace ostrel::test_support
