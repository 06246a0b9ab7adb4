#include "control/neutron_source.h"

#include "core/material_map.h"

namespace ostrel {
namespace {

// The source's square in the map, inclusive cell ranges: 8 x 8 cells around the point where the
// source's neutrons are born.
constexpr int kSourceSquareLeft = 225, kSourceSquareRight = 232;
constexpr int kSourceSquareTop = 247, kSourceSquareBottom = 254;

}  // namespace

void SinClick(SharedState& s) {
  s.SourceIn = true;
  s.Form1.Accessible.SetSourceState(true);
  FillSourceSquare(s, Source);
}

void SoutClick(SharedState& s) {
  s.SourceIn = false;
  s.Form1.Accessible.SetSourceState(false);
  FillSourceSquare(s, HeavyWater);
}

void FillSourceSquare(SharedState& s, MaterialCode code) {
  for (int x = kSourceSquareLeft; x <= kSourceSquareRight; ++x) {
    for (int y = kSourceSquareTop; y <= kSourceSquareBottom; ++y) {
      s.CoreMap.Set(x, y, code);
      PaintCell(s, x, y);
    }
  }
}

}  // namespace ostrel
