#include "control/neutron_source.h"

#include "core/material_map.h"

namespace ostrel {

void SinClick(SharedState& s) {
  s.SourceIn = true;
  FillSourceSquare(s, Source);
}

void SoutClick(SharedState& s) {
  s.SourceIn = false;
  FillSourceSquare(s, HeavyWater);
}

void FillSourceSquare(SharedState& s, MaterialCode code) {
  for (int x = 225; x <= 232; ++x) {
    for (int y = 247; y <= 254; ++y) {
      s.CoreMap[x][y] = code;
      PaintCell(s, x, y);
    }
  }
}

}  // namespace ostrel
