/*
 * Draws pixels into rasters: a plot's frame, a gauge's inverted text, a resized copy and the
 * halves of a spin button. PlotPicture::Of keeps its finished picture and redraws it through
 * DrawFrameUnder when the window's change count differs from the one kept. GaugeTextPlace gives
 * the corner for the text, and InvertUnderGlyphs takes the coverage drawn there.
 */
#include "shell/pictures.h"

namespace ostrel {
namespace {

constexpr TColor kFrameShadow = RGB(160, 160, 160);
constexpr TColor kFrameLight = kWhite;

constexpr TColor kFaceShadow = RGB(105, 105, 105);

// The arrow glyph: 9 x 6 pixels, a black triangle 7 wide and 4 tall, pointing down from row 1
// or up to row 1.
constexpr int kGlyphWidth = 9, kGlyphHeight = 6;
constexpr int kArrowRowWidths[4] = {7, 5, 3, 1};  // the downward arrow's rows 1..4

void DrawArrow(Raster& picture, int left, int top, bool pointing_up) {
  for (int i = 0; i < 4; ++i) {
    // The widths are laid out from the bottom for the upward arrow: the widest, 7, lands on row 4
    // and the tip on row 1.
    const int row = pointing_up ? 4 - i : 1 + i;
    const int first = (kGlyphWidth - kArrowRowWidths[i]) / 2;
    for (int x = first; x < first + kArrowRowWidths[i]; ++x)
      picture.SetPixel(left + x, top + row, kBlack);
  }
}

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
  // The kept count starts with all bits set, so the first call draws even at a count of 0.
  if (window.SurfaceChanges != drawn_changes_) {
    drawn_changes_ = window.SurfaceChanges;
    // Copying the whole surface wipes out the frame of the last drawing before the new one goes
    // on.
    picture_ = window.Surface;
    DrawFrameUnder(picture_, window.Bevel1, window.Surface, window.Color);
  }
  return picture_;
}

TextPlace GaugeTextPlace(int gauge_width, int gauge_height, int text_width, int line_height) {
  // A gauge 101 wide and a text 31 wide give (100 - 31) / 2 = 34; a text wider than the gauge
  // gives a negative left.
  return {(gauge_width - 1 - text_width) / 2, (gauge_height - 1 - line_height) / 2};
}

namespace {

// A channel moved toward its inverse by the share `covered` of 255, rounded to the nearest.
std::uint32_t TowardInverse(std::uint32_t channel, int covered) {
  const int c = static_cast<int>(channel);
  // The full way to the inverse is (255 - c) - c. Division truncates toward zero, so each sign is
  // rounded by its size: c = 200 at 128 gives d = -18560, a step of -73 and the result 127.
  const int d = (255 - 2 * c) * covered;
  return static_cast<std::uint32_t>(c + (d >= 0 ? (d + 127) / 255 : -((-d + 127) / 255)));
}

}  // namespace

void InvertUnderGlyphs(Raster& picture, const std::uint8_t* coverage) {
  const int w = picture.Width(), h = picture.Height();
  std::uint32_t* pixels = picture.Bits();
  for (int y = 1; y < h - 1; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (int x = 1; x < w - 1; ++x) {
      const int covered = coverage[row + x];
      if (covered == 0)
        continue;
      std::uint32_t& p = pixels[row + x];
      if (covered == 255) {
        p ^= 0x00FFFFFFu;  // R, G and B; the fourth byte stays 255
        continue;
      }
      std::uint32_t blended = p & 0xFF000000u;
      for (int shift : {0, 8, 16})
        blended |= TowardInverse((p >> shift) & 0xFFu, covered) << shift;
      p = blended;
    }
  }
}

void ScaleNearest(const Raster& from, Raster& to) {
  const int w = to.Width(), h = to.Height();
  const std::uint32_t* source = from.Bits();
  std::uint32_t* target = to.Bits();
  for (int y = 0; y < h; ++y) {
    // Multiplying before dividing keeps the proportion: from 3 rows to 6, y = 5 takes row 15 / 6 =
    // 2. As y stays below h, the row stays inside the source.
    const std::size_t row = static_cast<std::size_t>(y * from.Height() / h) * from.Width();
    for (int x = 0; x < w; ++x)
      target[static_cast<std::size_t>(y) * w + x] = source[row + x * from.Width() / w];
  }
}

SpinHalfArea SpinHalfAreaOf(SpinHalf half, int button_height) {
  const int upper = button_height / 2;
  return half == SpinHalf::Up ? SpinHalfArea{0, upper} : SpinHalfArea{upper, button_height - upper};
}

void DrawSpinHalf(Raster& picture, SpinHalf half, bool sunken) {
  const int w = picture.Width(), h = picture.Height();
  picture.Fill(kButtonFace);
  const TColor light = sunken ? kFaceShadow : kWhite;
  const TColor dark = sunken ? kWhite : kFaceShadow;
  for (int x = 0; x < w; ++x)
    picture.SetPixel(x, 0, light);
  for (int y = 0; y < h; ++y)
    picture.SetPixel(0, y, light);
  // Drawn after the first two lines, these take over the corners top right and bottom left.
  for (int x = 0; x < w; ++x)
    picture.SetPixel(x, h - 1, dark);
  for (int y = 0; y < h; ++y)
    picture.SetPixel(w - 1, y, dark);
  const int shift = sunken ? 1 : 0;
  DrawArrow(picture, (w - kGlyphWidth) / 2 + shift, (h - kGlyphHeight) / 2 + shift,
            half == SpinHalf::Up);
}

}  // namespace ostrel
