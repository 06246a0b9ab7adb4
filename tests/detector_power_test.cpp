#include <gtest/gtest.h>

#include "instruments/detector_power.h"
#include "tests/support/simulator.h"

namespace ostrel {
namespace {

class InstrumentsTest : public ::testing::Test {
 protected:
  void SetUp() override { s_ = test_support::RenderedState(); }
  void Count(int neutrons) {
    s_->NextFree = neutrons + 1;
    DetectorStep(*s_);
  }
  Gauge& detector() { return s_->Form1.Gauge1; }
  std::unique_ptr<SharedState> s_;
};

TEST_F(InstrumentsTest, DetectorClampsTheCountAndTurnsRedStrictlyAboveEighty) {
  Count(150);
  EXPECT_EQ(detector().Progress(), 100);
  EXPECT_EQ(detector().Percent(), 100);
  EXPECT_EQ(detector().ForeColor(), kRed);
  Count(80);  // exactly 80: stays red
  EXPECT_EQ(detector().ForeColor(), kRed);
  Count(79);
  EXPECT_EQ(detector().ForeColor(), kBlack);
  Count(80);  // and stays black
  EXPECT_EQ(detector().ForeColor(), kBlack);
  Count(81);
  EXPECT_EQ(detector().ForeColor(), kRed);
}

TEST_F(InstrumentsTest, RangeButtonsMoveTheMaximumAndStopAtTheEnds) {
  Count(95);
  EXPECT_EQ(detector().ForeColor(), kRed);
  Button3Click(*s_);
  EXPECT_EQ(detector().MaxValue(), 1000);
  EXPECT_EQ(detector().Percent(), 9);
  EXPECT_EQ(s_->Form1.Label5.Caption, "3");
  EXPECT_EQ(detector().ForeColor(), kRed);  // until the next tick
  Count(95);
  EXPECT_EQ(detector().ForeColor(), kBlack);
  Count(500);
  Button4Click(*s_);
  EXPECT_EQ(detector().Progress(), 100);
  EXPECT_EQ(detector().Percent(), 100);
  const std::string label = s_->Form1.Label5.Caption;
  Button4Click(*s_);  // at 10^2 already
  EXPECT_EQ(detector().MaxValue(), 100);
  EXPECT_EQ(s_->Form1.Label5.Caption, label);
  for (int i = 0; i < 5; ++i)
    Button3Click(*s_);
  EXPECT_EQ(detector().MaxValue(), 100000);
  EXPECT_EQ(s_->RangeExponent, 5);
  EXPECT_EQ(s_->Form1.Label5.Caption, "5");
  Count(99999);
  EXPECT_EQ(detector().Percent(), 99);
}

// The power estimate as the program publishes it, written here on its own: each tick it adds
// FuelThermals x 0.5 x 0.03 to nine tenths of its last value, in double precision, and keeps the
// single-precision rounding; a steady count F settles at 0.15 F.
constexpr double kPublishedPowerPerFuelThermal = 0.5 * 0.03;
constexpr double kPublishedPowerKept = 0.9;
constexpr double kPublishedSettlesAtPerFuelThermal = 0.15;

TEST_F(InstrumentsTest, PowerLevelIsAFirstOrderLagInSinglePrecision) {
  s_->FuelThermals = 1000;
  const float expected[] = {15.0f, 28.5f, 40.65f};
  for (float e : expected) {
    PowerStep(*s_);
    EXPECT_EQ(s_->PowerLevel, e);
  }
  // The stored value is the single-precision rounding of the double expression, tick by tick.
  for (int tick = 0; tick < 500; ++tick) {
    const float last = s_->PowerLevel;
    PowerStep(*s_);
    ASSERT_EQ(s_->PowerLevel,
              static_cast<float>(1000 * kPublishedPowerPerFuelThermal + kPublishedPowerKept * last))
        << tick;
  }
  EXPECT_NEAR(s_->PowerLevel, 1000 * kPublishedSettlesAtPerFuelThermal, 0.01);
}

TEST_F(InstrumentsTest, PowerGaugesAndTheOverloadGauge) {
  struct Case {
    float level;
    int power, overload;
  };
  const Case cases[] = {{0, 0, 0},        {57.9f, 57, 0},    {100.0f, 100, 0},  {100.9f, 100, 0},
                        {101.0f, 100, 5}, {119.5f, 100, 95}, {125.0f, 100, 100}};
  for (const Case& c : cases) {
    s_->PowerLevel = c.level;
    ShowPowerLevel(*s_);
    EXPECT_EQ(s_->Form1.Power.Progress(), c.power) << c.level;
    EXPECT_EQ(s_->Form1.Power1.Progress(), c.overload) << c.level;
  }
}

TEST_F(InstrumentsTest, FissionCounterLabelAndItsReset) {
  s_->TotalFissions = 1234567;
  PowerStep(*s_);
  EXPECT_EQ(s_->Form1.Label14.Caption, "1234567");
  BurnoutClick(*s_);
  EXPECT_EQ(s_->TotalFissions, 0);
  EXPECT_EQ(s_->Form1.Label14.Caption, "1234567");  // shown from the next tick
  PowerStep(*s_);
  EXPECT_EQ(s_->Form1.Label14.Caption, "0");
}

TEST(Instruments, FirstTickLeavesTheGaugesAndTheCounterLabelAlone) {
  auto s = test_support::StartedState();
  Timer1Timer(*s);
  EXPECT_EQ(s->Form1.Gauge1.Progress(), 0);
  EXPECT_EQ(s->Form1.Label14.Caption, "Label14");
  Timer1Timer(*s);
  EXPECT_EQ(s->Form1.Gauge1.Progress(), 2);  // the two initial neutrons
  EXPECT_EQ(s->Form1.Label14.Caption, "0");
}

}  // namespace
}  // namespace ostrel
