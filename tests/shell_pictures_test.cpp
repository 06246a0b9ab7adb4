#include <gtest/gtest.h>

#include "shell/pictures.h"

namespace ostrel {
namespace {

constexpr TColor kBackground = RGB(232, 232, 232);
constexpr TColor kShadow = RGB(160, 160, 160);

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

}  // namespace
}  // namespace ostrel
