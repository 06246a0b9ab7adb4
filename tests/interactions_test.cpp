#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "physics/interactions.h"
#include "physics/neutron_store.h"
#include "tests/support/simulator.h"

namespace ostrel {
namespace {

using test_support::FastAt;
using test_support::PlaceNeutrons;
using test_support::RenderedState;
using test_support::ThermalAt;

// The chances and factors of the interactions as the program publishes them, written here on
// their own, so that a wrong constant in the rules fails: each name says what its figure means,
// where two figures share their digits.
constexpr double kLightWaterThermalises = 0.6;
constexpr double kLightWaterAbsorbsFast = 0.03;  // of the fast neutrons it does not thermalise
constexpr double kHeavyWaterThermalises = 0.3;
constexpr double kHeavyWaterAbsorbsFast = 0.007;
constexpr double kAbsorberTakesFast = 0.2;
constexpr double kConverterMakesFast = 0.075;
constexpr double kFreshFuelFissions = 0.03;   // a thermal neutron's chance in unburnt fuel
constexpr double kCollimatedSpeed = 4 * 0.5;  // a collimated neutron's VX: u times this
constexpr double kCollimatedSpread = 0.32;    // and its VY: (u - 0.5) times this
constexpr double kConvertedSpread = 0.08;     // a converter child's dy: (u - 0.5) times this

// Where the shipped map has each material.
constexpr float kLightWaterX = 60.5f, kLightWaterY = 100.5f;
constexpr float kHeavyWaterX = 150.5f, kHeavyWaterY = 150.5f;
constexpr float kRodX = 254.5f, kRodY = 250.5f;
constexpr float kPlateX = 242.5f, kPlateY = 200.5f;  // a fuel plate
constexpr float kConverterX = 228.5f, kConverterY = 290.5f;

class InteractionTest : public ::testing::Test {
 protected:
  void SetUp() override { s_ = RenderedState(99); }
  std::unique_ptr<SharedState> s_;
};

// The scene of the draw-following test, one neutron per rule.
void PlaceScene(SharedState& s) {
  PlaceNeutrons(s, {ThermalAt(293.5f, 290.5f, 1, 1),        // collimation window
                    FastAt(kLightWaterX, kLightWaterY),     // light water
                    ThermalAt(kHeavyWaterX, kHeavyWaterY),  // heavy water
                    ThermalAt(kRodX, kRodY),                // control rod: dies, no draw
                    FastAt(60.5f, 260.5f),                  // absorber liner
                    ThermalAt(kConverterX, kConverterY),    // converter
                    ThermalAt(kPlateX, kPlateY),            // fuel
                    FastAt(kPlateX, kPlateY),               // fast in fuel: nothing
                    FastAt(kConverterX, kConverterY)});     // fast in the converter: nothing
}

struct Expected {
  Neutron collimated;
  bool water_thermal, water_dead, heavy_dead, absorber_dead, converter_child, fission;
  Neutron converter_kid;
  Neutron fission_kids[3];
  std::uint32_t final_state;
};

// The documented draws, neutron by neutron, on a copy of the generator.
Expected Replay(std::uint32_t state) {
  RandomGenerator g;
  g.Seed(state);
  Expected e{};
  e.collimated.VX = static_cast<float>(g.Next() * kCollimatedSpeed);
  e.collimated.VY = static_cast<float>((g.Next() - 0.5) * kCollimatedSpread);
  e.water_thermal = g.Next() < kLightWaterThermalises;
  e.water_dead = !e.water_thermal && g.Next() < kLightWaterAbsorbsFast;
  e.heavy_dead = !(g.Next() < kHeavyWaterThermalises) && g.Next() < kHeavyWaterAbsorbsFast;
  e.absorber_dead = g.Next() < kAbsorberTakesFast;
  e.converter_child = g.Next() < kConverterMakesFast;
  if (e.converter_child) {
    const auto dx = static_cast<float>(g.Next() - 1);
    const auto dy = static_cast<float>((g.Next() - 0.5) * kConvertedSpread);
    e.converter_kid = test_support::Born(kConverterX, kConverterY, dx, dy);
  }
  e.fission = g.Next() < kFreshFuelFissions;
  if (e.fission) {
    for (Neutron& kid : e.fission_kids) {
      const auto dx = static_cast<float>(g.Next() - 0.5);
      const auto dy = static_cast<float>(g.Next() - 0.5);
      kid = test_support::Born(kPlateX, kPlateY, dx, dy);
    }
  } else {
    g.Next();  // absorption in fresh fuel: probability 0, still drawn
  }
  e.final_state = g.State();
  return e;
}

void ExpectSameNeutron(const Neutron& a, const Neutron& b) {
  EXPECT_EQ(a.X, b.X);
  EXPECT_EQ(a.Y, b.Y);
  EXPECT_EQ(a.VX, b.VX);
  EXPECT_EQ(a.VY, b.VY);
  EXPECT_EQ(a.Fast, b.Fast);
  EXPECT_EQ(a.Alive, b.Alive);
}

TEST_F(InteractionTest, FollowsTheDrawsOfASmallSceneNeutronByNeutron) {
  // A generator state for which both the converter and the fuel plate give birth.
  std::uint32_t state = 1;
  while (!(Replay(state).fission && Replay(state).converter_child))
    ++state;
  for (std::uint32_t start : {state, 7u}) {
    PlaceScene(*s_);
    s_->Random.Seed(start);
    s_->FuelThermals = 0;
    const Expected e = Replay(start);
    InteractionPass(*s_);
    const auto& n = s_->Neutrons;
    EXPECT_EQ(n[1].VX, e.collimated.VX);
    EXPECT_EQ(n[1].VY, e.collimated.VY);
    EXPECT_EQ(n[2].Fast, !e.water_thermal);
    EXPECT_EQ(n[2].Alive, !e.water_dead);
    EXPECT_EQ(n[3].Alive, !e.heavy_dead);
    EXPECT_FALSE(n[3].Fast);
    EXPECT_FALSE(n[4].Alive);
    EXPECT_EQ(n[5].Alive, !e.absorber_dead);
    EXPECT_TRUE(n[6].Alive);  // the converter never takes its neutron
    EXPECT_EQ(n[7].Alive, !e.fission);
    EXPECT_TRUE(n[8].Alive && n[9].Alive);
    EXPECT_EQ(s_->FuelThermals, 1);
    std::int32_t slot = 10;
    if (e.converter_child)
      ExpectSameNeutron(n[slot++], e.converter_kid);
    if (e.fission) {
      for (const Neutron& kid : e.fission_kids)
        ExpectSameNeutron(n[slot++], kid);
    }
    EXPECT_EQ(s_->NextFree, slot);
    EXPECT_EQ(s_->Random.State(), e.final_state);
  }
}

TEST_F(InteractionTest, ChildrenAreNotVisitedInTheirOwnPass) {
  // Children of a fission land in fuel as fast neutrons; a second pass over them would draw.
  PlaceNeutrons(*s_, {ThermalAt(kPlateX, kPlateY)});
  std::uint32_t state = 1;
  for (;; ++state) {
    RandomGenerator g;
    g.Seed(state);
    if (g.Next() < kFreshFuelFissions)
      break;
  }
  s_->Random.Seed(state);
  InteractionPass(*s_);
  EXPECT_EQ(s_->NextFree, 5);
  EXPECT_EQ(s_->TotalFissions, 1);
  for (int kid = 2; kid <= 4; ++kid)
    EXPECT_TRUE(s_->Neutrons[kid].Fast);
}

// Stores of many sizes, each after a larger one has left its traces behind: the pass takes every
// neutron in use, in slot order, across any boundary of the runs it takes slots in, and none past
// the last. Neutrons in air, which draw nothing, lie among those in water.
TEST_F(InteractionTest, TestsEveryNeutronInUseInSlotOrderAndNoneBeyond) {
  auto place = [&](std::int32_t count) {
    for (std::int32_t slot = 1; slot <= count; ++slot) {
      const bool in_air = slot % 7 == 3;
      PutNeutron(*s_, slot, in_air ? FastAt(10.5f, 10.5f) : FastAt(kLightWaterX, kLightWaterY));
    }
    s_->NextFree = count + 1;
  };
  place(300);
  InteractionPass(*s_);
  for (const std::int32_t count : {1, 63, 64, 65, 127, 128, 129, 250}) {
    place(count);
    s_->Random.Seed(static_cast<std::uint32_t>(count) * 2654435761u);
    RandomGenerator replay = s_->Random;
    InteractionPass(*s_);
    for (std::int32_t slot = 1; slot <= count; ++slot) {
      const Neutron n = s_->Neutrons[slot];
      if (slot % 7 == 3) {
        EXPECT_TRUE(n.Fast && n.Alive) << count << " slot " << slot;
        continue;
      }
      const bool moderated = replay.Next() < kLightWaterThermalises;
      const bool absorbed = !moderated && replay.Next() < kLightWaterAbsorbsFast;
      EXPECT_EQ(n.Fast, !moderated) << count << " slot " << slot;
      EXPECT_EQ(n.Alive, !absorbed) << count << " slot " << slot;
    }
    EXPECT_EQ(s_->Random.State(), replay.State()) << count;
    EXPECT_EQ(s_->NextFree, count + 1);
  }
}

// The walk leaves water's tests at every other meeting and comes back after it: fast neutrons in
// the rod (one draw each) at the first and the last slot of the 64-slot words, two side by side,
// and at the last slot in use, among neutrons in light and heavy water, keep their place in the
// draws.
TEST_F(InteractionTest, AbsorbersAmongTheWaterTestsKeepTheirPlaceInTheDraws) {
  constexpr std::int32_t kCount = 129;
  const std::set<std::int32_t> in_rod = {1, 2, 63, 64, 65, 100, 128, 129};
  for (std::int32_t slot = 1; slot <= kCount; ++slot) {
    const bool heavy = slot % 3 == 0;
    PutNeutron(*s_, slot,
               in_rod.contains(slot) ? FastAt(kRodX, kRodY)
               : heavy               ? FastAt(kHeavyWaterX, kHeavyWaterY)
                                     : FastAt(kLightWaterX, kLightWaterY));
  }
  s_->NextFree = kCount + 1;
  RandomGenerator replay = s_->Random;
  InteractionPass(*s_);
  for (std::int32_t slot = 1; slot <= kCount; ++slot) {
    const Neutron n = s_->Neutrons[slot];
    if (in_rod.contains(slot)) {
      EXPECT_EQ(n.Alive, replay.Next() >= kAbsorberTakesFast) << "slot " << slot;
      continue;
    }
    const bool heavy = slot % 3 == 0;
    const bool moderated =
        replay.Next() < (heavy ? kHeavyWaterThermalises : kLightWaterThermalises);
    const bool absorbed =
        !moderated && replay.Next() < (heavy ? kHeavyWaterAbsorbsFast : kLightWaterAbsorbsFast);
    EXPECT_EQ(n.Fast, !moderated) << "slot " << slot;
    EXPECT_EQ(n.Alive, !absorbed) << "slot " << slot;
  }
  EXPECT_EQ(s_->Random.State(), replay.State());
}

// One pass over a store full of the same neutron; the share of them that each outcome took.
struct Shares {
  double thermal = 0, dead = 0;
  int fissions = 0;
};
Shares OnePass(SharedState& s, const Neutron& n) {
  for (std::int32_t slot = 1; slot < kStoreSlots; ++slot)
    PutNeutron(s, slot, n);
  s.NextFree = kStoreSlots;
  const std::int32_t fissions_before = s.TotalFissions;
  InteractionPass(s);
  Shares shares;
  for (std::int32_t slot = 1; slot < kStoreSlots; ++slot) {
    shares.thermal += !s.Neutrons[slot].Fast && s.Neutrons[slot].Alive;
    shares.dead += !s.Neutrons[slot].Alive;
  }
  shares.thermal /= kStoreSlots - 1;
  shares.dead /= kStoreSlots - 1;
  shares.fissions = s.TotalFissions - fissions_before;
  return shares;
}

// Within four standard deviations of p over 99999 trials.
void ExpectRate(double share, double p, const char* what) {
  const double sigma = std::sqrt(p * (1 - p) / (kStoreSlots - 1));
  EXPECT_NEAR(share, p, 4 * sigma + 1e-12) << what;
}

TEST_F(InteractionTest, RatesOfEachMaterialMatchItsProbabilities) {
  Shares w = OnePass(*s_, FastAt(kLightWaterX, kLightWaterY));
  ExpectRate(w.thermal, kLightWaterThermalises, "fast thermalised in light water");
  ExpectRate(w.dead, (1 - kLightWaterThermalises) * kLightWaterAbsorbsFast,
             "fast dead in light water");
  w = OnePass(*s_, ThermalAt(kLightWaterX, kLightWaterY));
  ExpectRate(w.dead, 0.012, "thermal dead in light water");
  Shares h = OnePass(*s_, FastAt(kHeavyWaterX, kHeavyWaterY));
  ExpectRate(h.thermal, kHeavyWaterThermalises, "fast thermalised in heavy water");
  h = OnePass(*s_, ThermalAt(kHeavyWaterX, kHeavyWaterY));
  ExpectRate(h.dead, 0.0049, "thermal dead in heavy water");
  for (auto [x, y] : {std::pair{kRodX, kRodY}, {60.5f, 260.5f}, {330.5f, 50.5f}}) {
    ASSERT_TRUE(s_->CoreMap[int(x)][int(y)] == ControlRod ||
                s_->CoreMap[int(x)][int(y)] == Absorber ||
                s_->CoreMap[int(x)][int(y)] == SafetyRod);
    ExpectRate(OnePass(*s_, FastAt(x, y)).dead, kAbsorberTakesFast, "fast dead in an absorber");
    EXPECT_EQ(OnePass(*s_, ThermalAt(x, y)).dead, 1.0);
  }
  const Shares f = OnePass(*s_, ThermalAt(kPlateX, kPlateY));
  ExpectRate(f.fissions / double(kStoreSlots - 1), kFreshFuelFissions, "fission in fresh fuel");
  ExpectRate(f.dead, kFreshFuelFissions, "fresh fuel takes a neutron only by fission");
  EXPECT_EQ(s_->FuelThermals, kStoreSlots - 1);
  EXPECT_EQ(s_->NextFree, kStoreSlots);  // every child went to the overflow slot
}

TEST_F(InteractionTest, NothingHappensInAirSteelAluminiumOrToFastNeutronsInFuel) {
  RandomGenerator before = s_->Random;
  PlaceNeutrons(*s_, {FastAt(10.5f, 10.5f), ThermalAt(10.5f, 10.5f), FastAt(48.5f, 10.5f),
                      ThermalAt(48.5f, 10.5f), ThermalAt(119.5f, 200.5f), FastAt(kPlateX, kPlateY),
                      FastAt(kConverterX, kConverterY)});
  ASSERT_EQ(s_->CoreMap[48][10], Steel);
  ASSERT_EQ(s_->CoreMap[119][200], Aluminium);
  InteractionPass(*s_);
  EXPECT_EQ(s_->Random.State(), before.State());
  for (int slot = 1; slot <= 7; ++slot)
    EXPECT_TRUE(s_->Neutrons[slot].Alive);
  EXPECT_EQ(s_->FuelThermals, 0);
}

TEST_F(InteractionTest, TheWindowsCoverExactlyTheirRows) {
  // Row 302 of the beam tube is outside the collimation window: no draw there.
  PlaceNeutrons(*s_, {ThermalAt(293.5f, 302.5f, 1, 1)});
  RandomGenerator before = s_->Random;
  InteractionPass(*s_);
  EXPECT_EQ(s_->Random.State(), before.State());
  EXPECT_EQ(s_->Neutrons[1].VX, 1.0f);
  // The collimation window's corner cells send a thermal neutron along the tube, the cells just
  // outside each of its four edges do not (whatever else their material does, it leaves VX).
  struct Case {
    float x, y;
    bool collimated;
  };
  const Case cases[] = {{291.5f, 281.5f, true},  {295.5f, 301.5f, true},  {291.5f, 301.5f, true},
                        {295.5f, 281.5f, true},  {290.5f, 290.5f, false}, {296.5f, 290.5f, false},
                        {293.5f, 280.5f, false}, {293.5f, 302.5f, false}};
  for (const Case& c : cases) {
    PlaceNeutrons(*s_, {ThermalAt(c.x, c.y, 1, 1)});
    InteractionPass(*s_);
    EXPECT_EQ(s_->Neutrons[1].VX != 1.0f, c.collimated) << c.x << "," << c.y;
  }
  // The converter's fuel in row 302 fissions like any fuel and is counted.
  PlaceNeutrons(*s_, {ThermalAt(228.5f, 302.5f), ThermalAt(228.5f, 301.5f)});
  s_->FuelThermals = 0;
  InteractionPass(*s_);
  EXPECT_EQ(s_->FuelThermals, 1);
}

TEST_F(InteractionTest, ConverterChildrenFlyLeftNearlyLevel) {
  int children = 0;
  for (int tick = 0; tick < 400 && children < 20; ++tick) {
    PlaceNeutrons(*s_, {ThermalAt(kConverterX, kConverterY)});
    InteractionPass(*s_);
    if (s_->NextFree == 3) {
      ++children;
      const Neutron& kid = s_->Neutrons[2];
      EXPECT_LT(kid.VX, 0.0f);
      EXPECT_NEAR(std::hypot(kid.VX, kid.VY), 5.0, 1e-5);
      EXPECT_EQ(kid.X, kConverterX);
    }
  }
  EXPECT_GT(children, 10);
}

TEST_F(InteractionTest, BurnUpOnlyWhileBurnoutIsCheckedAndNeverPastFifty) {
  const int x = static_cast<int>(kPlateX), y = static_cast<int>(kPlateY);
  OnePass(*s_, ThermalAt(kPlateX, kPlateY));
  EXPECT_EQ(s_->BurnMap[x][y], 0);
  EXPECT_EQ(s_->MapBitmap.Pixel(x, y), s_->LegendColors[Fuel + 1]);
  s_->Form1.Burnout.Checked = true;
  // Burn the cell down: each fission in it is one step.
  for (int pass = 0; pass < 200 && s_->BurnMap[x][y] < 50; ++pass) {
    OnePass(*s_, ThermalAt(kPlateX, kPlateY));
    ASSERT_LE(s_->BurnMap[x][y], 50);
  }
  ASSERT_EQ(s_->BurnMap[x][y], 50);
  EXPECT_EQ(s_->MapBitmap.Pixel(x, y), s_->LegendColors[Waste + 1]);
  EXPECT_EQ(s_->CoreMap[x][y], Fuel);
  const Shares spent = OnePass(*s_, ThermalAt(kPlateX, kPlateY));
  EXPECT_EQ(spent.fissions, 0);
  ExpectRate(spent.dead, 0.005, "absorption in spent fuel");
  EXPECT_EQ(s_->BurnMap[x][y], 50);
}

// The generator state whose next draw leaves the generator in `target`.
std::uint32_t StateBefore(std::uint32_t target) {
  std::uint32_t inverse = 1;  // of the multiplier, modulo 2^32, by Newton's iteration
  for (int i = 0; i < 5; ++i)
    inverse *= 2u - 134775813u * inverse;
  return (target - 1u) * inverse;
}

TEST_F(InteractionTest, EveryTestAgreesWithUBelowPRightAtItsEdge) {
  struct Case {
    Neutron n;
    double p;
    bool (*outcome)(const Neutron&);
  };
  const Case cases[] = {
      {FastAt(kLightWaterX, kLightWaterY), kLightWaterThermalises,
       [](const Neutron& n) { return !n.Fast; }},
      {FastAt(kHeavyWaterX, kHeavyWaterY), kHeavyWaterThermalises,
       [](const Neutron& n) { return !n.Fast; }},
      {FastAt(kRodX, kRodY), kAbsorberTakesFast, [](const Neutron& n) { return !n.Alive; }},
  };
  for (const Case& c : cases) {
    const double edge = std::ceil(c.p * 4294967296.0);
    for (double offset : {-2.0, -1.0, 0.0, 1.0}) {
      const auto drawn = static_cast<std::uint32_t>(edge + offset);
      PlaceNeutrons(*s_, {c.n});
      s_->Random.Seed(StateBefore(drawn));
      InteractionPass(*s_);
      const bool below = drawn / 4294967296.0 < c.p;
      EXPECT_EQ(c.outcome(s_->Neutrons[1]), below) << c.p << " at " << drawn;
    }
  }
}

TEST(BlendColor, FadesChannelByChannelWithTruncation) {
  const TColor fuel = 0x00FF00, waste = 0x008000;
  EXPECT_EQ(BlendColor(1, 50, fuel, waste), RGB(0, 252, 0));
  EXPECT_EQ(BlendColor(25, 50, fuel, waste), RGB(0, 191, 0));
  EXPECT_EQ(BlendColor(50, 50, fuel, waste), waste);
  EXPECT_EQ(BlendColor(0, 50, fuel, waste), fuel);
  EXPECT_EQ(BlendColor(1, 3, RGB(255, 0, 30) | 0xFF000000u, RGB(0, 255, 0) | 0x12000000u),
            RGB(170, 85, 20));
}

TEST(FissionCounter, StopsAtItsLargestValueInsteadOfOverflowing) {
  auto s = RenderedState(5);
  s->TotalFissions = INT32_MAX - 1;
  for (int pass = 0; pass < 3; ++pass)
    OnePass(*s, ThermalAt(kPlateX, kPlateY));
  EXPECT_EQ(s->TotalFissions, INT32_MAX);
}

}  // namespace
}  // namespace ostrel
