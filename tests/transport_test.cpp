#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

#include "physics/interactions.h"
#include "physics/transport.h"
#include "tests/support/simulator.h"

namespace ostrel {
namespace {

using test_support::FastAt;
using test_support::PlaceNeutrons;
using test_support::RenderedState;
using test_support::ThermalAt;

class TransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s_ = RenderedState(2024);
    s_->FrameBitmap.CopyRect(s_->MapBitmap, s_->MapBitmap.ClipRect());
  }
  std::unique_ptr<SharedState> s_;
};

TEST_F(TransportTest, FollowsTheDrawsOfASmallSceneNeutronByNeutron) {
  // Fast in air, thermal in air, thermal in heavy water, fast in light water, thermal in the rod.
  PlaceNeutrons(*s_, {FastAt(30.5f, 100.5f, 5, 0), ThermalAt(470.5f, 290.5f, 1.25f, 0.5f),
                      ThermalAt(150.5f, 150.5f, 3, 3), FastAt(60.5f, 100.5f, -3, 4),
                      ThermalAt(254.5f, 250.5f, 0, 0)});
  ASSERT_EQ(s_->CoreMap[150][150], HeavyWater);
  ASSERT_EQ(s_->CoreMap[254][250], ControlRod);
  RandomGenerator g = s_->Random;
  auto walk = [&g] { return static_cast<float>((g.Next() - 0.5) * 4); };
  const float vx3 = walk(), vy3 = walk(), vx5 = walk(), vy5 = walk();
  TransportPass(*s_);
  const auto& n = s_->Neutrons;
  EXPECT_EQ(n[1].X, 35.5f);
  EXPECT_EQ(n[1].VX, 5.0f);
  EXPECT_EQ(n[2].X, 471.75f);  // a thermal neutron in air flies on with its last step
  EXPECT_EQ(n[2].Y, 291.0f);
  EXPECT_EQ(n[3].VX, vx3);
  EXPECT_EQ(n[3].VY, vy3);
  EXPECT_EQ(n[3].X, 150.5f + vx3);
  EXPECT_EQ(n[3].Y, 150.5f + vy3);
  EXPECT_EQ(n[4].X, 57.5f);  // fast neutrons keep their step on matter too
  EXPECT_EQ(n[4].Y, 104.5f);
  EXPECT_EQ(n[5].X, 254.5f + vx5);
  EXPECT_EQ(n[5].Y, 250.5f + vy5);
  EXPECT_EQ(s_->Random.State(), g.State());  // not one draw more
  EXPECT_EQ(s_->NextFree, 6);
}

// The walkers are found a word of 64 slots at a time and the last slots one by one: a store of 150
// (two whole words and a tail of 22) mixing every kind of neutron takes its steps in slot order,
// exactly where a thermal neutron lives on matter.
TEST_F(TransportTest, WalkersTakeTheirStepsInSlotOrderAcrossWholeWordsAndTheTail) {
  ASSERT_EQ(s_->CoreMap[150][150], HeavyWater);
  ASSERT_EQ(s_->CoreMap[30][100], Air);
  struct Kind {
    Neutron n;
    bool walks;
  };
  const Kind kinds[] = {
      {ThermalAt(150.5f, 150.5f, 1, 0), true},               // thermal on matter
      {FastAt(150.5f, 150.5f, 1, 0), false},                 // fast on matter
      {ThermalAt(30.5f, 100.5f, 1, 0), false},               // thermal in air
      {Neutron{150.5f, 150.5f, 1, 0, false, false}, false},  // dead, thermal on matter
      {ThermalAt(150.5f, 150.5f, 1, 0), true},
      {ThermalAt(150.5f, 150.5f, 1, 0), true},
      {FastAt(30.5f, 100.5f, 1, 0), false},  // fast in air
  };
  constexpr int kCount = 150;
  PlaceNeutrons(*s_, {});
  auto kind_of = [&](int slot) { return kinds[(slot * 5 + slot / 64) % std::size(kinds)]; };
  for (int slot = 1; slot <= kCount; ++slot)
    PutNeutron(*s_, slot, kind_of(slot).n);
  s_->NextFree = kCount + 1;
  RandomGenerator g = s_->Random;
  auto walk = [&g] { return static_cast<float>((g.Next() - 0.5) * 4); };
  std::vector<std::pair<float, float>> expected(kCount + 1, {1.0f, 0.0f});
  for (int slot = 1; slot <= kCount; ++slot) {
    if (kind_of(slot).walks) {
      const float vx = walk();
      expected[slot] = {vx, walk()};
    }
  }
  TransportPass(*s_);
  for (int slot = 1; slot <= kCount; ++slot) {
    ASSERT_EQ(s_->Neutrons[slot].VX, expected[slot].first) << "slot " << slot;
    ASSERT_EQ(s_->Neutrons[slot].VY, expected[slot].second) << "slot " << slot;
  }
  EXPECT_EQ(s_->Random.State(), g.State());
}

