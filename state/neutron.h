#pragma once

#include <array>
#include <cstddef>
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

// A neutron's place and step: the part of its record that only the move reads.
struct Motion {
  float X = 0;
  float Y = 0;
  float VX = 0;
  float VY = 0;
};

// The store of neutrons by slot, each part of the record in an array of its own: most passes read
// only whether a neutron lives and whether it is fast, and a pass over those two arrays draws 2 of
// a record's 18 bytes through the caches instead of all of them. The store hands out a slot as one
// record too, as a set of references into the arrays, for the code that deals with one neutron.
class NeutronStore {
 public:
  static constexpr std::size_t kSize = kStoreSlots + 1;  // slot 0 is never used

  // One slot as a record: reading it gives a Neutron, and each part can be read and written.
  struct Record {
    float& X;
    float& Y;
    float& VX;
    float& VY;
    bool& Fast;
    bool& Alive;
    operator Neutron() const { return {X, Y, VX, VY, Fast, Alive}; }
    const Record& operator=(const Neutron& n) const {
      X = n.X;
      Y = n.Y;
      VX = n.VX;
      VY = n.VY;
      Fast = n.Fast;
      Alive = n.Alive;
      return *this;
    }
  };

  Record operator[](std::int32_t slot) {
    const auto i = static_cast<std::size_t>(slot);
    return {Motions[i].X, Motions[i].Y, Motions[i].VX, Motions[i].VY, Fast[i], Alive[i]};
  }
  Neutron operator[](std::int32_t slot) const {
    const auto i = static_cast<std::size_t>(slot);
    return {Motions[i].X, Motions[i].Y, Motions[i].VX, Motions[i].VY, Fast[i], Alive[i]};
  }

  std::array<Motion, kSize> Motions{};
  std::array<bool, kSize> Fast{};   // fast (drawn red) or thermal (black)
  std::array<bool, kSize> Alive{};  // false once it has left the map or been absorbed
};

}  // namespace ostrel
