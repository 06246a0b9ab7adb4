/*
 * Drives the control rod through its two click handlers and checks that the position, the grid
 * cells, the picture and the caption change together. RodPos counts rows downwards: 341 is fully
 * inserted and 169 fully withdrawn, so an up click lowers it. Most tests share a fixture holding a
 * rendered, untripped state, since a trip blocks withdrawal. The last one takes a state before its
 * first tick, where RodPos is still 0 and both clicks must do nothing.
 */
#include <gtest/gtest.h>

#include "control/control_rod.h"
#include "control/safety_circuit.h"
#include "tests/support/simulator.h"

namespace ostrel {
namespace {

using test_support::RenderedState;
using test_support::StartedState;

class ControlRodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s_ = RenderedState();
    s_->Tripped = false;  // armed, so that the rod can be withdrawn
  }
  // The rows of the rod's columns that hold ControlRod, as first..last; all five columns alike.
  std::pair<int, int> RodRows() const {
    // Both stay -1 if column 252 holds no rod cell, so a vanished rod fails the row comparisons.
    int first = -1, last = -1;
    for (int y = 0; y < kGridSize; ++y) {
      const bool rod = s_->CoreMap[252][y] == ControlRod;
      for (int x = 253; x <= 256; ++x)
        EXPECT_EQ(s_->CoreMap[x][y] == ControlRod, rod) << x << "," << y;
      if (rod && first < 0)
        first = y;
      if (rod)
        last = y;
    }
    return {first, last};
  }
  std::unique_ptr<SharedState> s_;
};

TEST_F(ControlRodTest, PositionsAndReadingsFromFullInsertionToFullWithdrawal) {
  std::vector<int> positions{s_->RodPos};
  // Five clicks more than the 35 steps needed; those past the end leave RodPos as it is and so add
  // no entry.
  for (int click = 0; click < 40; ++click) {
    SpinButton1UpClick(*s_);
    if (s_->RodPos != positions.back())
      positions.push_back(s_->RodPos);
  }
  ASSERT_EQ(positions.size(), 36u);  // 35 steps, the last one of 2 rows
  // The travel is 341 - 169 = 172 rows, that is 34 steps of 5 down to 171 and a last one of 2.
  for (std::size_t i = 0; i + 1 < positions.size(); ++i)
    EXPECT_EQ(positions[i], 341 - 5 * int(i));
  EXPECT_EQ(positions.back(), 169);
  EXPECT_EQ(s_->Form1.CRPos.Caption, "100.0 %");
  std::vector<int> back{s_->RodPos};
  for (int click = 0; click < 40; ++click) {
    SpinButton1DownClick(*s_);
    if (s_->RodPos != back.back())
      back.push_back(s_->RodPos);
  }
  ASSERT_EQ(back.size(), 36u);
  // Insertion counts its fives from 169, so it passes 174 to 339 rather than the withdrawal's
  // stops, and its short step of 2 again comes last.
  EXPECT_EQ(back[1], 174);
  EXPECT_EQ(back[34], 339);
  EXPECT_EQ(back.back(), 341);
  EXPECT_EQ(s_->Form1.CRPos.Caption, "  0.0 %");
}

// The reading, and the same number for assistive tools: the double nearest the tenths shown.
TEST_F(ControlRodTest, ReadingsArePaddedToFiveCharacters) {
  // The reading is the share of the 172 rows withdrawn: at 256 it is 85 / 172, shown as 49.4.
  const std::tuple<int, const char*, double> cases[] = {{341, "  0.0 %", 0.0},
                                                        {336, "  2.9 %", 2.9},
                                                        {256, " 49.4 %", 49.4},
                                                        {171, " 98.8 %", 98.8},
                                                        {169, "100.0 %", 100.0}};
  for (auto [pos, text, number] : cases) {
    s_->RodPos = pos;
    ShowRodPosition(*s_);
    EXPECT_EQ(s_->Form1.CRPos.Caption, text);
    EXPECT_EQ(s_->Form1.SpinButton1.Position, number);
  }
}

