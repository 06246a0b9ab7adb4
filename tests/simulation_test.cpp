// Whole runs: thousands of ticks, the operator's actions among them, checked after every step.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "control/control_rod.h"
#include "control/neutron_source.h"
#include "control/safety_circuit.h"
#include "instruments/detector_power.h"
#include "instruments/distributions.h"
#include "lang/language.h"
#include "physics/marked_map.h"
#include "tests/support/simulator.h"
#include "tests/support/table_controls.h"

namespace ostrel {
namespace {

using test_support::CellInCollimationWindow;
using test_support::RenderedState;

std::vector<std::pair<int, int>> CellsOf(const SharedState& s, MaterialCode code) {
  std::vector<std::pair<int, int>> cells;
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      if (s.CoreMap[x][y] == code)
        cells.emplace_back(x, y);
    }
  }
  return cells;
}

// Whether the materials kept beside the records stand as read at the map's last write; when they
// do, each must be the map's material at its neutron's cell, marked where the cell lies in the
// collimation window.
bool MaterialsStandCurrent(const SharedState& s) {
  return s.NeutronMaterialsAt == s.CoreMap.Writes();
}

void ExpectStoreSound(const SharedState& s) {
  ASSERT_GE(s.NextFree, 1);
  ASSERT_LE(s.NextFree, kStoreSlots);
  for (std::int32_t slot = 1; slot < s.NextFree; ++slot) {
    const Neutron& n = s.Neutrons[slot];
    ASSERT_TRUE(n.Alive) << slot;
    ASSERT_TRUE(n.X > -1.0f && n.X < 524.0f && n.Y > -1.0f && n.Y < 524.0f)
        << "slot " << slot << " at " << n.X << "," << n.Y;
    // The cell kept beside the record is the one its position gives, whatever moved it there.
    ASSERT_EQ(s.NeutronCells[slot].X, static_cast<int>(n.X)) << "slot " << slot;
    ASSERT_EQ(s.NeutronCells[slot].Y, static_cast<int>(n.Y)) << "slot " << slot;
    if (MaterialsStandCurrent(s)) {
      const Cell c = s.NeutronCells[slot];
      ASSERT_EQ(MaterialOf(s.NeutronMaterials[slot]), s.CoreMap[c.X][c.Y]) << "slot " << slot;
      ASSERT_EQ(InCollimationWindow(s.NeutronMaterials[slot]), CellInCollimationWindow(c.X, c.Y))
          << "slot " << slot;
    }
  }
}

TEST(Soak, TwentyThousandTicksWithTheStoreDrivenFullAndBack) {
  auto s = RenderedState(4242);
  const auto fuel = CellsOf(*s, Fuel);
  s->Form1.Burnout.Checked = true;  // burn-up on, so the shading and BurnMap are exercised
  SCR_UPClick(*s);
  for (int i = 0; i < 20; ++i)
    SpinButton1UpClick(*s);
  SinClick(*s);
  int full_ticks = 0, fills = 0, fills_drained = 0, materials_checked = 0;
  std::int32_t fewest_since_fill = 0;
  for (int tick = 0; tick < 20000; ++tick) {
    if (tick == 3000 || tick == 12000) {
      test_support::FillStore(*s, tick);
      ++fills;
      fewest_since_fill = kStoreSlots;
    }
    if (tick % 2500 == 100) {
      // Re-arm and pull the rod out again after whatever trip came.
      Button4Click(*s);
      Button4Click(*s);
      Button4Click(*s);
      SCR_UPClick(*s);
      for (int i = 0; i < 20; ++i)
        SpinButton1UpClick(*s);
    }
    const bool was_full = s->NextFree == kStoreSlots;
    Timer1Timer(*s);
    full_ticks += was_full;
    if (fewest_since_fill > 1000 && s->NextFree - 1 <= 1000)
      ++fills_drained;
    fewest_since_fill = std::min(fewest_since_fill, s->NextFree - 1);
    ExpectStoreSound(*s);
    materials_checked += MaterialsStandCurrent(*s);
    for (auto [x, y] : fuel)
      ASSERT_LE(s->BurnMap[x][y], 50);
    if (::testing::Test::HasFatalFailure())
      return;
  }
  EXPECT_GE(full_ticks, 2);
  EXPECT_EQ(fills_drained, fills);      // each full store came back down
  EXPECT_GT(materials_checked, 19000);  // only a trip's tick ends with the map written
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      if (s->CoreMap[x][y] != Fuel) {
        ASSERT_EQ(s->BurnMap[x][y], 0);
      }
    }
  }
  EXPECT_GT(s->TotalFissions, 1000);
}

TEST(Soak, AFullStoreLosesEveryChildToTheOverflowSlot) {
  auto s = RenderedState(8);
  test_support::FillStore(*s, 1);
  s->SourceIn = true;
  for (int tick = 0; tick < 3; ++tick) {
    const std::int32_t fissions = s->TotalFissions;
    Timer1Timer(*s);
    ExpectStoreSound(*s);
    if (tick == 0) {
      EXPECT_GT(s->TotalFissions, fissions);  // fissions happened, children lost
    }
  }
}

// The invariants that hold whatever the operator does.
class OperatorCheck {
 public:
  explicit OperatorCheck(const SharedState& s) : channel_(CellsOf(s, SafetyRod)) {}

