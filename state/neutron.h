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

// Slots are numbered 1..kStoreSlots; slot kStoreSlots is the overflow slot of a full store.
inline constexpr std::int32_t kStoreSlots = 100000;

}  // namespace ostrel
