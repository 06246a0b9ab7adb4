// The two shipped pictures: the core picture is exactly what the painting list draws, and both
// hold what the material map relies on.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "core/pictures.h"
#include "platform/bmp.h"
#include "state/materials.h"
#include "tools/painting_list.h"

namespace ostrel {
namespace {

using pictures::kShippedColors;

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int CodeOf(TColor c) {
  for (int code = 0; code < kMaterialCount; ++code) {
    if (kShippedColors[code] == c)
      return code;
  }
  return -1;
}

class CorePictureTest : public ::testing::Test {
 protected:
  Raster core_ = CorePicture();
  int Code(int x, int y) const { return CodeOf(core_.Pixel(x, y)); }
};

TEST(ShippedPictures, RegeneratingTheCorePictureGivesTheCommittedFileByteForByte) {
  const std::vector<std::uint8_t> committed = ReadFile(OSTREL_SOURCE_DIR "/core/core.bmp");
  ASSERT_EQ(committed.size(), 54u + 822156u);
  EXPECT_EQ(WriteBmp(pictures::PaintCorePicture()), committed);
  // And the program carries the same bytes inside it.
  const auto built_in = CorePictureBmp();
  EXPECT_EQ(std::vector<std::uint8_t>(built_in.begin(), built_in.end()), committed);
  const auto legend = LegendPictureBmp();
  EXPECT_EQ(std::vector<std::uint8_t>(legend.begin(), legend.end()),
            ReadFile(OSTREL_SOURCE_DIR "/core/legend.bmp"));
}

TEST(ShippedPictures, BothDecodeAtTheirSizes) {
  const BmpResult core = ReadBmp(CorePictureBmp());
  ASSERT_TRUE(core.ok) << core.error;
  EXPECT_EQ(core.picture.Width(), 524);
  EXPECT_EQ(core.picture.Height(), 523);
  const BmpResult legend = ReadBmp(LegendPictureBmp());
  ASSERT_TRUE(legend.ok) << legend.error;
  EXPECT_EQ(legend.picture.Width(), 524);
  EXPECT_EQ(legend.picture.Height(), 51);
  EXPECT_EQ(LegendPictureBmp().size(), 54u + 80172u);
}

TEST_F(CorePictureTest, PixelsPerCodeMatchTheCheckValues) {
  std::map<int, int> counts;
  for (int y = 0; y < 523; ++y) {
    for (int x = 0; x < 524; ++x)
      ++counts[Code(x, y)];
  }
  const std::map<int, int> expected = {{Air, 79727},     {LightWater, 102427}, {ControlRod, 865},
                                       {Steel, 4415},    {Absorber, 1168},     {HeavyWater, 76893},
                                       {SafetyRod, 261}, {Aluminium, 6461},    {Fuel, 1835}};
  EXPECT_EQ(counts, expected);  // no other colour, no Source, no Waste
}

// Edge-connected regions of each code.
std::map<int, int> RegionsPerCode(const Raster& core) {
  std::vector<int> seen(524 * 523, 0);
  std::map<int, int> regions;
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < 523; ++y) {
    for (int x = 0; x < 524; ++x) {
      if (seen[y * 524 + x])
        continue;
      const TColor c = core.Pixel(x, y);
      ++regions[CodeOf(c)];
      stack.assign(1, {x, y});
      seen[y * 524 + x] = 1;
      while (!stack.empty()) {
        auto [cx, cy] = stack.back();
        stack.pop_back();
        for (auto [nx, ny] : {std::pair{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}}) {
          if (core.Pixel(nx, ny) != c || seen[ny * 524 + nx])
            continue;
          seen[ny * 524 + nx] = 1;
          stack.push_back({nx, ny});
        }
      }
    }
  }
  return regions;
}

TEST_F(CorePictureTest, EdgeConnectedRegionsPerCodeMatchTheCheckValues) {
  const std::map<int, int> expected = {{Air, 13},     {LightWater, 8}, {ControlRod, 1},
                                       {Absorber, 3}, {HeavyWater, 2}, {Aluminium, 7},
                                       {Fuel, 9},     {Steel, 122},    {SafetyRod, 58}};
  EXPECT_EQ(RegionsPerCode(core_), expected);
}

TEST_F(CorePictureTest, SafetyChannelIsClosedAndSplitInTwoHalvesByTheRodLine) {
  // Air reachable from either side of the line's top pixel, without crossing the line.
  auto fill = [&](int x0, int y0) {
    std::vector<int> seen(524 * 523, 0);
    std::vector<std::pair<int, int>> stack{{x0, y0}};
    seen[y0 * 524 + x0] = 1;
    int count = 0, lowest = 0;
    while (!stack.empty()) {
      auto [x, y] = stack.back();
      stack.pop_back();
      ++count;
      lowest = std::max(lowest, y);
      for (auto [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
        if (Code(nx, ny) != Air || seen[ny * 524 + nx])
          continue;
        seen[ny * 524 + nx] = 1;
        stack.push_back({nx, ny});
      }
    }
    return std::pair{count, lowest};
  };
  EXPECT_EQ(Code(341, 0), SafetyRod);
  EXPECT_EQ(fill(340, 0), (std::pair{1007, 259}));
  EXPECT_EQ(fill(342, 0), (std::pair{844, 260}));
  // Row 261 closes it: steel from 283 to 288.
  for (int x = 283; x <= 288; ++x)
    EXPECT_EQ(Code(x, 261), Steel);
  // The one corner where the channel and the gas space meet.
  EXPECT_EQ(Code(325, 58), Air);
  EXPECT_EQ(Code(324, 57), Air);
  EXPECT_NE(Code(324, 58), Air);
  EXPECT_NE(Code(325, 57), Air);
}

TEST_F(CorePictureTest, FixedPlacesHoldWhatTheRulesExpect) {
  for (int x = 225; x <= 232; ++x) {
    for (int y = 247; y <= 254; ++y)
      EXPECT_EQ(Code(x, y), HeavyWater);  // the source square
  }
  for (int x = 226; x <= 230; ++x) {
    for (int y = 282; y <= 302; ++y)
      EXPECT_EQ(Code(x, y), Fuel);  // the converter block
    EXPECT_EQ(Code(x, 281), Aluminium);
    EXPECT_EQ(Code(x, 303), Aluminium);
  }
  for (int x = 291; x <= 295; ++x) {
    for (int y = 281; y <= 302; ++y)
      EXPECT_EQ(Code(x, y), Air);  // the beam tube's entrance
  }
  for (int x = 0; x < 524; ++x)
    EXPECT_EQ(Code(x, 522), Air);
  for (int x = 252; x <= 256; ++x) {
    EXPECT_EQ(Code(x, 168), x == 254 ? Steel : Air);  // shaft above, the rod from 169 on
    EXPECT_EQ(Code(x, 169), ControlRod);
    EXPECT_EQ(Code(x, 341), ControlRod);
    EXPECT_EQ(Code(x, 342), Air);
  }
  // The gas space is one row deeper left of the central channel.
  EXPECT_EQ(Code(200, 58), Air);
  EXPECT_EQ(Code(300, 58), HeavyWater);
}

class LegendPictureTest : public ::testing::Test {
 protected:
  Raster legend_ = LegendPicture();
};

TEST_F(LegendPictureTest, HoldsOnlyWhiteBlackAndTheSwatchColours) {
  for (int y = 0; y < 51; ++y) {
    for (int x = 0; x < 524; ++x) {
      const TColor c = legend_.Pixel(x, y);
      const bool allowed = c == kWhite || c == kBlack || (CodeOf(c) > 0);
      ASSERT_TRUE(allowed) << x << "," << y;
    }
  }
  for (int x = 0; x < 524; ++x) {
    EXPECT_EQ(legend_.Pixel(x, 0), kBlack);
    for (int y = 47; y <= 50; ++y)
      EXPECT_EQ(legend_.Pixel(x, y), kWhite);
  }
}

TEST_F(LegendPictureTest, EverySwatchStandsWhereItsSamplePointExpectsIt) {
  for (int code = 0; code < kMaterialCount; ++code) {
    const pictures::Swatch s = pictures::kSwatches[code];
    for (int y = s.top; y < s.top + 12; ++y) {
      for (int x = s.left; x < s.left + 12; ++x) {
        const bool border = x == s.left || y == s.top || x == s.left + 11 || y == s.top + 11;
        ASSERT_EQ(legend_.Pixel(x, y), border ? kBlack : kShippedColors[code])
            << "code " << code << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(legend_.Pixel(LegendX[code + 1], LegendY[code + 1]), kShippedColors[code]);
  }
  // Swatch colours appear inside swatches only: label ink never reaches into one, and no swatch
  // colour leaks outside.
  int swatch_coloured = 0;
  for (int y = 0; y < 51; ++y) {
    for (int x = 0; x < 524; ++x)
      swatch_coloured += CodeOf(legend_.Pixel(x, y)) > 0;
  }
  EXPECT_EQ(swatch_coloured, 10 * 100);
}

// Each label's ink fills exactly its box of the legend's table: tops level with the swatch's
// top, capitals 12 rows tall standing on its bottom row, the lowered 2 of H2O and D2O below.
TEST_F(LegendPictureTest, EachLabelsInkFillsExactlyItsBox) {
  struct Box {
    int left, right, top, bottom;
  };
  // By code; each label searched for between its swatch and the next one along the row.
  const Box boxes[kMaterialCount] = {{32, 48, 8, 19},    {80, 109, 8, 24},   {154, 224, 8, 19},
                                     {258, 288, 8, 19},  {329, 390, 8, 19},  {422, 520, 9, 19},
                                     {80, 110, 30, 46},  {154, 219, 30, 44}, {258, 269, 30, 41},
                                     {323, 345, 31, 42}, {422, 461, 31, 41}};
  const int search_right[kMaterialCount] = {60, 138, 240, 307, 404, 523, 138, 240, 307, 404, 523};
  for (int code = 0; code < kMaterialCount; ++code) {
    const pictures::Swatch swatch = pictures::kSwatches[code];
    const bool upper = swatch.top < 25;
    Box ink{524, -1, 51, -1};
    for (int y = upper ? 1 : 28; y <= (upper ? 27 : 50); ++y) {
      for (int x = swatch.left + 12; x <= search_right[code]; ++x) {
        if (legend_.Pixel(x, y) != kBlack)
          continue;
        ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y),
               std::max(ink.bottom, y)};
      }
    }
    const Box& want = boxes[code];
    EXPECT_EQ(ink.left, want.left) << "code " << code;
    EXPECT_EQ(ink.right, want.right) << "code " << code;
    EXPECT_EQ(ink.top, want.top) << "code " << code;
    EXPECT_EQ(ink.bottom, want.bottom) << "code " << code;
  }
}

}  // namespace
}  // namespace ostrel