TEST_F(TransportTest, ThermalStepsLieInMinusTwoToTwo) {
  PlaceNeutrons(*s_, {});
  for (int i = 0; i < 1000; ++i)
    PutNeutron(*s_, i + 1, ThermalAt(150.5f + i % 200, 150.5f));
  s_->NextFree = 1001;
  TransportPass(*s_);
  for (int i = 1; i <= 1000; ++i) {
    ASSERT_GE(s_->Neutrons[i].VX, -2.0f);
    ASSERT_LT(s_->Neutrons[i].VX, 2.0f);
    ASSERT_GE(s_->Neutrons[i].VY, -2.0f);
    ASSERT_LT(s_->Neutrons[i].VY, 2.0f);
  }
}

TEST_F(TransportTest, LeaksOnTheTruncatedCell) {
  struct Case {
    float x, vx;
    bool lives;
  };
  const Case cases[] = {
      {0.5f, -1.2f, true},      // X = -0.7 lies in column 0
      {-0.7f, -1.2f, false},    // X = -1.9: column -1
      {520.0f, 3.9999f, true},  // just below 524: column 523
      {520.0f, 4.0f, false},    // 524.0
      {523.5f, 5.0f, false},
  };
  for (const Case& c : cases) {
    PlaceNeutrons(*s_, {FastAt(c.x, 10.5f, c.vx, 0)});  // air left of the pool
    TransportPass(*s_);
    EXPECT_EQ(s_->Neutrons[1].Alive, c.lives) << c.x << " + " << c.vx;
  }
  // The same on the rows.
  PlaceNeutrons(*s_, {FastAt(10.5f, 0.5f, 0, -1.2f), FastAt(10.5f, 0.5f, 0, -1.6f)});
  TransportPass(*s_);
  EXPECT_TRUE(s_->Neutrons[1].Alive);
  EXPECT_FALSE(s_->Neutrons[2].Alive);
}

TEST_F(TransportTest, DrawsEachSurvivorAsASquareLaterSlotsOnTop) {
  PlaceNeutrons(*s_, {FastAt(10.5f, 10.5f, 0, 0), ThermalAt(12.5f, 10.5f, 0, 0),
                      FastAt(0.2f, 300.5f, 0, 0), FastAt(522.5f, 10.5f, 5, 0)});
  // Slot 4 leaks at the right edge: its square is not drawn.
  s_->FrameBitmap.Fill(RGB(1, 2, 3));
  TransportPass(*s_);
  const Raster& f = s_->FrameBitmap;
  EXPECT_EQ(f.Pixel(10, 10), kWhite);  // centre
  EXPECT_EQ(f.Pixel(9, 9), kRed);
  EXPECT_EQ(f.Pixel(10, 11), kRed);
  EXPECT_EQ(f.Pixel(11, 10), kBlack);  // the thermal square of slot 2 covers the red border
  EXPECT_EQ(f.Pixel(12, 10), kWhite);
  EXPECT_EQ(f.Pixel(13, 11), kBlack);
  EXPECT_EQ(f.Pixel(14, 10), RGB(1, 2, 3));
  // Column 0: the square's left column is cut off by the picture's edge.
  EXPECT_EQ(f.Pixel(0, 300), kWhite);
  EXPECT_EQ(f.Pixel(1, 299), kRed);
  EXPECT_EQ(f.Pixel(2, 300), RGB(1, 2, 3));
  EXPECT_FALSE(s_->Neutrons[4].Alive);
  for (int x = 519; x < 524; ++x)
    EXPECT_EQ(f.Pixel(x, 10), RGB(1, 2, 3));
}

