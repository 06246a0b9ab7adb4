#include <gtest/gtest.h>

#include "core/material_map.h"
#include "tests/support/simulator.h"

namespace ostrel {
namespace {

using test_support::FakeClock;
using test_support::StartedState;

TEST(FormCreate, LeavesTheSimulatorTrippedInGermanWithTwoNeutrons) {
  auto s = StartedState();
  EXPECT_TRUE(s->Tripped);
  EXPECT_FALSE(s->SourceIn);
  EXPECT_EQ(s->RangeExponent, 2);
  EXPECT_EQ(s->Form1.Gauge1.MinValue(), 0);
  EXPECT_EQ(s->Form1.Gauge1.MaxValue(), 100);
  EXPECT_EQ(s->PowerLevel, 0.0f);
  EXPECT_EQ(s->TotalFissions, 0);
  EXPECT_FALSE(s->HorizMeasuring);
  EXPECT_FALSE(s->VertMeasuring);
  EXPECT_EQ(s->NextFree, 3);
  EXPECT_TRUE(s->Neutrons[1].Alive && s->Neutrons[2].Alive);
  EXPECT_FALSE(s->Neutrons[3].Alive);
  EXPECT_TRUE(s->FirstTick);
  EXPECT_EQ(s->Form1.Language.Caption, "English");
  EXPECT_EQ(s->Form1.Label1.Caption, "Steuerstäbe");
  EXPECT_EQ(s->MsgPowerHigh, "Leistung > 120 %");
  EXPECT_EQ(s->Form1.Memo1.Text, "");
  EXPECT_EQ(s->Form1.Memo1.Color, kWhite);
  EXPECT_TRUE(s->Form1.Timer1.Enabled);
  EXPECT_EQ(s->Form1.Timer1.Interval, 20);
  EXPECT_EQ(s->Form1.Image1, Raster(524, 524));
  EXPECT_EQ(s->MapBitmap, Raster(524, 524));
  // The plot windows came up after the language step, with their own German captions.
  EXPECT_EQ(s->Form2.Caption, "Neutronendichteverteilung horizontal");
  EXPECT_EQ(s->Form3.Caption, "NDV vertikal");
  EXPECT_FALSE(s->Form2.Visible || s->Form3.Visible);
}

TEST(Timer1Timer, FirstTickRendersTheMapAndSimulatesNothing) {
  auto s = StartedState(77);
  const Neutron first = s->Neutrons[1], second = s->Neutrons[2];
  const std::uint32_t random_state = s->Random.State();
  Timer1Timer(*s);
  EXPECT_FALSE(s->FirstTick);
  EXPECT_EQ(s->RodPos, 341);
  EXPECT_EQ(s->NextFree, 3);
  EXPECT_EQ(s->Neutrons[1].X, first.X);
  EXPECT_EQ(s->Neutrons[2].Y, second.Y);
  EXPECT_EQ(s->Random.State(), random_state);  // not one draw
  EXPECT_EQ(s->Form1.Gauge1.Progress(), 0);
  EXPECT_EQ(s->Form1.Image1, Raster(524, 524));  // the view is still all white
  EXPECT_NE(s->MapBitmap, Raster(524, 524));
}

TEST(Timer1Timer, SecondTickShowsTheMapWithTheNeutronsAfterTheirFirstMove) {
  auto s = StartedState(77);
  Timer1Timer(*s);
  Timer1Timer(*s);
  EXPECT_EQ(s->Form1.Image1, s->FrameBitmap);
  // Away from the neutrons' squares the frame is the map.
  int differing = 0;
  for (int x = 0; x < 524; ++x) {
    for (int y = 0; y < 524; ++y)
      differing += s->FrameBitmap.Pixel(x, y) != s->MapBitmap.Pixel(x, y);
  }
  EXPECT_LE(differing, 9 * (s->NextFree - 1));
  for (std::int32_t slot = 1; slot < s->NextFree; ++slot) {
    const Neutron& n = s->Neutrons[slot];
    const int cx = static_cast<int>(n.X), cy = static_cast<int>(n.Y);
    EXPECT_EQ(s->FrameBitmap.Pixel(cx + 1, cy + 1), n.Fast ? kRed : kBlack);
  }
}

TEST(FrameLoad, IsTheShareOfThePeriodThatTheTickTook) {
  struct Case {
    std::int64_t start, end, prev;
    std::int32_t load;
  };
  const Case cases[] = {
      {20, 25, 0, 25},     // 5 of 20
      {20, 45, 0, 125},    // longer than the period: the gauge makes it 100
      {20, 20, 20, 0},     // no time between two starts: shown as 0
      {1000, 1001, 0, 0},  // truncated toward zero
      {10, 9, 0, -10},     // a clock that went back: the gauge makes it 0
      {1, 1 + (std::int64_t{1} << 32) + 7, 0, 700},  // only the low 32 bits of the quotient count
      {0, INT64_MAX, -1, INT32_MAX},                 // a product that would not fit in 64 bits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FrameLoad(c.start, c.end, c.prev), c.load)
        << c.start << " " << c.end << " " << c.prev;
  }
}

TEST(FrameLoad, TheHiddenGaugeShowsIt) {
  FakeClock clock;
  // FormCreate reads 0; the first tick starts at 20 and ends at 25; the second starts at 40 and
  // ends at 70.
  clock.readings = {0, 20, 25, 40, 70};
  auto s = StartedState(1, &clock);
  Timer1Timer(*s);
  EXPECT_EQ(s->Form1.Gauge2.Progress(), 25);
  Timer1Timer(*s);
  EXPECT_EQ(s->Form1.Gauge2.Progress(), 100);
  EXPECT_FALSE(s->Form1.Gauge2.Visible());
}

TEST(Timer1Timer, SlowMotionSetsTheIntervalAtTheEndOfEachTick) {
  auto s = StartedState();
  Timer1Timer(*s);
  EXPECT_EQ(s->Form1.Timer1.Interval, 20);
  s->Form1.Slowmo.Checked = true;
  EXPECT_EQ(s->Form1.Timer1.Interval, 20);
  Timer1Timer(*s);  // the first tick counts too
  EXPECT_EQ(s->Form1.Timer1.Interval, 100);
  s->Form1.Slowmo.Checked = false;
  Timer1Timer(*s);
  EXPECT_EQ(s->Form1.Timer1.Interval, 20);
}

}  // namespace
}  // namespace ostrel
