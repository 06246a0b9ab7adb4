#pragma once

#include <cstdint>

#include "state/shared_state.h"

namespace ostrel {

// Start-up: the eleven legend colours from the legend picture (Image2).
void SampleLegend(SharedState& s);
// Start-up: CoreMap from the core picture (Image1 as designed), BurnMap cleared on the way.
void BuildCoreMap(SharedState& s);
// The first tick: paints the whole map, measures both rods and fills the safety rod channel.
void RenderCoreMap(SharedState& s);

// Pixel (x, y) of MapBitmap := the colour of the cell's code; nothing outside the image.
inline void PaintCell(SharedState& s, std::int32_t x, std::int32_t y) {
  s.MapBitmap.SetPixel(x, y, s.LegendColors[s.CoreMap[x][y] + 1]);
}

// Turns the FillOld cells edge-connected to (x, y) within rows 0..SafetyBottomY into FillNew and
// repaints them.
void FloodFill(SharedState& s, std::int32_t x, std::int32_t y);

}  // namespace ostrel
