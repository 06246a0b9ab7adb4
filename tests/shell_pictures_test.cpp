#include <gtest/gtest.h>

#include <algorithm>

#include "shell/pictures.h"

namespace ostrel {
namespace {

constexpr TColor kBackground = RGB(232, 232, 232);
constexpr TColor kShadow = RGB(160, 160, 160);

// Glyphs invert what they cover by the share they cover: whole where whole, not at all where
// not, part way where part, on the bar and off it; the gauge's one-pixel edge stays.
TEST(InvertUnderGlyphs, InvertsByTheShareTheGlyphsCover) {
  struct Case {
    TColor under;
    std::uint8_t covered;
    TColor shown;
  };
  const Case cases[] = {
      {kWhite, 0, kWhite},
      {kWhite, 255, kBlack},
      {kBlack, 255, kWhite},
      {kRed, 255, RGB(0, 255, 255)},
      {kWhite, 128, RGB(127, 127, 127)},
      {kBlack, 128, RGB(128, 128, 128)},
      {RGB(255, 0, 0), 64, RGB(191, 64, 64)},
  };
  for (const Case& c : cases) {
    Raster picture(3, 3, c.under);
    std::uint8_t coverage[9];
    std::fill(std::begin(coverage), std::end(coverage), c.covered);
    InvertUnderGlyphs(picture, coverage);
    EXPECT_EQ(picture.Pixel(1, 1), c.shown) << int(c.covered) << " over " << c.under;
    EXPECT_EQ(picture.Pixel(0, 0), c.under) << "the edge";
  }
}

// A frame of 4 x 3 at (1, 1) on a 6 x 5 surface, one point of it covered by a curve: grey top
// and left, white bottom and right with both of their corners, and the curve's point kept.
TEST(FrameUnder, GreyTopLeftWhiteBottomRightUnderTheCurves) {
  Raster surface(6, 5, kBackground);
  surface.SetPixel(2, 1, kRed);  // a curve's point on the top line
  Raster picture = surface;
  DrawFrameUnder(picture, {1, 1, 4, 3}, surface, kBackground);
  const char* expected[] = {
      "......",  //
      ".#R#W.",  // # grey, W white, R the curve, . background
      ".#..W.",  //
      ".WWWW.",  //
      "......",
  };
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      const char c = expected[y][x];
      const TColor want = c == '#' ? kShadow : c == 'W' ? kWhite : c == 'R' ? kRed : kBackground;
      EXPECT_EQ(picture.Pixel(x, y), want) << "at " << x << ", " << y;
    }
  }
}

// A frame partly off the surface draws what lies on it and nothing else.
TEST(FrameUnder, AFramePastTheEdgeIsCutOff) {
  Raster surface(3, 3, kBackground);
  Raster picture = surface;
  DrawFrameUnder(picture, {1, 1, 5, 5}, surface, kBackground);
  EXPECT_EQ(picture.Pixel(1, 1), kShadow);
  EXPECT_EQ(picture.Pixel(2, 1), kShadow);
  EXPECT_EQ(picture.Pixel(1, 2), kShadow);
  EXPECT_EQ(picture.Pixel(2, 2), kBackground);
}

// The picture follows the surface's changes, and only those.
TEST(PlotPicture, IsDrawnAnewWhenTheSurfaceChanges) {
  PlotWindowModel w;
  w.Place(0, 0, 20, 10, {2, 2, 10, 5}, kBackground);
  PlotPicture picture;
  EXPECT_EQ(picture.Of(w).Pixel(2, 2), kShadow);
  w.Surface.SetPixel(2, 2, kBlack);  // drawn without a change counted: not shown yet
  EXPECT_EQ(picture.Of(w).Pixel(2, 2), kShadow);
  ++w.SurfaceChanges;
  EXPECT_EQ(picture.Of(w).Pixel(2, 2), kBlack);
  w.Place(0, 0, 20, 10, {4, 4, 10, 5}, kBackground);
  EXPECT_EQ(picture.Of(w).Pixel(2, 2), kBackground);
  EXPECT_EQ(picture.Of(w).Pixel(4, 4), kShadow);
}

// The halves: the upper one half the height rounded down.
TEST(SpinHalf, TheUpperHalfIsHalfTheHeightRoundedDown) {
  EXPECT_EQ(SpinHalfAreaOf(SpinHalf::Up, 57).top, 0);
  EXPECT_EQ(SpinHalfAreaOf(SpinHalf::Up, 57).height, 28);
  EXPECT_EQ(SpinHalfAreaOf(SpinHalf::Down, 57).top, 28);
  EXPECT_EQ(SpinHalfAreaOf(SpinHalf::Down, 57).height, 29);
}

// A face: its edges on the outermost pixels, the arrow's rows of 7, 5, 3 and 1 black pixels in
// the middle; sunken, the edges swap their colours and the arrow moves one pixel down and right.
TEST(SpinHalf, FaceEdgesAndArrow) {
  const TColor shadow = RGB(105, 105, 105), face = RGB(240, 240, 240);
  Raster raised(97, 29), sunken(97, 29);
  DrawSpinHalf(raised, SpinHalf::Down, false);
  DrawSpinHalf(sunken, SpinHalf::Down, true);
  const std::tuple<int, int, TColor, TColor> edges[] = {
      {40, 0, kWhite, shadow},  {0, 10, kWhite, shadow}, {40, 28, shadow, kWhite},
      {96, 10, shadow, kWhite}, {96, 0, shadow, kWhite}, {0, 28, shadow, kWhite},
      {40, 10, face, face}};
  for (auto [x, y, when_raised, when_sunken] : edges) {
    EXPECT_EQ(raised.Pixel(x, y), when_raised) << x << ", " << y;
    EXPECT_EQ(sunken.Pixel(x, y), when_sunken) << x << ", " << y;
  }
  // The glyph's box: (97 - 9) / 2 = 44 across, (29 - 6) / 2 = 11 down.
  auto black_in_row = [](const Raster& r, int y) {
    int black = 0;
    for (int x = 0; x < r.Width(); ++x)
      black += r.Pixel(x, y) == kBlack;
    return black;
  };
  const int widths[] = {0, 7, 5, 3, 1, 0};
  for (int row = 0; row < 6; ++row) {
    EXPECT_EQ(black_in_row(raised, 11 + row), widths[row]) << row;
    EXPECT_EQ(black_in_row(sunken, 12 + row), widths[row]) << row;
  }
  EXPECT_EQ(raised.Pixel(45, 12), kBlack);  // the downward arrow's top row starts here
  EXPECT_EQ(sunken.Pixel(46, 13), kBlack);
  Raster up(97, 28);
  DrawSpinHalf(up, SpinHalf::Up, false);
  EXPECT_EQ(up.Pixel(48, 12), kBlack);  // the tip of the upward arrow, at its row 1
  EXPECT_EQ(up.Pixel(45, 12), face);
  EXPECT_EQ(black_in_row(up, 15), 7);
}

}  // namespace
}  // namespace ostrel
