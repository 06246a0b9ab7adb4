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
constexpr double kSpentFuelAbsorbs = 0.005;   // its chance of absorption in spent fuel
constexpr double kCollimatedSpeed = 4 * 0.5;  // a collimated neutron's VX: u times this
constexpr double kCollimatedSpread = 0.32;    // and its VY: (u - 0.5) times this
constexpr double kConvertedSpread = 0.08;     // a converter child's dy: (u - 0.5) times this

// Where the shipped map has each material.
constexpr float kLightWaterX = 60.5f, kLightWaterY = 100.5f;
constexpr float kHeavyWaterX = 150.5f, kHeavyWaterY = 150.5f;
constexpr float kRodX = 254.5f, kRodY = 250.5f;
constexpr float kAbsorberX = 60.5f, kAbsorberY = 260.5f;  // the absorber's liner
constexpr float kSafetyRodX = 330.5f, kSafetyRodY = 50.5f;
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

// The state after a draw of the generator that gave `state`'s draw, `back` draws before it.
std::uint32_t StateDrawsBefore(std::uint32_t state, int back) {
  for (int i = 0; i < back; ++i)
    state = StateBefore(state);
  return state;
}

// The smallest generator state whose draw u = state / 2^32 is not below p: the states below it
// pass the test u < p, it and those above fail it.
std::uint32_t EdgeOf(double p) {
  return static_cast<std::uint32_t>(std::ceil(p * 4294967296.0));
}

// Every chance of the interactions, with the draw that meets it set just below and right at its
// published figure (the draws before it set to reach that test): the outcome flips exactly there,
// so that a chance off by the least amount fails its case.
TEST_F(InteractionTest, EveryTestAgreesWithUBelowPRightAtItsEdge) {
  // The burn-up's published figures: pf = (50 - b) 0.03 / 50, pa = b 0.005 / 50.
  const auto fission_at = [](int b) { return (50 - b) * kFreshFuelFissions / 50; };
  const auto absorption_at = [](int b) { return b * kSpentFuelAbsorbs / 50; };
  using Outcome = bool (*)(const SharedState&);
  const Outcome thermalised = [](const SharedState& s) { return !s.Neutrons[1].Fast; };
  const Outcome died = [](const SharedState& s) { return !s.Neutrons[1].Alive; };
  const Outcome gave_birth = [](const SharedState& s) { return s.NextFree == 3; };
  const Outcome fissioned = [](const SharedState& s) {
    return s.TotalFissions == 1 && s.NextFree == 5 && !s.Neutrons[1].Alive;
  };
  struct Case {
    const char* chance;
    Neutron n;
    double p;  // the published chance of the test
    // The neutron's earlier draw, where the test is its second: the least value that fails the
    // first test, and so lets the second be made.
    double first_at_least;
    Outcome happened;  // the test's outcome, when it passes
    int burn = 0;      // of the fuel cell, for the fuel's chances
  };
  constexpr double kNoEarlierDraw = -1;
  const Case cases[] = {
      {"light water thermalises a fast neutron", FastAt(kLightWaterX, kLightWaterY),
       kLightWaterThermalises, kNoEarlierDraw, thermalised},
      {"light water absorbs a fast neutron it does not thermalise",
       FastAt(kLightWaterX, kLightWaterY), kLightWaterAbsorbsFast, kLightWaterThermalises, died},
      {"light water absorbs a thermal neutron it does not keep",
       ThermalAt(kLightWaterX, kLightWaterY), kLightWaterAbsorbsFast, kLightWaterThermalises, died},
      {"heavy water thermalises a fast neutron", FastAt(kHeavyWaterX, kHeavyWaterY),
       kHeavyWaterThermalises, kNoEarlierDraw, thermalised},
      {"heavy water absorbs a fast neutron it does not thermalise",
       FastAt(kHeavyWaterX, kHeavyWaterY), kHeavyWaterAbsorbsFast, kHeavyWaterThermalises, died},
      {"heavy water absorbs a thermal neutron it does not keep",
       ThermalAt(kHeavyWaterX, kHeavyWaterY), kHeavyWaterAbsorbsFast, kHeavyWaterThermalises, died},
      {"a control rod takes a fast neutron", FastAt(kRodX, kRodY), kAbsorberTakesFast,
       kNoEarlierDraw, died},
      {"the absorber takes a fast neutron", FastAt(kAbsorberX, kAbsorberY), kAbsorberTakesFast,
       kNoEarlierDraw, died},
      {"a safety rod takes a fast neutron", FastAt(kSafetyRodX, kSafetyRodY), kAbsorberTakesFast,
       kNoEarlierDraw, died},
      {"the converter makes a fast neutron", ThermalAt(kConverterX, kConverterY),
       kConverterMakesFast, kNoEarlierDraw, gave_birth},
      {"fresh fuel fissions", ThermalAt(kPlateX, kPlateY), fission_at(0), kNoEarlierDraw,
       fissioned},
      {"half-burnt fuel fissions", ThermalAt(kPlateX, kPlateY), fission_at(25), kNoEarlierDraw,
       fissioned, 25},
      {"half-burnt fuel absorbs a neutron that does not fission", ThermalAt(kPlateX, kPlateY),
       absorption_at(25), fission_at(25), died, 25},
      {"spent fuel absorbs", ThermalAt(kPlateX, kPlateY), absorption_at(50), fission_at(50), died,
       50},
  };
  ASSERT_EQ(s_->CoreMap[int(kRodX)][int(kRodY)], ControlRod);
  ASSERT_EQ(s_->CoreMap[int(kAbsorberX)][int(kAbsorberY)], Absorber);
  ASSERT_EQ(s_->CoreMap[int(kSafetyRodX)][int(kSafetyRodY)], SafetyRod);
  const int plate_x = static_cast<int>(kPlateX), plate_y = static_cast<int>(kPlateY);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chance);
    const std::uint32_t edge = EdgeOf(c.p);
    const int earlier = c.first_at_least == kNoEarlierDraw ? 0 : 1;
    // The draw nearest the edge on each side (from `from`, by `step`) whose earlier draw reaches
    // the test.
    const auto nearest = [&](std::uint32_t from, int step) {
      std::uint32_t drawn = from;
      while (earlier == 1 && RandomGenerator::Uniform(StateBefore(drawn)) < c.first_at_least)
        drawn += step;
      return drawn;
    };
    for (const std::uint32_t drawn : {nearest(edge - 1, -1), nearest(edge, 1)}) {
      const bool below = drawn < edge;
      // Within a millionth of the figure: far nearer than a 1 % change of it.
      ASSERT_LT(std::abs(RandomGenerator::Uniform(drawn) - c.p), 1e-6 * c.p + 1e-9);
      PlaceNeutrons(*s_, {c.n});
      s_->BurnMap[plate_x][plate_y] = static_cast<std::uint8_t>(c.burn);
      s_->TotalFissions = 0;
      s_->Random.Seed(StateDrawsBefore(drawn, earlier + 1));
      InteractionPass(*s_);
      EXPECT_EQ(c.happened(*s_), below)
          << "u = " << RandomGenerator::Uniform(drawn) << (below ? " just below " : " at ") << c.p;
    }
  }
  s_->BurnMap[plate_x][plate_y] = 0;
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
