/*
 * Checks the grid of material codes from its making to its changes: the legend's colours are
 * sampled, the core picture is turned into codes by them, the first rendering measures the rods
 * and fills the safety rod's channel, and FloodFill swaps one code for another together with the
 * pixels. StartedState stands before that rendering and RenderedState after it. The fill takes its
 * two codes from FillOld and FillNew in the shared state, so the tests set them before calling it.
 */
#include <gtest/gtest.h>

#include "core/material_map.h"
#include "tests/support/simulator.h"

namespace ostrel {
namespace {

using test_support::CountCodes;
using test_support::RenderedState;
using test_support::StartedState;

using Counts = std::array<int, kMaterialCount>;

TEST(BuildCoreMap, CellsPerCodeMatchTheShippedPicture) {
  // The eleven counts add up to 275625, which is 525 × 525, the whole grid.
  auto s = StartedState();
  // Air, LightWater, ControlRod, Steel, Absorber, Source, HeavyWater, SafetyRod, Aluminium, Fuel,
  // Waste
  EXPECT_EQ(CountCodes(*s), (Counts{81300, 102427, 865, 4415, 1168, 0, 76893, 261, 6461, 1835, 0}));
  for (int i = 0; i < kGridSize; ++i) {
    EXPECT_EQ(s->CoreMap[524][i], Air);
    EXPECT_EQ(s->CoreMap[i][523], Air);
    EXPECT_EQ(s->CoreMap[i][524], Air);
  }
  // This 8 × 8 square is where SinClick later puts the source, so it must hold heavy water from
  // the start.
  for (int x = 225; x <= 232; ++x) {
    for (int y = 247; y <= 254; ++y)
      EXPECT_EQ(s->CoreMap[x][y], HeavyWater);
  }
}

TEST(BuildCoreMap, LegendColoursAreReadFromTheLegendPicture) {
  auto s = StartedState();
  // Entry k + 1 is the colour of code k: Air, code 0, has white in entry 1, and Source, code 5,
  // has magenta in entry 6. Entry 0 belongs to no code and stays 0.
  const std::array<TColor, 12> expected = {0,        0xFFFFFF, 0x00FFFF, 0xFF8000,
                                           0x808080, 0x800000, 0xFF00FF, 0x80FFFF,
                                           0xFF0000, 0xC0C0C0, 0x00FF00, 0x008000};
  EXPECT_EQ(s->LegendColors, expected);
}

// A one-row core picture and a legend whose swatch colours the test chooses.
struct SmallMap {
  std::unique_ptr<SharedState> s = test_support::NewState(1);
  // swatches[k] is the colour of code k; the legend's positions count from 1, hence the k - 1
  // below.
  explicit SmallMap(std::array<TColor, 11> swatches, std::initializer_list<TColor> row) {
    s->Form1.Image2 = Raster(524, 51, kBlack);
    for (int k = 1; k <= 11; ++k)
      s->Form1.Image2.SetPixel(LegendX[k], LegendY[k], swatches[k - 1]);
    s->Form1.Image1 = Raster(static_cast<int>(row.size()), 1);
    int x = 0;
    for (TColor c : row)
      s->Form1.Image1.SetPixel(x++, 0, c);
    // The legend must be sampled before the map is built, since the map is coded by the sampled
    // colours.
    SampleLegend(*s);
    BuildCoreMap(*s);
  }
};

TEST(BuildCoreMap, ColourOffAnySwatchByOneUnitBecomesAir) {
  std::array<TColor, 11> swatches{};
  for (int i = 0; i < 11; ++i)
    swatches[i] = RGB(20 * i, 100, 50);
  // The swatches lie 20 apart in red, so red 40 is code 2 and red 200 is code 10. The three cells
  // between miss code 2 by one unit in red, green and blue in turn.
  SmallMap m(swatches, {RGB(40, 100, 50), RGB(41, 100, 50), RGB(40, 101, 50), RGB(40, 100, 49),
                        RGB(200, 100, 50)});
  EXPECT_EQ(m.s->CoreMap[0][0], 2);
  EXPECT_EQ(m.s->CoreMap[1][0], Air);
  EXPECT_EQ(m.s->CoreMap[2][0], Air);
  EXPECT_EQ(m.s->CoreMap[3][0], Air);
  EXPECT_EQ(m.s->CoreMap[4][0], 10);
  EXPECT_EQ(m.s->CoreMap[5][0], Air);  // outside the picture
}

TEST(BuildCoreMap, TwoEqualSwatchesGiveTheLowerCode) {
  std::array<TColor, 11> swatches{};
  for (int i = 0; i < 11; ++i)
    swatches[i] = RGB(20 * i, 7, 7);
  swatches[8] = swatches[3];  // codes 3 and 8 alike
  SmallMap m(swatches, {swatches[3]});
  EXPECT_EQ(m.s->CoreMap[0][0], 3);
}

TEST(RenderCoreMap, MeasuresBothRodsAndFillsTheSafetyRodChannel) {
  auto s = RenderedState();
  EXPECT_FALSE(s->FirstTick);
  // The control rod's box of 5 columns by 173 rows is exactly its 865 cells. The safety rod grows
  // from the picture's 261 cells to 2112, and Air loses the same 1851.
  EXPECT_EQ((std::array{s->RodMinX, s->RodMaxX, s->RodMinY, s->RodMaxY}),
            (std::array{252, 256, 169, 341}));
  EXPECT_EQ(s->RodPos, 341);
  EXPECT_EQ(s->SafetyTopX, 341);
  EXPECT_EQ(s->SafetyTopY, 0);
  EXPECT_EQ(s->SafetyBottomY, 260);
  EXPECT_EQ(CountCodes(*s),
            (Counts{79449, 102427, 865, 4415, 1168, 0, 76893, 2112, 6461, 1835, 0}));
  // The channel is columns 280..345, rows 0..260.
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      if (s->CoreMap[x][y] != SafetyRod)
        continue;
      ASSERT_TRUE(x >= 280 && x <= 345 && y <= 260) << x << "," << y;
    }
  }
}