TEST_F(ControlRodTest, FirstWithdrawalAndTheInsertAfterItCellByCell) {
  const Grid before = s_->CoreMap;
  SpinButton1UpClick(*s_);
  EXPECT_EQ(s_->RodPos, 336);
  EXPECT_EQ(s_->Form1.CRPos.Caption, "  2.9 %");
  // The position moves 5 rows but the cells move 6, from 170..341 to 164..335: after a withdrawal
  // the rod ends one row above RodPos, after an insertion on it.
  EXPECT_EQ(RodRows(), (std::pair{164, 335}));
  for (int x = 252; x <= 256; ++x) {
    for (int y = 336; y <= 341; ++y)
      EXPECT_EQ(s_->CoreMap[x][y], Air);
    // The picture's colour for a cell stands one place after the cell's value in LegendColors.
    for (int y = 164; y <= 169; ++y)
      EXPECT_EQ(s_->MapBitmap.Pixel(x, y), s_->LegendColors[ControlRod + 1]);
  }
  // Nothing outside the rod's columns, rows 164..341.
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      if (x >= 252 && x <= 256 && y >= 164 && y <= 341)
        continue;
      ASSERT_EQ(s_->CoreMap[x][y], before[x][y]) << x << "," << y;
    }
  }
  SpinButton1DownClick(*s_);
  EXPECT_EQ(s_->RodPos, 341);
  EXPECT_EQ(RodRows(), (std::pair{170, 341}));
  for (int y = 164; y <= 169; ++y) {
    for (int x = 252; x <= 256; ++x)
      EXPECT_EQ(s_->CoreMap[x][y], Air);
    // The shaft shows again in the picture while its cells stay Air.
    EXPECT_EQ(s_->MapBitmap.Pixel(254, y), s_->LegendColors[Steel + 1]);
    EXPECT_EQ(s_->MapBitmap.Pixel(253, y), kWhite);
  }
}

TEST_F(ControlRodTest, FullyWithdrawnTheRodFillsRowsZeroTo168AndNothingBelowIsWritten) {
  const Grid before = s_->CoreMap;
  for (int click = 0; click < 35; ++click)
    SpinButton1UpClick(*s_);
  EXPECT_EQ(s_->RodPos, 169);
  // Only 169 rows are left of the rod's 172, as its top is cut off at row 0.
  EXPECT_EQ(RodRows(), (std::pair{0, 168}));
  for (int click = 0; click < 35; ++click)
    SpinButton1DownClick(*s_);
  for (int x = 252; x <= 256; ++x) {
    for (int y = 342; y < kGridSize; ++y)
      ASSERT_EQ(s_->CoreMap[x][y], before[x][y]);
  }
}

TEST_F(ControlRodTest, ClicksAtTheEndsAndWhileTrippedChangeNothing) {
  const Grid grid = s_->CoreMap;
  const Raster image = s_->MapBitmap;
  // A caption no handler writes, so that even rewriting the same reading would show.
  s_->Form1.CRPos.Caption = "marker";
  SpinButton1DownClick(*s_);  // fully inserted already
  EXPECT_EQ(s_->Form1.CRPos.Caption, "marker");
  s_->Tripped = true;
  SpinButton1UpClick(*s_);
  EXPECT_EQ(s_->RodPos, 341);
  EXPECT_EQ(s_->CoreMap, grid);
  EXPECT_EQ(s_->MapBitmap, image);
  s_->Tripped = false;
  for (int click = 0; click < 35; ++click)
    SpinButton1UpClick(*s_);
  const Grid out = s_->CoreMap;
  s_->Form1.CRPos.Caption = "marker";
  SpinButton1UpClick(*s_);
  EXPECT_EQ(s_->CoreMap, out);
  EXPECT_EQ(s_->Form1.CRPos.Caption, "marker");
}

TEST(ControlRod, BeforeTheFirstTickNeitherClickDoesAnything) {
  auto s = StartedState();
  const Grid grid = s->CoreMap;
  SpinButton1DownClick(*s);
  SpinButton1UpClick(*s);
  EXPECT_EQ(s->RodPos, 0);
  EXPECT_EQ(s->CoreMap, grid);
}

}  // namespace
}  // namespace ostrel
