#pragma once

#include <cstdint>

#include "state/shared_state.h"

namespace ostrel {

// What a neutron's cell holds for the passes, in one byte: the cell's material code in the low
// seven bits, and the top bit where the cell lies in the collimation window of the right beam tube.
// The store keeps it beside each record (NeutronMaterials), so that the interaction pass learns
// both, in slot order, from the byte it reads anyway, without testing the neutron's cell.
inline constexpr std::uint8_t kInCollimationWindow = 0x80;
static_assert(kMaterialCount <= kInCollimationWindow);

constexpr std::uint8_t MaterialOf(std::uint8_t kept) {
  return kept & static_cast<std::uint8_t>(kInCollimationWindow - 1);
}
constexpr bool InCollimationWindow(std::uint8_t kept) {
  return (kept & kInCollimationWindow) != 0;
}

// An inclusive range of cells.
struct CellWindow {
  int min_x, max_x, min_y, max_y;
  // Each range as one unsigned comparison, joined without a jump.
  constexpr bool Contains(int cx, int cy) const {
    return (static_cast<unsigned>(cx - min_x) <= static_cast<unsigned>(max_x - min_x)) &
           (static_cast<unsigned>(cy - min_y) <= static_cast<unsigned>(max_y - min_y));
  }
};

// MarkedMap as CoreMap stands now: CoreMap's codes with the window's cells marked, built again
// from the map whenever the map has been written since it was last built.
const Grid& CurrentMarkedMap(SharedState& s);

}  // namespace ostrel
