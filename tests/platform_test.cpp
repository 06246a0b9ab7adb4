/*
 * Checks the platform pieces directly, without opening a window: the pixel raster, the random
 * generator, the gauge with its drawing, and the bitmap writer and reader. The tests share no
 * objects, so they can run in any order. The raster links the parts: DrawVerticalGauge paints into
 * one, WriteBmp turns one into bytes, and ReadBmp hands one back as the result's picture. The
 * bitmap tests start from the small file SampleBmp builds, and Put32 alters its header fields.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/bmp.h"
#include "platform/gauge.h"
#include "platform/random.h"
#include "platform/raster.h"

namespace ostrel {
namespace {

TEST(Raster, ReadsOutsideAsNoColourAndIgnoresWritesOutside) {
  Raster r(4, 3);
  EXPECT_EQ(r.Pixel(0, 0), kWhite);
  // Width 4 and height 3 make x = 4 and y = 3 the first coordinates outside; the far pair would
  // show up an index computed without a range check.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {-100000, 100000}}) {
    EXPECT_EQ(r.Pixel(x, y), kNoColor);
    r.SetPixel(x, y, kBlack);
  }
  Raster white(4, 3);
  EXPECT_EQ(r, white);
}

// Reading raw bytes pins the order red, green, blue, 255, which Pixel alone could not show. Pixel
// 1 starts at byte 4, after the untouched white pixel.
TEST(Raster, KeepsEachPixelAsRgbAnd255InMemory) {
  Raster r(2, 1);
  r.SetPixel(1, 0, RGB(10, 20, 30) | 0xAB000000u);  // a stray top byte never reaches a read
  unsigned char bytes[8];
  std::memcpy(bytes, r.Bits(), sizeof bytes);
  EXPECT_EQ(std::vector<int>(bytes + 4, bytes + 8), (std::vector<int>{10, 20, 30, 255}));
  EXPECT_EQ(std::vector<int>(bytes, bytes + 4), (std::vector<int>{255, 255, 255, 255}));
  EXPECT_EQ(r.Pixel(1, 0), RGB(10, 20, 30));
}

TEST(Raster, CopyRectCopiesOnlyTheAreaInsideBothPictures) {
  Raster source(5, 5, kBlack);
  Raster target(4, 6, kWhite);
  // Right and bottom are exclusive: the area asks for columns 1 to 9 and rows 1 to 2, and the
  // target's width of 4 cuts the columns to 1 to 3.
  target.CopyRect(source, Rect{1, 1, 10, 3});
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool copied = x >= 1 && y >= 1 && y < 3;
      EXPECT_EQ(target.Pixel(x, y), copied ? kBlack : kWhite) << x << "," << y;
    }
  }
}

TEST(Raster, RectangleHasPenBorderBrushInsideAndIsClipped) {
  Raster r(5, 5, RGB(1, 2, 3));
  r.SetPen(kRed);
  // Right and bottom are left out, so the border runs over 1 and 3 and only (2, 2) gets the brush,
  // white unless set.
  r.Rectangle(1, 1, 4, 4);  // 3 x 3
  EXPECT_EQ(r.Pixel(2, 2), kWhite);
  for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}) {
    EXPECT_EQ(r.Pixel(x, y), kRed);
  }
  EXPECT_EQ(r.Pixel(4, 4), RGB(1, 2, 3));
  EXPECT_EQ(r.Pixel(0, 0), RGB(1, 2, 3));

  Raster corner(3, 3, RGB(1, 2, 3));
  corner.SetPen(kBlack);
  corner.Rectangle(-1, -1, 2, 2);  // centred on (0, 0): only its lower right part is in
  EXPECT_EQ(corner.Pixel(0, 0), kWhite);
  EXPECT_EQ(corner.Pixel(1, 0), kBlack);
  EXPECT_EQ(corner.Pixel(1, 1), kBlack);
  EXPECT_EQ(corner.Pixel(2, 2), RGB(1, 2, 3));
}

// LineTo also moves the pen to its end point, so the second line starts at (5, 1), the pixel the
// first one left white.
TEST(Raster, LinesLeaveOutTheirEndPoint) {
  Raster r(10, 10);
  r.SetPen(kBlack);
  r.MoveTo(1, 1);
  r.LineTo(5, 1);
  for (int x = 1; x < 5; ++x)
    EXPECT_EQ(r.Pixel(x, 1), kBlack);
  EXPECT_EQ(r.Pixel(5, 1), kWhite);
  // A chain draws every point but the last, and a steep step is one pixel per row.
  r.LineTo(6, 5);
  for (int y = 1; y < 5; ++y) {
    EXPECT_TRUE(r.Pixel(5, y) == kBlack || r.Pixel(6, y) == kBlack) << y;
  }
  EXPECT_EQ(r.Pixel(6, 5), kWhite);
}

// The state is stepped before it is returned: seed 0 gives 0 * 134775813 + 1 = 1, then 134775814,
// each divided by 2^32.
TEST(Random, FollowsTheLinearCongruentialRecurrence) {
  RandomGenerator g;
  g.Seed(0);
  EXPECT_EQ(g.Next(), 1.0 / 4294967296.0);
  EXPECT_EQ(g.State(), 1u);
  EXPECT_EQ(g.Next(), 134775814.0 / 4294967296.0);
  g.Seed(0xFFFFFFFFu);
  // (2^32 - 1) * 134775813 + 1 = -134775812 mod 2^32
  EXPECT_EQ(g.Next(), static_cast<double>(0u - 134775812u) / 4294967296.0);
  // Dividing a 32-bit state by 2^32 can reach 0 but not 1, which code scaling the result to an
  // index depends on.
  for (int i = 0; i < 10000; ++i) {
    const double u = g.Next();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
}

TEST(Gauge, PercentTruncatesAndIsZeroForAnEmptyRange) {
  Gauge g;
  g.SetMaxValue(1000);
  // 999 of 1000 is 99.9 %, cut to 99, so 100 is shown only at the maximum itself.
  g.SetProgress(999);
  EXPECT_EQ(g.Percent(), 99);
  g.SetProgress(5000);
  EXPECT_EQ(g.Progress(), 1000);
  EXPECT_EQ(g.Percent(), 100);
  g.SetProgress(-4);
  EXPECT_EQ(g.Progress(), 0);
  Gauge empty;
  // A maximum equal to the minimum is accepted, so Percent has to answer 0 here instead of
  // dividing by an empty range.
  EXPECT_TRUE(empty.SetMaxValue(0));
  EXPECT_EQ(empty.Percent(), 0);
}

TEST(Gauge, RepaintsOnlyWhenItsPercentOrAColourChanges) {
  Gauge g;
  g.SetMaxValue(1000);
  // Taken after SetMaxValue, so the test does not depend on whether that call counts as a repaint.
  const auto before = g.Repaints();
  g.SetProgress(5);  // still 0 %
  g.SetProgress(9);
  EXPECT_EQ(g.Repaints(), before);
  g.SetProgress(10);  // 1 %
  EXPECT_EQ(g.Repaints(), before + 1);
  g.SetForeColor(kBlack);  // unchanged
  EXPECT_EQ(g.Repaints(), before + 1);
  g.SetForeColor(kRed);
  EXPECT_EQ(g.Repaints(), before + 2);
}

// Equal limits are allowed but crossed ones are not: with the maximum at 50, a minimum of 51 is
// refused and 50 is taken. A refused call leaves the old limit in place.
TEST(Gauge, MaximumBelowMinimumIsRefusedAndALowerMaximumClampsProgress) {
  Gauge g;
  g.SetProgress(80);
  EXPECT_FALSE(g.SetMaxValue(-1));
  EXPECT_EQ(g.MaxValue(), 100);
  EXPECT_TRUE(g.SetMaxValue(50));
  EXPECT_EQ(g.Progress(), 50);
  EXPECT_FALSE(g.SetMinValue(51));
  EXPECT_TRUE(g.SetMinValue(60 - 10));
  EXPECT_EQ(g.Progress(), 50);
}

TEST(Gauge, DrawsFrameBackgroundAndBarFromTheBottom) {
  Gauge g;
  g.SetProgress(50);
  // The last column and row belong to the frame, hence 25 - 1 and 33 - 1. Half of 32 is 16 rows,
  // so row 15 is still background and row 16 is bar.
  Raster picture(25, 33);  // H = 32, W = 24: a bar of 16 rows, rows 16..31
  DrawVerticalGauge(g, picture);
  EXPECT_EQ(picture.Pixel(0, 10), kBlack);
  EXPECT_EQ(picture.Pixel(24, 10), kBlack);
  EXPECT_EQ(picture.Pixel(5, 32), kBlack);
  EXPECT_EQ(picture.Pixel(5, 15), kWhite);
  EXPECT_EQ(picture.Pixel(5, 16), kBlack);
  EXPECT_EQ(picture.Pixel(23, 31), kBlack);
  g.SetBackColor(kYellow);
  g.SetForeColor(kRed);
  // A bar of 32 rows would cover the frame's top row 0; with 31 it fills rows 1 to 31.
  g.SetProgress(100);  // F = H = 32 becomes H - 1: the whole inner rectangle
  DrawVerticalGauge(g, picture);
  EXPECT_EQ(picture.Pixel(1, 1), kRed);
  EXPECT_EQ(picture.Pixel(23, 31), kRed);
  EXPECT_EQ(picture.Pixel(0, 0), kBlack);
}

// --- bitmaps ---

std::vector<std::uint8_t> SampleBmp() {
  // Two coloured pixels in opposite corners, each with three different channel values, reveal
  // swapped rows, columns or channels.
  Raster r(3, 2);
  r.SetPixel(0, 0, RGB(1, 2, 3));
  r.SetPixel(2, 1, RGB(200, 100, 50));
  return WriteBmp(r);
}

// Writes the low byte first, as bitmap headers store their numbers; the caller must leave four
// bytes from the given offset.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Pixels are stored blue, green, red, so byte 6 of the first stored row is the blue 50 of pixel
// (2, 1).
TEST(Bmp, WritesTheShippedLayoutAndReadsItBack) {
  const std::vector<std::uint8_t> bytes = SampleBmp();
  ASSERT_EQ(bytes.size(), 54u + 2 * 12);  // rows of 9 bytes padded to 12
  EXPECT_EQ(bytes[10], 54);
  EXPECT_EQ(bytes[38], 3780 & 0xFF);
  const BmpResult r = ReadBmp(bytes);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.picture.Width(), 3);
  EXPECT_EQ(r.picture.Height(), 2);
  EXPECT_EQ(r.picture.Pixel(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(r.picture.Pixel(2, 1), RGB(200, 100, 50));
  EXPECT_EQ(r.picture.Pixel(1, 1), kWhite);
  // The bottom row comes first in the file.
  EXPECT_EQ(bytes[54 + 6], 50);
}

TEST(Bmp, ReadsTopDownRows) {
  std::vector<std::uint8_t> bytes = SampleBmp();
  // Offset 22 holds the height; a negative one means the top row is stored first, so the row
  // written as y = 1 is now read as y = 0.
  Put32(bytes, 22, static_cast<std::uint32_t>(-2));
  const BmpResult r = ReadBmp(bytes);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.picture.Pixel(2, 0), RGB(200, 100, 50));
}

// Each case spoils a fresh copy of a good file in one way, so a refusal can only come from that
// change. The most negative height has no positive counterpart in 32 bits, so negating it would
// overflow.
TEST(Bmp, RefusesMalformedFilesWithAReason) {
  struct Case {
    const char* what;
    void (*spoil)(std::vector<std::uint8_t>&);
  };
  const Case cases[] = {
      {"empty", [](auto& b) { b.clear(); }},
      {"short header", [](auto& b) { b.resize(40); }},
      {"signature", [](auto& b) { b[1] = 'X'; }},
      {"header size", [](auto& b) { Put32(b, 14, 12); }},
      {"header past end", [](auto& b) { Put32(b, 14, 4000); }},
      {"planes", [](auto& b) { b[26] = 2; }},
      {"bits per pixel", [](auto& b) { b[28] = 8; }},
      {"compression", [](auto& b) { Put32(b, 30, 1); }},
      {"zero width", [](auto& b) { Put32(b, 18, 0); }},
      {"negative width", [](auto& b) { Put32(b, 18, static_cast<std::uint32_t>(-3)); }},
      {"huge height", [](auto& b) { Put32(b, 22, 0x7FFFFFFF); }},
      {"most negative height", [](auto& b) { Put32(b, 22, 0x80000000u); }},
      {"offset into headers", [](auto& b) { Put32(b, 10, 20); }},
      {"offset past end", [](auto& b) { Put32(b, 10, 0xFFFFFFF0u); }},
      {"truncated pixels", [](auto& b) { b.resize(b.size() - 1); }},
      {"declared size past end",
       [](auto& b) { Put32(b, 2, static_cast<std::uint32_t>(b.size() + 1)); }},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = SampleBmp();
    c.spoil(bytes);
    const BmpResult r = ReadBmp(bytes);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
  }
}

}  // namespace
}  // namespace ostrel