TEST(RenderCoreMap, PaintsEveryCellInItsLegendColour) {
  auto s = RenderedState();
  for (int x = 0; x < kImageSize; ++x) {
    for (int y = 0; y < kImageSize; ++y) {
      ASSERT_EQ(s->MapBitmap.Pixel(x, y), s->LegendColors[s->CoreMap[x][y] + 1]) << x << "," << y;
    }
    EXPECT_EQ(s->MapBitmap.Pixel(x, 523), kWhite);
  }
}

int CellsThatDiffer(const Grid& a, const Grid& b) {
  int n = 0;
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y)
      n += a[x][y] != b[x][y];
  }
  return n;
}

TEST(FloodFill, TheTwoHalvesOfTheChannelHold1007And844Cells) {
  auto s = StartedState();
  // Rendering has not yet measured SafetyBottomY in this state, so the test sets the row where the
  // fill must stop. The two fills change 1007 + 844 = 1851 cells.
  s->SafetyBottomY = 260;
  s->FillOld = Air;
  s->FillNew = SafetyRod;
  const Grid before = s->CoreMap;
  FloodFill(*s, 340, 0);
  EXPECT_EQ(CellsThatDiffer(before, s->CoreMap), 1007);
  const Grid left = s->CoreMap;
  FloodFill(*s, 342, 0);
  EXPECT_EQ(CellsThatDiffer(left, s->CoreMap), 844);
}

TEST(FloodFill, WithdrawingAndInsertingChangeTheSame2112CellsAndTheirPixels) {
  auto s = RenderedState();
  const Grid inserted = s->CoreMap;
  const Raster inserted_image = s->MapBitmap;
  s->FillOld = SafetyRod;
  s->FillNew = Air;
  // One start cell reaches the whole rod, because the 261 cells that part the two halves now hold
  // the same code as the halves. They turn to Air as well, so a single fill brings the rod back.
  FloodFill(*s, 341, 0);
  EXPECT_EQ(CellsThatDiffer(inserted, s->CoreMap), 2112);
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      if (inserted[x][y] == SafetyRod) {
        ASSERT_EQ(s->CoreMap[x][y], Air);
        ASSERT_EQ(s->MapBitmap.Pixel(x, y), kWhite);
      }
    }
  }
  s->FillOld = Air;
  s->FillNew = SafetyRod;
  FloodFill(*s, 341, 0);
  EXPECT_EQ(s->CoreMap, inserted);
  EXPECT_EQ(s->MapBitmap, inserted_image);
}

TEST(FloodFill, AStartCellWithoutTheOldCodeChangesNothing) {
  auto s = RenderedState();
  const Grid before = s->CoreMap;
  const Raster image = s->MapBitmap;
  s->FillOld = Air;  // the rod is in: the start cell holds SafetyRod
  s->FillNew = SafetyRod;
  FloodFill(*s, 341, 0);
  // The first three starts lie outside the grid, whose indices run from 0 to 524; the last lies
  // one row below SafetyBottomY.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {525, 0}, {300, 261}})
    FloodFill(*s, x, y);
  EXPECT_EQ(s->CoreMap, before);
  EXPECT_EQ(s->MapBitmap, image);
  s->FillNew = Air;  // the same code in and out would have no end
  FloodFill(*s, 0, 0);
  EXPECT_EQ(s->CoreMap, before);
}

}  // namespace
}  // namespace ostrel
