#include "core/material_map.h"

namespace ostrel {

void SampleLegend(SharedState& s) {
  for (int k = 1; k <= kMaterialCount; ++k) {
    s.LegendColors[k] = s.Form1.Image2.Pixel(LegendX[k], LegendY[k]);
  }
}

namespace {

MaterialCode CodeOfColor(const SharedState& s, TColor c) {
  for (int k = 1; k <= kMaterialCount; ++k) {
    if (s.LegendColors[k] == c)
      return static_cast<MaterialCode>(k - 1);
  }
  return Air;
}

void MeasureRods(SharedState& s, int x, int y) {
  const std::uint8_t code = s.CoreMap[x][y];
  if (code == ControlRod) {
    if (x < s.RodMinX)
      s.RodMinX = x;
    if (x > s.RodMaxX)
      s.RodMaxX = x;
    if (y < s.RodMinY)
      s.RodMinY = y;
    if (y > s.RodMaxY)
      s.RodMaxY = y;
  }
  if (code == SafetyRod) {
    if (y < s.SafetyTopY) {
      s.SafetyTopY = y;
      s.SafetyTopX = x;
    }
    if (y > s.SafetyBottomY)
      s.SafetyBottomY = y;
  }
}

}  // namespace

void BuildCoreMap(SharedState& s) {
  const Raster& picture = s.Form1.Image1;
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      s.BurnMap[x][y] = 0;
      s.CoreMap.Set(x, y, CodeOfColor(s, picture.Pixel(x, y)));
    }
  }
}

void RenderCoreMap(SharedState& s) {
  s.FirstTick = false;
  s.RodMinX = kImageSize;
  s.RodMinY = kImageSize;
  s.SafetyTopX = kImageSize;
  s.SafetyTopY = kImageSize;
  s.RodMaxX = 0;
  s.RodMaxY = 0;
  s.SafetyBottomY = 0;
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      PaintCell(s, x, y);
      MeasureRods(s, x, y);
    }
  }
  s.RodPos = s.RodMaxY;
  s.FillOld = Air;
  s.FillNew = SafetyRod;
  FloodFill(s, s.SafetyTopX - 1, s.SafetyTopY);
  FloodFill(s, s.SafetyTopX + 1, s.SafetyTopY);
}

void FloodFill(SharedState& s, std::int32_t x, std::int32_t y) {
  // The same cells as the four-way recursion, with an explicit stack of (x, y) pairs: the channel
  // is deep enough that a recursion of one call per cell is not worth the risk.
  if (s.FillOld == s.FillNew)
    return;  // nothing to change, and the loop would never end
  std::vector<std::int32_t>& stack = s.FillStack;
  stack.clear();
  stack.push_back(x);
  stack.push_back(y);
  while (!stack.empty()) {
    const std::int32_t cy = stack.back();
    stack.pop_back();
    const std::int32_t cx = stack.back();
    stack.pop_back();
    if (cy < 0 || cy > s.SafetyBottomY || cx < 0 || cx > kGridSize - 1)
      continue;
    if (s.CoreMap[cx][cy] != s.FillOld)
      continue;
    s.CoreMap.Set(cx, cy, static_cast<std::uint8_t>(s.FillNew));
    PaintCell(s, cx, cy);
    // Pushed in reverse so that they are taken in the recursion's order: down, up, right, left.
    const std::int32_t next[4][2] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
    for (const auto& n : next) {
      stack.push_back(n[0]);
      stack.push_back(n[1]);
    }
  }
}

}  // namespace ostrel
