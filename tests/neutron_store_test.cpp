#include <gtest/gtest.h>

#include <cmath>

#include "physics/neutron_store.h"
#include "test_support.h"

namespace ostrel {
namespace {

using testing::FastAt;
using testing::PlaceNeutrons;
using testing::RenderedState;
using testing::StartedState;

double Length(const Neutron& n) {
  return std::hypot(double{n.VX}, double{n.VY});
}

TEST(SpawnNeutron, ScalesTheRawDirectionToFivePixelsAndTakesNextFree) {
  auto s = RenderedState();
  s->NextFree = 7;
  SpawnNeutron(*s, 10.25f, 20.5f, 0.3f, -0.4f);
  const Neutron& n = s->Neutrons[7];
  EXPECT_EQ(s->NextFree, 8);
  EXPECT_EQ(n.X, 10.25f);
  EXPECT_EQ(n.Y, 20.5f);
  EXPECT_TRUE(n.Fast && n.Alive);
  // L = 0.5 in single precision from the stored components; each component 5 * v / L.
  const float length = static_cast<float>(std::sqrt(double{0.3f} * 0.3f + double{-0.4f} * -0.4f));
  EXPECT_EQ(n.VX, static_cast<float>(5 * double{0.3f} / length));
  EXPECT_EQ(n.VY, static_cast<float>(5 * double{-0.4f} / length));
  EXPECT_NEAR(Length(n), 5.0, 1e-5);
}

TEST(SpawnNeutron, ADirectionOfLengthZeroFliesRightInsteadOfBecomingNaN) {
  auto s = RenderedState();
  s->NextFree = 1;
  SpawnNeutron(*s, 100, 100, 0.0f, -0.0f);
  EXPECT_EQ(s->Neutrons[1].VX, 5.0f);
  EXPECT_EQ(s->Neutrons[1].VY, 0.0f);
  // And the smallest raw direction a draw can give still comes out at length 5.
  SpawnNeutron(*s, 100, 100, 0x1p-32f, 0.0f);
  EXPECT_EQ(s->Neutrons[2].VX, 5.0f);
}

TEST(SpawnNeutron, AFullStoreKeepsOverwritingTheOverflowSlot) {
  auto s = RenderedState();
  s->NextFree = kStoreSlots - 1;
  SpawnNeutron(*s, 1, 1, 1, 0);
  EXPECT_EQ(s->NextFree, kStoreSlots);
  SpawnNeutron(*s, 2, 2, 1, 0);
  SpawnNeutron(*s, 3, 3, 1, 0);
  EXPECT_EQ(s->NextFree, kStoreSlots);
  EXPECT_EQ(s->Neutrons[kStoreSlots].X, 3.0f);
  EXPECT_EQ(s->Neutrons[kStoreSlots - 1].X, 1.0f);
}

TEST(InitialNeutrons, TakeFourDrawsEachInTheOrderXYDxDy) {
  auto s = StartedState(12345);
  RandomGenerator g;
  g.Seed(12345);
  for (int slot = 1; slot <= 2; ++slot) {
    const auto x = static_cast<float>(g.Next() * 524);
    const auto y = static_cast<float>(g.Next() * 524);
    const auto dx = static_cast<float>(g.Next() - 0.5);
    const auto dy = static_cast<float>(g.Next() - 0.5);
    const float length = static_cast<float>(std::sqrt(double{dx} * dx + double{dy} * dy));
    const Neutron& n = s->Neutrons[slot];
    EXPECT_EQ(n.X, x);
    EXPECT_EQ(n.Y, y);
    EXPECT_EQ(n.VX, static_cast<float>(5 * double{dx} / length));
    EXPECT_EQ(n.VY, static_cast<float>(5 * double{dy} / length));
  }
  EXPECT_EQ(s->Random.State(), g.State());
  EXPECT_EQ(s->NextFree, 3);
}

// How many draws a birth step takes, by whether it happens.
int DrawsTaken(SharedState& s, void (*birth)(SharedState&)) {
  RandomGenerator before = s.Random;
  birth(s);
  int draws = 0;
  while (before.State() != s.Random.State() && draws < 100) {
    before.Next();
    ++draws;
  }
  return draws;
}

TEST(SourceBirth, DrawsThreeWhenItHappensOneWhenNotAndNoneWhileOutOrFull) {
  auto s = RenderedState();
  s->SourceIn = false;
  EXPECT_EQ(DrawsTaken(*s, SourceBirth), 0);
  s->SourceIn = true;
  s->NextFree = kStoreSlots;
  EXPECT_EQ(DrawsTaken(*s, SourceBirth), 0);
  s->NextFree = 1;
  int births = 0, ticks = 0;
  while (births < 5) {
    ++ticks;
    RandomGenerator peek = s->Random;
    const bool happens = peek.Next() < 0.1;
    const std::int32_t before = s->NextFree;
    EXPECT_EQ(DrawsTaken(*s, SourceBirth), happens ? 3 : 1);
    EXPECT_EQ(s->NextFree, before + (happens ? 1 : 0));
    if (happens) {
      const Neutron& n = s->Neutrons[before];
      EXPECT_EQ(n.X, 228.0f);
      EXPECT_EQ(n.Y, 250.0f);
      EXPECT_NEAR(Length(n), 5.0, 1e-5);
      ++births;
    }
  }
  EXPECT_GT(ticks, 10);  // about one tick in ten
}

TEST(BackgroundBirth, DrawsFiveWhenItHappensAndOneOtherwiseEvenWhenFull) {
  auto s = RenderedState();
  int births = 0;
  for (int tick = 0; births < 3; ++tick) {
    RandomGenerator peek = s->Random;
    const bool happens = peek.Next() < 0.01;
    s->NextFree = 1;
    EXPECT_EQ(DrawsTaken(*s, BackgroundBirth), happens ? 5 : 1);
    if (happens) {
      ++births;
      EXPECT_EQ(s->NextFree, 2);
      EXPECT_GE(s->Neutrons[1].X, 0.0f);
      EXPECT_LE(s->Neutrons[1].X, 524.0f);
    }
    ASSERT_LT(tick, 100000);
  }
  // Full: the test draw is made, and nothing more, whatever it gives.
  s->NextFree = kStoreSlots;
  for (int tick = 0; tick < 500; ++tick)
    EXPECT_EQ(DrawsTaken(*s, BackgroundBirth), 1);
  EXPECT_EQ(s->NextFree, kStoreSlots);
}

TEST(CompactNeutrons, KeepsTheLiveOnesInOrderAtTheFront) {
  auto s = RenderedState();
  PlaceNeutrons(*s, {});
  for (int slot = 1; slot <= 9; ++slot) {
    s->Neutrons[slot] = FastAt(static_cast<float>(slot), 0);
    s->Neutrons[slot].Alive = slot == 2 || slot == 5 || slot == 9;
  }
  s->NextFree = 10;
  CompactNeutrons(*s);
  EXPECT_EQ(s->NextFree, 4);
  EXPECT_EQ(s->Neutrons[1].X, 2.0f);
  EXPECT_EQ(s->Neutrons[2].X, 5.0f);
  EXPECT_EQ(s->Neutrons[3].X, 9.0f);
  for (int slot = 1; slot <= 3; ++slot)
    EXPECT_TRUE(s->Neutrons[slot].Alive);
}

TEST(CompactNeutrons, AStoreWhereAllDiedIsEmptyAndLaterPassesRunOverNothing) {
  auto s = RenderedState();
  PlaceNeutrons(*s, {FastAt(1, 1), FastAt(2, 2)});
  s->Neutrons[1].Alive = s->Neutrons[2].Alive = false;
  CompactNeutrons(*s);
  EXPECT_EQ(s->NextFree, 1);
  s->SourceIn = false;
  // Ticks with an empty store until the background brings a neutron.
  std::int32_t ticks = 0;
  while (s->NextFree == 1 && ticks < 5000) {
    Timer1Timer(*s);
    ++ticks;
  }
  EXPECT_GT(ticks, 1);
  EXPECT_LE(s->NextFree, 2);
}

}  // namespace
}  // namespace ostrel
