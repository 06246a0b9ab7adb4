#include <gtest/gtest.h>

#include "instruments/distributions.h"
#include "lang/language.h"
#include "tests/support/simulator.h"

namespace ostrel {
namespace {

class DistributionsTest : public ::testing::Test {
 protected:
  void SetUp() override { s_ = test_support::RenderedState(); }
  // Runs the two measurement steps as the end of a tick does, without simulating.
  void EndOfTick() {
    HorizontalMeasurementStep(*s_);
    VerticalMeasurementStep(*s_);
  }
  int CountPixels(const Raster& r, TColor c) const {
    int n = 0;
    for (int y = 0; y < r.Height(); ++y) {
      for (int x = 0; x < r.Width(); ++x)
        n += r.Pixel(x, y) == c;
    }
    return n;
  }
  std::unique_ptr<SharedState> s_;
};

TEST_F(DistributionsTest, FirstShowPlacesTheWindowsAndDrawsNothing) {
  s_->Form1.Left = 18;
  s_->Form1.Top = 12;
  Button1Click(*s_);
  const PlotWindowModel& h = s_->Form2;
  EXPECT_TRUE(h.Visible);
  EXPECT_EQ((std::array{h.Left, h.Top, h.Width, h.Height}), (std::array{18, 232, 572, 166}));
  EXPECT_EQ((std::array{h.Bevel1.Left, h.Bevel1.Top, h.Bevel1.Width, h.Bevel1.Height}),
            (std::array{16, 8, 524, 102}));
  EXPECT_EQ(h.Color, 0xE8E8E8u);
  EXPECT_EQ(h.Surface, Raster(572, 166, 0xE8E8E8));
  EXPECT_EQ(h.FocusRequests, 0);
  EXPECT_TRUE(s_->HorizMeasuring);
  EXPECT_EQ(s_->HorizCountdown, 100);
  EXPECT_EQ(h.Label1.Caption, "rot - schnelle Neutronen");
  EXPECT_EQ(h.Label2.Caption, "schwarz - thermische Neutronen");

  Button2Click(*s_);
  const PlotWindowModel& v = s_->Form3;
  EXPECT_EQ((std::array{v.Left, v.Top, v.Width, v.Height}), (std::array{246, 12, 134, 572}));
  EXPECT_EQ((std::array{v.Bevel1.Left, v.Bevel1.Top, v.Bevel1.Width, v.Bevel1.Height}),
            (std::array{16, 8, 102, 524}));
  EXPECT_EQ(v.Surface, Raster(134, 572, 0xE8E8E8));
  EXPECT_TRUE(s_->VertMeasuring);
}

TEST_F(DistributionsTest, BothMeasurementsEndOnTheHundredthTickHorizontalFirst) {
  Button1Click(*s_);
  Button2Click(*s_);
  for (int tick = 1; tick < 100; ++tick) {
    EndOfTick();
    ASSERT_TRUE(s_->HorizMeasuring && s_->VertMeasuring) << tick;
  }
  EndOfTick();
  EXPECT_FALSE(s_->HorizMeasuring);
  EXPECT_FALSE(s_->VertMeasuring);
  // No counts: every curve lies on its zero line, the red one over the black one.
  const Raster& h = s_->Form2.Surface;
  for (int x = 16; x < 16 + 524; ++x)
    EXPECT_EQ(h.Pixel(x, 108), kRed) << x;
  EXPECT_EQ(h.Pixel(16 + 524, 108), 0xE8E8E8u);  // the last point is not drawn
  EXPECT_EQ(CountPixels(h, kBlack), 0);
  const Raster& v = s_->Form3.Surface;
  for (int y = 8; y < 8 + 524; ++y)
    EXPECT_EQ(v.Pixel(16, y), kRed) << y;
}

TEST_F(DistributionsTest, ACommonMaximumScalesBothCurvesAndASingleCountReachesTheTop) {
  Button1Click(*s_);
  Button2Click(*s_);
  s_->HorizFast[100] = 4;
  s_->HorizThermal[200] = 2;
  s_->VertThermal[50] = 1;
  s_->HorizCountdown = 1;
  s_->VertCountdown = 1;
  EndOfTick();
  EXPECT_EQ(s_->HorizFast[100], 1.0f);
  EXPECT_EQ(s_->HorizThermal[200], 0.5f);
  EXPECT_EQ(s_->VertThermal[50], 1.0f);
  const Raster& h = s_->Form2.Surface;
  EXPECT_EQ(h.Pixel(16 + 100, 8), kRed);     // a scaled 1 at the frame's top edge
  EXPECT_EQ(h.Pixel(16 + 200, 58), kBlack);  // a half, half way
  const Raster& v = s_->Form3.Surface;
  EXPECT_EQ(v.Pixel(16 + 100, 8 + 50), kBlack);  // 100 pixels right of the frame's edge
}

TEST_F(DistributionsTest, AClickWhileShownTurnsThePreviousCurvesPaleAndRestarts) {
  Button1Click(*s_);
  s_->HorizFast[10] = 3;
  s_->HorizCountdown = 1;
  EndOfTick();
  const Raster& h = s_->Form2.Surface;
  ASSERT_EQ(h.Pixel(16 + 10, 8), kRed);
  Button1Click(*s_);
  EXPECT_EQ(s_->Form2.FocusRequests, 1);
  EXPECT_EQ(h.Pixel(16 + 10, 8), kPaleFast);
  EXPECT_EQ(h.Pixel(16 + 300, 108), kPaleFast);
  EXPECT_EQ(s_->HorizFast[10], 0.0f);
  EXPECT_EQ(s_->HorizCountdown, 100);
}

TEST_F(DistributionsTest, ARestartWhileMeasuringDrawsNoPaleCurves) {
  // Mid-measurement the arrays hold whole counts, no profile: redrawn, they would run far above
  // the frame. The restart draws nothing and starts afresh.
  Button1Click(*s_);
  s_->HorizThermal[40] = 1;
  s_->HorizThermal[41] = 1e7f;  // as many as a full store can count in 100 ticks
  s_->HorizCountdown = 50;
  const Raster before = s_->Form2.Surface;
  Button1Click(*s_);
  EXPECT_TRUE(s_->Form2.Surface == before);
  EXPECT_EQ(s_->Form2.FocusRequests, 1);
  EXPECT_EQ(s_->HorizCountdown, 100);
  EXPECT_EQ(s_->HorizThermal[41], 0.0f);
  // The same for the vertical window.
  Button2Click(*s_);
  s_->VertFast[7] = 12;
  const Raster vertical = s_->Form3.Surface;
  Button2Click(*s_);
  EXPECT_TRUE(s_->Form3.Surface == vertical);
  EXPECT_EQ(s_->VertFast[7], 0.0f);
}

TEST_F(DistributionsTest, ClosingAndShowingAgainClearsTheWindow) {
  Button2Click(*s_);
  s_->VertCountdown = 1;
  s_->VertFast[5] = 1;
  EndOfTick();
  ASSERT_GT(CountPixels(s_->Form3.Surface, kRed), 0);
  s_->Form3.Visible = false;  // the user closed it
  Button2Click(*s_);
  EXPECT_EQ(s_->Form3.FocusRequests, 0);
  EXPECT_EQ(CountPixels(s_->Form3.Surface, kRed), 0);
}

TEST_F(DistributionsTest, TheLegendFollowsTheLanguageOnlyWhenAMeasurementStarts) {
  Button1Click(*s_);
  LanguageClick(*s_);  // to English
  EXPECT_EQ(s_->Form2.Caption, "Neutron Density Distribution, horizontal");
  EXPECT_EQ(s_->Form2.Label1.Caption, "rot - schnelle Neutronen");
  Button1Click(*s_);
  EXPECT_EQ(s_->Form2.Label1.Caption, "red - Fast Neutrons");
  EXPECT_EQ(s_->Form2.Label2.Caption, "black - Thermical Neutrons");
}

TEST(Distributions, AClickBeforeTheFirstTickSumsOnly99Passes) {
  auto s = test_support::StartedState();
  Button1Click(*s);
  Timer1Timer(*s);  // renders the map and counts down
  EXPECT_EQ(s->HorizCountdown, 99);
  for (int tick = 0; tick < 99; ++tick)
    Timer1Timer(*s);
  EXPECT_FALSE(s->HorizMeasuring);
}

}  // namespace
}  // namespace ostrel
