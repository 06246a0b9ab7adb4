#include "physics/marked_map.h"

namespace ostrel {
namespace {

// The rule's constant, with its meaning. A change of it changes the draws' outcomes, and so the
// golden run's digests (see docs/design.md).
// The collimation window at the right beam tube's mouth, in the tubes' line: a thermal neutron
// there is sent along the tube.
constexpr CellWindow kCollimationWindow{291, 295, 281, 301};

}  // namespace

const Grid& CurrentMarkedMap(SharedState& s) {
  if (s.MarkedMapAt == s.CoreMap.Writes())
    return s.MarkedMap;
  s.MarkedMap = s.CoreMap;
  for (int x = kCollimationWindow.min_x; x <= kCollimationWindow.max_x; ++x) {
    for (int y = kCollimationWindow.min_y; y <= kCollimationWindow.max_y; ++y)
      s.MarkedMap[x][y] |= kInCollimationWindow;
  }
  s.MarkedMapAt = s.CoreMap.Writes();
  return s.MarkedMap;
}

}  // namespace ostrel
