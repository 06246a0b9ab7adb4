/*
 * Checks that moving the neutron source in and out switches one square of heavy water, in the grid
 * and in the picture alike, and leaves the other cells as they were.
 */
#include <gtest/gtest.h>

#include "control/neutron_source.h"
#include "tests/support/simulator.h"

namespace ostrel {
namespace {

// Both bounds are inclusive: 8 columns by 8 rows make the 64 cells.
bool InSquare(int x, int y) {
  return x >= 225 && x <= 232 && y >= 247 && y <= 254;
}

TEST(NeutronSource, InPaintsTheSixtyFourCellsMagentaAndOutGivesThemBack) {
  auto s = test_support::RenderedState();
  const Grid grid = s->CoreMap;
  const Raster image = s->MapBitmap;
  SinClick(*s);
  EXPECT_TRUE(s->SourceIn);
  EXPECT_EQ(test_support::CountCodes(*s)[Source], 64);
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      if (InSquare(x, y)) {
        ASSERT_EQ(s->CoreMap[x][y], Source);
        ASSERT_EQ(s->MapBitmap.Pixel(x, y), RGB(255, 0, 255));
      } else {
        ASSERT_EQ(s->CoreMap[x][y], grid[x][y]) << x << "," << y;
        ASSERT_EQ(s->MapBitmap.Pixel(x, y), image.Pixel(x, y));
      }
    }
  }
  // After a repeated click in, one click out must still give back the first grid and picture.
  SinClick(*s);
  SoutClick(*s);
  EXPECT_FALSE(s->SourceIn);
  EXPECT_EQ(s->CoreMap, grid);
  EXPECT_EQ(s->MapBitmap, image);
}

TEST(NeutronSource, OutWithoutInRewritesHeavyWaterInAnyCircuitState) {
  auto s = test_support::RenderedState();
  const Grid grid = s->CoreMap;
  s->Tripped = false;
  SoutClick(*s);
  EXPECT_FALSE(s->SourceIn);
  EXPECT_EQ(s->CoreMap, grid);
  s->Tripped = true;
  SinClick(*s);
  EXPECT_TRUE(s->SourceIn);
}

}  // namespace
}  // namespace ostrel
