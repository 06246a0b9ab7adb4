#pragma once

#include <cstdint>

namespace ostrel {

// One neutron: a point moving by one step (VX, VY) per tick.
struct Neutron {
  float X = 0;
  float Y = 0;
  float VX = 0;
  float VY = 0;
  bool Fast = false;
  bool Alive = false;
};

// The cell a neutron is in: its X and its Y, each truncated toward zero. The store keeps it beside
// each record, so that the passes do not work it out from the position again (see NeutronCells).
struct Cell {
  std::int16_t X = 0;
  std::int16_t Y = 0;
};

// Slots are numbered 1..kStoreSlots; slot kStoreSlots is the overflow slot of a full store.
inline constexpr std::int32_t kStoreSlots = 100000;

}  // namespace ostrel
