// The simulator's check of its own state: each way the state can break is named, a sound state
// after any session passes, and the test build's tick stops at a broken state while the builds
// that ship run on.

#include <gtest/gtest.h>

#include "control/control_rod.h"
#include "control/neutron_source.h"
#include "control/safety_circuit.h"
#include "instruments/detector_power.h"
#include "shell/self_check.h"
#include "shell/tick.h"
#include "state/materials.h"
#include "tests/support/simulator.h"

namespace ostrel {
namespace {

// Armed, the rod a few steps out, some ticks run: a state in which every check has something to
// look at.
std::unique_ptr<SharedState> RunningState() {
  auto s = test_support::RenderedState(5);
  SCR_UPClick(*s);
  for (int i = 0; i < 4; ++i)
    SpinButton1UpClick(*s);
  for (int tick = 0; tick < 20; ++tick)
    Timer1Timer(*s);
  return s;
}

struct Breakage {
  const char* what;
  void (*breaks)(SharedState&);
  const char* named;  // a part of the name BrokenInvariant gives it
};

const Breakage kBreakages[] = {
    {"NextFree 0", [](SharedState& s) { s.NextFree = 0; }, "the store"},
    {"NextFree past the store", [](SharedState& s) { s.NextFree = kStoreSlots + 1; }, "the store"},
    {"a dead neutron below NextFree",
     [](SharedState& s) { s.Neutrons.Alive[s.NextFree - 1] = false; }, "the store"},
    {"RodPos below its lowest place", [](SharedState& s) { s.RodPos = s.RodMaxY + 1; },
     "control rod"},
    {"a gap in the rod", [](SharedState& s) { s.CoreMap.Set(s.RodMinX, s.RodPos - 10, Air); },
     "control rod"},
    {"rod above its upper end", [](SharedState& s) { s.CoreMap.Set(s.RodMaxX, 10, ControlRod); },
     "control rod"},
    {"safety rod in one row while armed",
     [](SharedState& s) { s.CoreMap.Set(s.SafetyTopX, s.SafetyTopY, SafetyRod); }, "safety rod"},
    {"tripped with the channel empty", [](SharedState& s) { s.Tripped = true; }, "safety rod"},
    {"burn-up past 50",
     [](SharedState& s) {
       s.Form1.Burnout.Checked = true;
       for (int x = 0; x < kGridSize; ++x) {
         for (int y = 0; y < kGridSize; ++y) {
           if (s.CoreMap[x][y] == Fuel) {
             s.BurnMap[x][y] = 51;
             return;
           }
         }
       }
     },
     "burn-up"},
    {"burn-up off the fuel",
     [](SharedState& s) {
       s.Form1.Burnout.Checked = true;
       s.BurnMap[0][0] = 1;
     },
     "burn-up"},
    {"the detector's range not the measuring range's",
     [](SharedState& s) { s.Form1.Gauge1.SetMaxValue(1000); }, "gauge"},
};

TEST(SelfCheck, NamesEveryWayTheStateBreaks) {
  const auto sound = RunningState();
  ASSERT_EQ(BrokenInvariant(*sound), std::nullopt);
  for (const Breakage& b : kBreakages) {
    auto s = std::make_unique<SharedState>(*sound);
    b.breaks(*s);
    const auto broken = BrokenInvariant(*s);
    ASSERT_TRUE(broken.has_value()) << b.what;
    EXPECT_NE(broken->find(b.named), std::string_view::npos) << b.what << ": " << *broken;
  }
}

// The sessions that stand where the rules meet their edges hold it: tripped and re-armed, the
// rod right out and back in, burn-up on, every range.
TEST(SelfCheck, HoldsThroughoutASessionAtTheEdges) {
  auto s = test_support::RenderedState(9);
  s->Form1.Burnout.Checked = true;
  for (int tick = 0; tick < 400; ++tick) {
    if (tick == 1) {
      SCR_UPClick(*s);
      for (int i = 0; i < 40; ++i)
        SpinButton1UpClick(*s);
      SinClick(*s);
    }
    if (tick == 200)
      ScramClick(*s);
    if (tick > 200 && tick < 205)
      Button3Click(*s);
    if (tick == 300) {
      for (int i = 0; i < 3; ++i)
        Button4Click(*s);
      SCR_UPClick(*s);
    }
    Timer1Timer(*s);
    const auto broken = BrokenInvariant(*s);
    ASSERT_EQ(broken, std::nullopt) << "after tick " << tick << ": " << *broken;
  }
}

// The test build's tick stops at the broken state with its name; a shipped build's runs on.
TEST(SelfCheckDeathTest, TheTestBuildsTickStopsAtABrokenState) {
  auto s = RunningState();
  s->CoreMap.Set(s->RodMaxX, 10, ControlRod);
  if (TickChecksItself()) {
    EXPECT_DEATH(Timer1Timer(*s), "no longer holds after the tick: the control rod's cells");
  } else {
    Timer1Timer(*s);
    EXPECT_TRUE(BrokenInvariant(*s).has_value());
  }
}

}  // namespace
}  // namespace ostrel
