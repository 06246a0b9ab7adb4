#include "shell/pictures.h"

namespace ostrel {
namespace {

constexpr TColor kFrameShadow = RGB(160, 160, 160);
constexpr TColor kFrameLight = kWhite;

}  // namespace

void DrawFrameUnder(Raster& picture, const BevelModel& frame, const Raster& under,
                    TColor background) {
  const int left = frame.Left, top = frame.Top;
  const int right = frame.Width - 1, bottom = frame.Height - 1;
  auto dot = [&](int x, int y, TColor c) {
    const TColor there = under.Pixel(left + x, top + y);
    if (there == background || there == kNoColor)
      picture.SetPixel(left + x, top + y, c);
  };
  for (int x = 0; x < right; ++x)
    dot(x, 0, kFrameShadow);
  for (int y = 0; y < bottom; ++y)
    dot(0, y, kFrameShadow);
  for (int x = 0; x <= right; ++x)
    dot(x, bottom, kFrameLight);
  for (int y = 0; y <= bottom; ++y)
    dot(right, y, kFrameLight);
}

// A new surface (a window placed anew, its frame with it) counts a change too.
const Raster& PlotPicture::Of(const PlotWindowModel& window) {
  if (window.SurfaceChanges != drawn_changes_) {
    drawn_changes_ = window.SurfaceChanges;
    picture_ = window.Surface;
    DrawFrameUnder(picture_, window.Bevel1, window.Surface, window.Color);
  }
  return picture_;
}

}  // namespace ostrel
