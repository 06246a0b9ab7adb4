#pragma once

// The pictures that both shells show as they are, drawn here from the models so that the desktop
// and the page show the same pixels: a shell copies them to the screen and draws nothing itself.

#include <cstdint>

#include "platform/raster.h"
#include "state/controls.h"

namespace ostrel {

// A lowered frame line, as a bevel draws it: grey on the top and the left, white on the bottom
// and the right (the corners top right and bottom left white). It lies under what was drawn on
// `under`: a point of it shows only where `under` still has its background there.
void DrawFrameUnder(Raster& picture, const BevelModel& frame, const Raster& under,
                    TColor background);

// A plot window as both shells show it: its surface with the frame lying under the curves.
// Drawn anew only when the surface has changed since.
class PlotPicture {
 public:
  const Raster& Of(const PlotWindowModel& window);

 private:
  Raster picture_;
  std::uint64_t drawn_changes_ = ~std::uint64_t{0};  // the surface's count it was drawn from
};

// Where a gauge's percent text stands, its top left corner: centred in the gauge less its last
// row and column, by the text's advance and its line height (the font's ascent plus descent),
// which the shell that has the font measures. The text inverts the pixels under its glyphs.
struct TextPlace {
  int left, top;
};
TextPlace GaugeTextPlace(int gauge_width, int gauge_height, int text_width, int line_height);

// The percent text on a gauge's picture: the pixels inside the gauge's one-pixel edge that the
// text's glyphs cover are inverted, those they cover whole wholly and the others by the share they
// cover (smoothed as the font smooths its edges), so the text reads on the bar and off it.
// `coverage` has a byte a pixel of the picture, row by row, as the shell that has the font drew
// the text at its place: 0 where no glyph is, 255 where one covers the pixel whole. The desktop
// draws its glyphs unsmoothed, with coverage 0 or 255 only.
void InvertUnderGlyphs(Raster& picture, const std::uint8_t* coverage);

// A picture enlarged or shrunk to another's size, each pixel taken from the nearest one: a shell
// that shows a picture at more pixels than its own (a screen of a higher density) keeps it sharp.
void ScaleNearest(const Raster& from, Raster& to);

// The spin button's two halves. The upper half is half the button's height, rounded down; the
// lower half takes the rest.
enum class SpinHalf { Up, Down };
struct SpinHalfArea {
  int top, height;
};
SpinHalfArea SpinHalfAreaOf(SpinHalf half, int button_height);

// A half held down clicks once when pressed, again after the first wait, then after every
// further wait, while the pointer stays on it.
inline constexpr int kSpinFirstRepeatMs = 400;
inline constexpr int kSpinRepeatMs = 100;

// One half as both shells show it, drawn over the whole picture: a button face with its edge on
// the outermost pixels (light top and left, dark bottom and right; the other way round when
// sunken) and the arrow glyph in the middle, one pixel down and right when sunken.
void DrawSpinHalf(Raster& picture, SpinHalf half, bool sunken);

}  // namespace ostrel
