/*
 * Checks how neutrons enter the store and how the dead are cleared out of it. Live neutrons fill
 * the slots from 1 up to NextFree - 1; a birth writes at NextFree and moves it on, and
 * CompactNeutrons closes the gaps. The births are compared with a replay of their random draws on
 * a separate generator, so both the values and the number of draws count: one draw more or less
 * would shift what later steps get from the shared generator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics/interactions.h"
#include "physics/neutron_store.h"
#include "tests/support/simulator.h"

namespace ostrel {
namespace {

using test_support::FastAt;
using test_support::PlaceNeutrons;
using test_support::RenderedState;
using test_support::StartedState;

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
  // The raw direction (0.3, -0.4) becomes (3, -4) but for rounding. The product and quotient are
  // taken in double and rounded to float once, because EXPECT_EQ allows no difference in the last
  // bit.
  EXPECT_EQ(n.VX, static_cast<float>(5 * double{0.3f} / length));
  EXPECT_EQ(n.VY, static_cast<float>(5 * double{-0.4f} / length));
  EXPECT_NEAR(Length(n), 5.0, 1e-5);
}

TEST(SpawnNeutron, ADirectionOfLengthZeroFliesRightInsteadOfBecomingNaN) {
  auto s = RenderedState();
  s->NextFree = 1;
  // Dividing by the length would be 0 / 0 here, so a direction of zero has to be caught before the
  // scaling; it becomes (5, 0).
  SpawnNeutron(*s, 100, 100, 0.0f, -0.0f);
  EXPECT_EQ(s->Neutrons[1].VX, 5.0f);
  EXPECT_EQ(s->Neutrons[1].VY, 0.0f);
  // And the smallest raw direction a draw can give still comes out at length 5.
  SpawnNeutron(*s, 100, 100, 0x1p-32f, 0.0f);
  // The square of 2^-32 is 2^-64, well within the range of float, so the length does not vanish
  // and this direction takes the ordinary path.
  EXPECT_EQ(s->Neutrons[2].VX, 5.0f);
}

TEST(SpawnNeutron, AFullStoreKeepsOverwritingTheOverflowSlot) {
  auto s = RenderedState();
  // The first spawn fills slot kStoreSlots - 1. The next two both land in slot kStoreSlots, which
  // the array must therefore have, and NextFree stays there: the third neutron replaces the
  // second, and no slot beyond is touched.
  s->NextFree = kStoreSlots - 1;
  SpawnNeutron(*s, 1, 1, 1, 0);
  EXPECT_EQ(s->NextFree, kStoreSlots);
  SpawnNeutron(*s, 2, 2, 1, 0);
  SpawnNeutron(*s, 3, 3, 1, 0);
  EXPECT_EQ(s->NextFree, kStoreSlots);
  EXPECT_EQ(s->Neutrons[kStoreSlots].X, 3.0f);
  EXPECT_EQ(s->Neutrons[kStoreSlots - 1].X, 1.0f);
}

// Every kind of birth, followed draw by draw from thousands of generator states spread over the
// whole 32-bit range: each must give the documented neutrons, bit for bit, and leave the generator
// where the documented draws leave it.
struct BirthKind {
  // Also ends the name of the generated test, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  // The documented draws on a copy of the generator: false when no birth happens from this state,
  // else the neutrons born, in slot order.
  bool (*replay)(RandomGenerator& g, std::vector<Neutron>& born);
  // It is 1 where the store starts empty, and 2 where the neutron that causes the birth holds slot
  // 1.
  std::int32_t first_slot;  // where the first newborn goes
  // The birth as the program makes it, from the given generator state.
  void (*make)(SharedState& s, std::uint32_t state);
};

constexpr float kPlateX = 242.5f, kPlateY = 200.5f;          // a fuel plate
constexpr float kConverterX = 228.5f, kConverterY = 290.5f;  // the converter

// The sum and product are made in double and rounded to float once, as the bitwise comparison
// needs. A draw of 0.75 with offset -0.5 and scale 0.08 gives 0.02.
float Draw(RandomGenerator& g, double offset = 0, double scale = 1) {
  return static_cast<float>((g.Next() + offset) * scale);
}

Neutron BornAtRandomPlace(RandomGenerator& g) {
  // Separate declarations fix the order of the draws as x, y, dx, dy; drawn inside the argument
  // list of Born, their order would be unspecified.
  const float x = Draw(g, 0, 524), y = Draw(g, 0, 524);
  const float dx = Draw(g, -0.5), dy = Draw(g, -0.5);
  return test_support::Born(x, y, dx, dy);
}

void InteractWithOne(SharedState& s, std::uint32_t state, Neutron n) {
  // The state is used again for thousands of trials, so the store and the fuel count are reset
  // each time. Seeding comes last, directly before the pass whose draws are compared.
  PlaceNeutrons(s, {n});
  s.FuelThermals = 0;
  s.Random.Seed(state);
  InteractionPass(s);
}

const BirthKind kBirthKinds[] = {
    {"Initial",
     [](RandomGenerator& g, std::vector<Neutron>& born) {
       born.push_back(BornAtRandomPlace(g));
       born.push_back(BornAtRandomPlace(g));
       return true;
     },
     1,
     [](SharedState& s, std::uint32_t state) {
       // NextFree is not reset here as it is for the source and the background:
       // SpawnInitialNeutrons has to begin at slot 1 by itself for each trial to end at NextFree
       // 3.
       s.Random.Seed(state);
       SpawnInitialNeutrons(s);
     }},
    {"Source",
     [](RandomGenerator& g, std::vector<Neutron>& born) {
       if (!(g.Next() < 0.1))
         return false;
       const float dx = Draw(g, -0.5), dy = Draw(g, -0.5);
       born.push_back(test_support::Born(228, 250, dx, dy));
       return true;
     },
     1,
     [](SharedState& s, std::uint32_t state) {
       s.SourceIn = true;
       s.NextFree = 1;
       s.Random.Seed(state);
       SourceBirth(s);
     }},
    {"Background",
     [](RandomGenerator& g, std::vector<Neutron>& born) {
       if (!(g.Next() < 0.01))
         return false;
       born.push_back(BornAtRandomPlace(g));
       return true;
     },
     1,
     [](SharedState& s, std::uint32_t state) {
       s.NextFree = 1;
       s.Random.Seed(state);
       BackgroundBirth(s);
     }},
    {"Fission",
     [](RandomGenerator& g, std::vector<Neutron>& born) {
       // One draw decides and each of the three children takes two, seven in all. The children
       // start where the parent is and fill slots 2 to 4, so NextFree ends at 5.
       if (!(g.Next() < 0.03))
         return false;
       for (int child = 0; child < 3; ++child) {
         const float dx = Draw(g, -0.5), dy = Draw(g, -0.5);
         born.push_back(test_support::Born(kPlateX, kPlateY, dx, dy));
       }
       return true;
     },
     2,
     [](SharedState& s, std::uint32_t state) {
       InteractWithOne(s, state, test_support::ThermalAt(kPlateX, kPlateY));
     }},
    {"Converter",
     [](RandomGenerator& g, std::vector<Neutron>& born) {
       if (!(g.Next() < 0.075))
         return false;
       // Unlike the other births, this one is aimed: draws of 0.25 and 0.75 give the raw direction
       // (-0.75, 0.02), almost straight to the left.
       const float dx = Draw(g, -1), dy = Draw(g, -0.5, 0.08);
       born.push_back(test_support::Born(kConverterX, kConverterY, dx, dy));
       return true;
     },
     2,
     [](SharedState& s, std::uint32_t state) {
       InteractWithOne(s, state, test_support::ThermalAt(kConverterX, kConverterY));
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BirthKind; without it a parameter would be printed as raw bytes.
void PrintTo(const BirthKind& kind, std::ostream* os) {
  *os << kind.name;
}

class Births : public ::testing::TestWithParam<BirthKind> {};

TEST_P(Births, FollowTheDocumentedDrawsFromStatesAllOverTheGenerator) {
  const BirthKind& kind = GetParam();
  auto s = RenderedState();
  constexpr std::uint32_t kStates = 4096;
  int wrong = 0;
  for (std::uint32_t k = 0; k < kStates; ++k) {
    // A state in each 2^20-wide stretch of the range, then the first one from it that gives birth.
    std::uint32_t state = k * (1u << 20) + k * 2654435761u % (1u << 20);
    std::vector<Neutron> born;
    RandomGenerator g;
    // Walks on from the starting state until the replay gives a birth, about 100 states on average
    // for the background's chance of 0.01. Past the highest state the unsigned count wraps to 0.
    // When the loop ends, g stands just after the last draw of the birth.
    for (;; ++state) {
      born.clear();
      g.Seed(state);
      if (kind.replay(g, born))
        break;
    }
    kind.make(*s, state);
    // Equal generator states show that the program took the same number of draws, even where the
    // neutrons agree.
    bool same = s->Random.State() == g.State() &&
                s->NextFree == kind.first_slot + static_cast<std::int32_t>(born.size());
    for (std::size_t i = 0; i < born.size(); ++i) {
      const Neutron& n = s->Neutrons[kind.first_slot + static_cast<std::int32_t>(i)];
      const Neutron& e = born[i];
      same = same && n.X == e.X && n.Y == e.Y && n.VX == e.VX && n.VY == e.VY && n.Fast && n.Alive;
    }
    // wrong counts each differing state, but only the first three are reported one by one.
    if (!same && ++wrong <= 3)
      ADD_FAILURE() << kind.name << " birth from generator state " << state << " differs";
  }
  EXPECT_EQ(wrong, 0) << "of " << kStates << " states";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, Births, ::testing::ValuesIn(kBirthKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// How many draws a birth step takes, by whether it happens.
int DrawsTaken(SharedState& s, void (*birth)(SharedState&)) {
  RandomGenerator before = s.Random;
  birth(s);
  int draws = 0;
  // Steps the old copy forward until it meets the generator as the birth left it. The limit of 100
  // ends the search if the two do not meet.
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
  // A full store stops the source before its chance is drawn, whereas BackgroundBirth draws first
  // and then looks for room.
  s->NextFree = kStoreSlots;
  EXPECT_EQ(DrawsTaken(*s, SourceBirth), 0);
  s->NextFree = 1;
  int births = 0, ticks = 0;
  while (births < 5) {
    ++ticks;
    // Drawing from a copy foretells the outcome without moving the generator that the birth is
    // about to use.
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
    // Three births at one in a hundred take about 300 ticks, so this bound only ends a loop in
    // which births fail to come.
    ASSERT_LT(tick, 100000);
  }
  // Full: the test draw is made, and nothing more, whatever it gives.
  s->NextFree = kStoreSlots;
  // At a chance of 0.01 about five of these 500 draws would call for a birth, so the full store is
  // tried on both outcomes.
  for (int tick = 0; tick < 500; ++tick)
    EXPECT_EQ(DrawsTaken(*s, BackgroundBirth), 1);
  EXPECT_EQ(s->NextFree, kStoreSlots);
}

TEST(CompactNeutrons, KeepsTheLiveOnesInOrderAtTheFront) {
  auto s = RenderedState();
  PlaceNeutrons(*s, {});
  for (int slot = 1; slot <= 9; ++slot) {
    PutNeutron(*s, slot, FastAt(static_cast<float>(slot) + 0.5f, static_cast<float>(10 * slot)));
    s->Neutrons[slot].Alive = slot == 2 || slot == 5 || slot == 9;
  }
  // Slots 1 to 9 are taken, so the first free one is 10. The survivors in 2, 5 and 9 move to 1, 2
  // and 3, which leaves NextFree at 4.
  s->NextFree = 10;
  CompactNeutrons(*s);
  EXPECT_EQ(s->NextFree, 4);
  EXPECT_EQ(s->Neutrons[1].X, 2.5f);
  EXPECT_EQ(s->Neutrons[2].X, 5.5f);
  EXPECT_EQ(s->Neutrons[3].X, 9.5f);
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_TRUE(s->Neutrons[slot].Alive);
    // Each cell moves along with its neutron.
    EXPECT_EQ(s->NeutronCells[slot].X, static_cast<int>(s->Neutrons[slot].X));
    EXPECT_EQ(s->NeutronCells[slot].Y, static_cast<int>(s->Neutrons[slot].Y));
  }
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
  // With the source out, the background is what can start an empty store again, about once in 100
  // ticks; 5000 bounds the wait.
  while (s->NextFree == 1 && ticks < 5000) {
    Timer1Timer(*s);
    ++ticks;
  }
  EXPECT_GT(ticks, 1);
  EXPECT_LE(s->NextFree, 2);
}

}  // namespace
}  // namespace ostrel