  void Cheap(const SharedState& s) const {
    ASSERT_GE(s.RodPos, s.RodMinY);
    ASSERT_LE(s.RodPos, s.RodMaxY);
    int rod_in = 0;
    for (auto [x, y] : channel_) {
      const std::uint8_t c = s.CoreMap[x][y];
      ASSERT_TRUE(c == SafetyRod || c == Air);
      rod_in += c == SafetyRod;
    }
    ASSERT_TRUE(rod_in == 0 || rod_in == static_cast<int>(channel_.size()));
    ASSERT_EQ(rod_in > 0, s.Tripped);
    int source = 0;
    for (int x = 225; x <= 232; ++x) {
      for (int y = 247; y <= 254; ++y) {
        ASSERT_TRUE(s.CoreMap[x][y] == Source || s.CoreMap[x][y] == HeavyWater);
        source += s.CoreMap[x][y] == Source;
      }
    }
    ASSERT_EQ(source, s.SourceIn ? 64 : 0);
    ASSERT_GE(s.NextFree, 1);
    ASSERT_LE(s.NextFree, kStoreSlots);
  }

  // Every pixel of the map shows its cell, but for the drive shaft drawn over air.
  void Picture(const SharedState& s) const {
    const int shaft = (s.RodMinX + s.RodMaxX) / 2;
    for (int x = 0; x < kImageSize; ++x) {
      for (int y = 0; y < kImageSize; ++y) {
        const TColor cell = s.LegendColors[s.CoreMap[x][y] + 1];
        const TColor pixel = s.MapBitmap.Pixel(x, y);
        if (pixel == cell)
          continue;
        ASSERT_TRUE(x == shaft && s.CoreMap[x][y] == Air && pixel == s.LegendColors[Steel + 1])
            << x << "," << y;
      }
    }
  }

 private:
  std::vector<std::pair<int, int>> channel_;
};

// The operator presses what the main window's table offers, as a user would (nothing hidden or
// disabled); the spin button's upper half comes up three times as often as any other press, so
// that the rod comes out now and then.
std::vector<test_support::Press> OperatorsPresses() {
  std::vector<test_support::Press> presses;
  for (const test_support::Press& press : test_support::PressesOfTheMainWindow()) {
    const bool rod_out = press.row->kind() == controls::Kind::SpinButton && !press.lower_half;
    presses.insert(presses.end(), rod_out ? 3 : 1, press);
  }
  return presses;
}

TEST(Operator, RandomActionsAmongTicksKeepEveryInvariant) {
  const std::vector<test_support::Press> presses = OperatorsPresses();
  std::set<std::string> pressed;
  for (std::uint32_t seed : {1u, 2u, 3u, 77u}) {
    auto s = RenderedState(seed);
    const OperatorCheck check(*s);
    RandomGenerator choose;
    choose.Seed(seed * 7919u);
    for (int step = 0; step < 4000; ++step) {
      if (choose.Next() < 0.6) {
        Timer1Timer(*s);
      } else {
        const test_support::Press& press =
            presses[static_cast<std::size_t>(choose.Next() * presses.size())];
        if (test_support::PressAsAUser(*s, press))
          pressed.insert(std::string(press.row->name) + (press.lower_half ? " lower" : ""));
      }
      check.Cheap(*s);
      if (step % 200 == 0)
        check.Picture(*s);
      if (::testing::Test::HasFatalFailure()) {
        ADD_FAILURE() << "seed " << seed << ", step " << step;
        return;
      }
    }
    check.Picture(*s);
  }
  // Every press the window offers at start-up came.
  const auto started = test_support::StartedState();
  for (const test_support::Press& press : test_support::PressesOfTheMainWindow()) {
    if (test_support::Shown(*press.row, started->Form1))
      EXPECT_TRUE(pressed.count(std::string(press.row->name) + (press.lower_half ? " lower" : "")))
          << press.row->name << (press.lower_half ? "'s lower half" : "") << " never pressed";
  }
}

TEST(Operator, WithdrawnRodAndSourceStartAChainReactionThatTheHighDensityTripStops) {
  auto s = RenderedState(1);
  SCR_UPClick(*s);
  for (int i = 0; i < 35; ++i)
    SpinButton1UpClick(*s);
  ASSERT_EQ(s->Form1.CRPos.Caption, "100.0 %");
  SinClick(*s);
  int tick = 0, most = 0;
  while (!s->Tripped && tick < 20000) {
    Timer1Timer(*s);
    most = std::max(most, s->NextFree - 1);
    ++tick;
  }
  ASSERT_TRUE(s->Tripped);
  EXPECT_GT(most, 80);
  EXPECT_EQ(s->Form1.Memo1.Text, s->MsgHighDensity);
  EXPECT_EQ(s->RodPos, s->RodMaxY);
  EXPECT_EQ(s->Form1.CRPos.Caption, "  0.0 %");
  EXPECT_EQ(test_support::CountCodes(*s)[SafetyRod], 2112);
  // Both rods in and the source out: the neutrons die away.
  SoutClick(*s);
  for (int t = 0; t < 3000; ++t)
    Timer1Timer(*s);
  EXPECT_LT(s->NextFree - 1, 10);
}

}  // namespace
}  // namespace ostrel
