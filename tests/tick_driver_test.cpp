// Time in the teacher's hand: a paused simulator runs no tick whatever the timer does, a single
// step runs exactly one, and a run paused and stepped is the same run as one that never paused.

#include <gtest/gtest.h>

#include "control/control_rod.h"
#include "control/neutron_source.h"
#include "control/safety_circuit.h"
#include "shell/tick_driver.h"
#include "tests/support/simulator.h"
#include "tools/golden_run.h"

namespace ostrel {
namespace {

TEST(TickDriver, PausedNoTimerEventTicksAndASingleStepRunsExactlyOne) {
  auto s = test_support::StartedState(4);
  TickDriver driver(*s);
  driver.TimerEvent();
  driver.TimerEvent();
  ASSERT_EQ(s->Form1.FramesShown, 2u);
  driver.Pause();
  const std::uint64_t random_state = s->Random.State();
  for (int event = 0; event < 100; ++event)
    driver.TimerEvent();
  EXPECT_EQ(s->Form1.FramesShown, 2u);
  EXPECT_EQ(s->Random.State(), random_state) << "a paused tick drew";
  EXPECT_EQ(driver.TicksRun(), 2);
  // The controls act while paused, as between any two ticks; the observer notes it.
  SCR_UPClick(*s);
  driver.AfterHandler();
  EXPECT_FALSE(s->Tripped);
  EXPECT_EQ(driver.Observer().Events().Newest().kind, lesson::EventKind::Armed);
  for (int step = 1; step <= 3; ++step) {
    driver.SingleStep();
    EXPECT_EQ(s->Form1.FramesShown, 2u + step);
    EXPECT_EQ(driver.TicksRun(), 2 + step);
  }
  driver.Resume();
  driver.SingleStep();  // running: the timer's ticks go on, a step adds none
  EXPECT_EQ(driver.TicksRun(), 5);
  driver.TimerEvent();
  EXPECT_EQ(driver.TicksRun(), 6);
  driver.TogglePause();
  EXPECT_TRUE(driver.Paused());
  driver.TogglePause();
  EXPECT_FALSE(driver.Paused());
}

// Every golden scenario driven by the timer, paused now and then: the operator acts while paused,
// the tick comes as a single step among timer events that run nothing, then time resumes. Its
// digests are those of the same ticks without a pause, at the ticks the plain run digested
// (its moments found by what happened included).
TEST(TickDriver, APausedAndSteppedScenarioHasTheDigestsOfTheSameTicksUnpaused) {
  for (const golden::Scenario& scenario : golden::Scenarios()) {
    SCOPED_TRACE(scenario.name);
    const std::vector<golden::Digest> plain = golden::Run(scenario);
    auto s = std::make_unique<SharedState>();
    s->Clocks.RandomSeed = [seed = scenario.seed] { return seed; };
    s->Clocks.PerformanceCounter = [counter = std::int64_t{0}]() mutable {
      return counter += 1000;
    };
    StartUp(*s);
    TickDriver driver(*s);
    std::vector<golden::Digest> digests;
    auto next_digest = plain.begin();
    for (int tick = 1; next_digest != plain.end() && next_digest->tick > 0; ++tick) {
      const bool paused_here = tick % 7 == 3;
      if (paused_here) {
        driver.Pause();
        driver.TimerEvent();
      }
      scenario.act(*s, tick);
      driver.AfterHandler();
      if (paused_here) {
        driver.TimerEvent();
        driver.SingleStep();
        driver.TimerEvent();
        driver.Resume();
      } else {
        driver.TimerEvent();
      }
      ASSERT_EQ(driver.TicksRun(), tick);
      for (; next_digest != plain.end() && next_digest->tick == tick; ++next_digest)
        digests.push_back({scenario.name, next_digest->moment, tick, golden::PhysicsDigestOf(*s),
                           golden::ControlsDigestOf(*s), golden::FiguresOf(*s)});
    }
    ASSERT_EQ(digests.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
      EXPECT_EQ(digests[i].physics, plain[i].physics) << "tick " << plain[i].tick;
      EXPECT_EQ(digests[i].controls, plain[i].controls) << "tick " << plain[i].tick;
    }
  }
}

}  // namespace
}  // namespace ostrel