TEST_F(TransportTest, TalliesCountTheCellBeforeTheMoveInsideTheBands) {
  s_->HorizMeasuring = true;
  s_->VertMeasuring = true;
  // Rows 210 and 310, columns 212 and 312 lie outside the bands; 211, 309, 213, 311 inside.
  PlaceNeutrons(*s_, {FastAt(40.5f, 210.5f, 0, 5), FastAt(41.5f, 211.5f, 0, 5),
                      ThermalAt(42.5f, 309.5f, 0, 5), FastAt(43.5f, 310.5f, 0, 5),
                      FastAt(212.5f, 40.5f, 5, 0), FastAt(213.5f, 41.5f, 5, 0),
                      ThermalAt(311.5f, 30.5f, 5, 0), FastAt(312.5f, 43.5f, 5, 0)});
  TransportPass(*s_);
  EXPECT_EQ(s_->HorizFast[40], 0.0f);
  EXPECT_EQ(s_->HorizFast[41], 1.0f);
  EXPECT_EQ(s_->HorizThermal[42], 1.0f);
  EXPECT_EQ(s_->HorizFast[43], 0.0f);
  EXPECT_EQ(s_->VertFast[40], 0.0f);
  EXPECT_EQ(s_->VertFast[41], 1.0f);
  EXPECT_EQ(s_->VertThermal[30], 1.0f);
  EXPECT_EQ(s_->VertFast[43], 0.0f);
  float total = 0;
  for (int i = 0; i < kGridSize; ++i) {
    total += s_->HorizFast[i] + s_->HorizThermal[i] + s_->VertFast[i] + s_->VertThermal[i];
  }
  EXPECT_EQ(total, 4.0f);
  s_->HorizMeasuring = s_->VertMeasuring = false;
  TransportPass(*s_);
  EXPECT_EQ(s_->HorizFast[41], 1.0f);
}

TEST_F(TransportTest, APositionOfExactly524CountsInTheLastTallyEntry) {
  s_->VertMeasuring = true;
  PlaceNeutrons(*s_, {FastAt(250.5f, 524.0f, 0, -5)});
  TransportPass(*s_);
  EXPECT_EQ(s_->VertFast[524], 1.0f);
  EXPECT_TRUE(s_->Neutrons[1].Alive);
}

// The material under each neutron is kept beside its record between the passes and the ticks; a
// write to the map, as a trip, the rod or the source makes it, between any two of them counts.
TEST_F(TransportTest, ANeutronMeetsTheMaterialTheMapHoldsNowWhereverItWasWritten) {
  PlaceNeutrons(*s_, {ThermalAt(10.5f, 10.5f)});
  ASSERT_EQ(s_->CoreMap[10][10], Air);
  RandomGenerator before = s_->Random;
  TransportPass(*s_);
  EXPECT_EQ(s_->Random.State(), before.State());  // in air: no step
  // Water put under it between the ticks: the next transport pass gives it a step.
  s_->CoreMap.Set(10, 10, LightWater);
  before = s_->Random;
  TransportPass(*s_);
  EXPECT_EQ(s_->Random.State(), RandomGenerator::StepTwice(before.State()));
  // A rod cell put under it between the two passes: the interaction pass takes it, without a draw.
  s_->CoreMap.Set(10, 10, Air);
  PlaceNeutrons(*s_, {ThermalAt(10.5f, 10.5f)});
  TransportPass(*s_);
  s_->CoreMap.Set(10, 10, ControlRod);
  before = s_->Random;
  InteractionPass(*s_);
  EXPECT_FALSE(s_->Neutrons[1].Alive);
  EXPECT_EQ(s_->Random.State(), before.State());
}

}  // namespace
}  // namespace ostrel
