// The lesson's observer and the reactor period: what it keeps of a run, what it reads the run's
// state as, and that it leaves the run exactly as it would have gone without it.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "control/control_rod.h"
#include "control/neutron_source.h"
#include "control/safety_circuit.h"
#include "instruments/detector_power.h"
#include "instruments/distributions.h"
#include "lang/language.h"
#include "lang/lesson_texts.h"
#include "lesson/operating_log.h"
#include "lesson/period.h"
#include "lesson/sound.h"
#include "lesson/state_line.h"
#include "tests/support/simulator.h"
#include "tools/golden_run.h"

// Every allocation of this program, counted, so that a test can hold a tick's observation to none.
#if defined(__GNUC__) && !defined(__clang__)
// g++ sees the free below meet a pointer from operator new: both are this file's own pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
long allocations = 0;
}
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size))
    return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace ostrel {
namespace {

using lesson::EventKind;
using lesson::Observer;
using lesson::PeriodOf;
using lesson::ReactorState;
using lesson::TripCause;

constexpr double kSecondsPerTick = 0.02;  // the timer's 20 ms
constexpr int kFiveMinutesOfTicks = 5 * 60 * 50;

// A run with the lesson watching, and the counts as the test itself reads them after each tick.
struct WatchedRun {
  explicit WatchedRun(std::uint32_t seed) : s(test_support::StartedState(seed)) {
    observer = std::make_unique<Observer>();
  }
  void Tick() {
    Timer1Timer(*s);
    observer->AfterTick(*s);
    counts.push_back(s->NextFree - 1);
  }
  template <class Handler>
  void Click(Handler handler) {
    handler(*s);
    observer->AfterHandler(*s);
  }
  // The range raised as a careful operator does, before the count reaches the top of it.
  void KeepTheCountInRange() {
    if (!s->Tripped && s->Form1.Gauge1.Percent() > 80 && s->RangeExponent < 5)
      Click(Button3Click);
  }
  std::int64_t Ticks() const { return static_cast<std::int64_t>(counts.size()); }
  // Past the first tick, armed, the source in and the rod out by `rod_steps` steps.
  void ArmWithTheRodOut(int rod_steps) {
    Tick();
    Click(SCR_UPClick);
    Click(SinClick);
    for (int step = 0; step < rod_steps; ++step)
      Click(SpinButton1UpClick);
  }

  std::unique_ptr<SharedState> s;
  std::unique_ptr<Observer> observer;
  std::vector<std::int32_t> counts;  // after tick i + 1
};

// The test's own least-squares slope of ln(count) against seconds, tick by tick over the last
// `ticks` ticks.
double OwnGrowth(const std::vector<std::int32_t>& counts, int ticks) {
  double st = 0, sy = 0, stt = 0, sty = 0;
  const std::size_t first = counts.size() - ticks;
  for (std::size_t i = first; i < counts.size(); ++i) {
    const double t = static_cast<double>(i) * kSecondsPerTick;
    const double y = std::log(static_cast<double>(counts[i]));
    st += t;
    sy += y;
    stt += t * t;
    sty += t * y;
  }
  return (ticks * sty - st * sy) / (ticks * stt - st * st);
}

std::vector<lesson::Event> EventsOf(const Observer& o) {
  std::vector<lesson::Event> events;
  for (std::int64_t n = o.Events().Oldest(); n < o.Events().Pushed(); ++n)
    events.push_back(o.Events().At(n));
  return events;
}

TEST(LessonObserver, KeepsEachTicksReadingsForFiveMinutesAtLeast) {
  WatchedRun run(3);
  run.Tick();
  run.Click(SCR_UPClick);
  run.Click(SinClick);
  std::vector<float> powers;
  std::vector<std::int32_t> ranges;
  powers.push_back(run.s->PowerLevel);
  ranges.push_back(run.s->RangeExponent);
  for (int tick = 0; tick < kFiveMinutesOfTicks + 1000; ++tick) {
    if (tick == 200)
      for (int step = 0; step < 12; ++step)
        run.Click(SpinButton1UpClick);
    run.KeepTheCountInRange();
    run.Tick();
    powers.push_back(run.s->PowerLevel);
    ranges.push_back(run.s->RangeExponent);
  }
  const Observer& o = *run.observer;
  ASSERT_EQ(o.Ticks(), run.Ticks());
  ASSERT_LE(o.OldestTickKept(), o.Ticks() - kFiveMinutesOfTicks + 1);
  for (std::int64_t tick = o.OldestTickKept(); tick <= o.Ticks(); ++tick) {
    const lesson::Reading& r = o.ReadingOfTick(tick);
    ASSERT_EQ(r.count, run.counts[tick - 1]) << tick;
    ASSERT_EQ(r.power, powers[tick - 1]) << tick;
    ASSERT_EQ(r.range, ranges[tick - 1]) << tick;
  }
  EXPECT_GT(*std::max_element(run.counts.begin(), run.counts.end()), 0) << "nothing to keep";
}

TEST(LessonObserver, NotesEachEventOnTheTickItFollowedOrCameIn) {
  WatchedRun run(5);
  run.Tick();  // the map rendered: the rod's place is no step
  struct Expected {
    EventKind kind;
    std::int32_t value;
  };
  std::vector<Expected> expected;
  auto click = [&](void (*handler)(SharedState&), std::vector<Expected> events) {
    run.Click(handler);
    expected.insert(expected.end(), events.begin(), events.end());
  };
  click(SCR_UPClick, {{EventKind::Armed, 0}});
  click(SinClick, {{EventKind::SourceIn, 0}});
  click(SpinButton1UpClick, {{EventKind::RodStep, 29}});  // "  2.9 %"
  click(SpinButton1UpClick, {{EventKind::RodStep, 58}});
  click(SpinButton1DownClick, {{EventKind::RodStep, 29}});
  run.Tick();
  click(Button3Click, {{EventKind::RangeChanged, 3}});
  click(SCR_UPClick, {{EventKind::InterlockRefused, 0}});
  click(Button4Click, {{EventKind::RangeChanged, 2}});
  click(Button1Click, {{EventKind::ProfileStarted, 0}});
  click(Button2Click, {{EventKind::ProfileStarted, 1}});
  click(SoutClick, {{EventKind::SourceOut, 0}});
  click(ScramClick, {{EventKind::ManualScram, 0}});  // the rod's drop is part of the scram
  click(ScramClick, {});                             // tripped already: nothing happens
  click(LanguageClick, {});  // the messages change language, not what they say
  const std::vector<lesson::Event> handlers = EventsOf(*run.observer);
  ASSERT_EQ(handlers.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(handlers[i].kind, expected[i].kind) << i;
    EXPECT_EQ(handlers[i].value, expected[i].value) << i;
    EXPECT_EQ(handlers[i].tick, i < 5 ? 1 : 2) << i;  // the tick they followed
  }
  // Both profiles end on the tick their measurement ends, 100 ticks on.
  for (int tick = 0; tick < 110; ++tick)
    run.Tick();
  const std::vector<lesson::Event> all = EventsOf(*run.observer);
  ASSERT_EQ(all.size(), expected.size() + 2);
  for (int axis = 0; axis < 2; ++axis) {
    const lesson::Event& end = all[expected.size() + axis];
    EXPECT_EQ(end.kind, EventKind::ProfileEnded);
    EXPECT_EQ(end.value, axis);
    EXPECT_EQ(end.tick, 2 + 100);
  }
}

// The trips, each seen on the tick whose phases tripped it, with its cause: the count driven over
// the lowest range's 90 %, then a range too high for it, then the power over 120 %.
TEST(LessonObserver, MarksEachTripOnItsOwnTickWithItsCause) {
  struct Case {
    const char* name;
    std::uint32_t seed;
    int range_raises;  // before arming
    bool raise_with_the_count;
    TripCause cause;
  };
  const Case cases[] = {
      {"high density", 2, 0, false, TripCause::HighDensity},
      {"low density", 2, 1, false, TripCause::LowDensity},
      {"power", 2, 0, true, TripCause::PowerHigh},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WatchedRun run(c.seed);
    run.ArmWithTheRodOut(24);
    for (int i = 0; i < c.range_raises; ++i)
      run.Click(Button3Click);
    std::int64_t tripped_on = 0;
    while (tripped_on == 0 && run.Ticks() < 20000) {
      if (run.Ticks() == 500)
        run.Click(SoutClick);
      if (c.raise_with_the_count)
        run.KeepTheCountInRange();
      run.Tick();
      if (run.s->Tripped)
        tripped_on = run.Ticks();
    }
    ASSERT_NE(tripped_on, 0) << "no trip";
    const lesson::Event& trip = run.observer->Events().Newest();
    EXPECT_EQ(trip.kind, EventKind::Trip);
    EXPECT_EQ(trip.tick, tripped_on);
    EXPECT_EQ(static_cast<TripCause>(trip.value), c.cause);
  }
}

// Held at a fixed rod position (24 steps out, 69.8 %) with the source out after 10 s, the count
// grows for 70 s; the doubling time the lesson reports is the test's own fit's within 20 %.
TEST(ReactorPeriod, TheDoublingTimeOfAGrowingCountIsThatOfTheTestsOwnFit) {
  constexpr int kLastMinute = 3000;
  for (std::uint32_t seed : {2u, 3u, 8u}) {
    SCOPED_TRACE(seed);
    WatchedRun run(seed);
    run.ArmWithTheRodOut(24);
    while (run.Ticks() < 4000) {
      if (run.Ticks() == 500)
        run.Click(SoutClick);
      run.KeepTheCountInRange();
      run.Tick();
      ASSERT_FALSE(run.s->Tripped) << "tick " << run.Ticks() << ": " << run.s->Form1.Memo1.Text;
    }
    ASSERT_GT(run.counts.back(), 4 * run.counts[1000]) << "the count did not grow for 60 s";
    const lesson::Period p = PeriodOf(*run.observer);
    const double own_doubling = std::log(2.0) / OwnGrowth(run.counts, kLastMinute);
    EXPECT_EQ(p.state, ReactorState::Supercritical);
    EXPECT_NEAR(p.doubling, own_doubling, 0.2 * own_doubling);
    EXPECT_NEAR(p.seconds, own_doubling / std::log(2.0), 0.2 * own_doubling / std::log(2.0));
    std::printf("seed %u: doubling %.2f s, the test's own fit %.2f s (period %.2f s)\n", seed,
                p.doubling, own_doubling, p.seconds);
  }
}

TEST(ReactorPeriod, TheRodFullyInWithTheSourceOutIsSubcritical) {
  WatchedRun run(7);
  run.ArmWithTheRodOut(24);
  while (run.Ticks() < 1500) {  // a few hundred neutrons
    run.KeepTheCountInRange();
    run.Tick();
  }
  ASSERT_GT(run.counts.back(), 200);
  run.Click(SoutClick);
  run.Click(ScramClick);
  std::vector<ReactorState> states;
  for (int tick = 0; tick < 6000; ++tick) {
    run.Tick();
    if (tick > 400 && tick % 50 == 0)  // 8 s after the scram and on
      states.push_back(PeriodOf(*run.observer).state);
  }
  EXPECT_LT(run.counts.back(), 10);
  for (ReactorState state : states)
    EXPECT_EQ(state, ReactorState::Subcritical);
}

// With the source in and the rod in, the count stays at a few dozen: the source's neutrons
// multiplied, which the lesson says, and not that the reactor is critical.
TEST(ReactorPeriod, TheSourceInWithTheRodInIsSubcriticalMultiplyingTheSource) {
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    WatchedRun run(seed);
    run.Tick();
    run.Click(SinClick);
    for (int tick = 0; tick < 4000; ++tick)
      run.Tick();
    // The test's own check that the count is steady: over the last minute it grows or falls by
    // less than a doubling in 50 s.
    EXPECT_LT(std::abs(OwnGrowth(run.counts, 3000)), std::log(2.0) / 50);
    const lesson::Period p = PeriodOf(*run.observer);
    EXPECT_EQ(p.state, ReactorState::SubcriticalWithSource)
        << p.growth << " +- " << p.growth_error << ", " << run.counts.back() << " neutrons";
    EXPECT_STREQ(LessonTextOf(*run.s, lesson::WordOf(p.state)),
                 "unterkritisch, vervielfacht die Quelle");
    LanguageClick(*run.s);
    EXPECT_STREQ(LessonTextOf(*run.s, lesson::WordOf(p.state)),
                 "subcritical, multiplying its source");
  }
}

TEST(ReactorPeriod, CannotTellYetRightAfterAChangeOrWithTooFewNeutrons) {
  WatchedRun run(2);
  run.Tick();
  run.Click(SCR_UPClick);
  run.Click(SinClick);
  // Straight after the source went in: too short a time.
  for (int tick = 0; tick < 100; ++tick)
    run.Tick();
  EXPECT_EQ(PeriodOf(*run.observer).state, ReactorState::CannotTellYet);
  // Two neutrons of the start, the rod in, source out: too few, but they were never a handful
  // only for long: after 5 s, nothing multiplies.
  WatchedRun fresh(2);
  fresh.Tick();
  for (int tick = 0; tick < 100; ++tick)
    fresh.Tick();
  EXPECT_EQ(PeriodOf(*fresh.observer).state, ReactorState::CannotTellYet);
  for (int tick = 0; tick < 300; ++tick)
    fresh.Tick();
  EXPECT_EQ(PeriodOf(*fresh.observer).state, ReactorState::Subcritical);
}

// The least-squares line, against lines whose slope and scatter are known.
TEST(ReactorPeriod, FitsTheLineAndItsError) {
  const lesson::LineFit exact = lesson::FitLine(5, [](int i) {
    return std::pair<double, double>{i, 3 - 0.5 * i};
  });
  EXPECT_DOUBLE_EQ(exact.slope, -0.5);
  EXPECT_NEAR(exact.slope_error, 0, 1e-12);
  // Alternating scatter (no correlation from one point to the next widens it less).
  const lesson::LineFit scattered = lesson::FitLine(100, [](int i) {
    return std::pair<double, double>{i, 0.25 * i + (i % 2 ? 1 : -1)};
  });
  EXPECT_NEAR(scattered.slope, 0.25, 1e-3);
  EXPECT_GT(scattered.slope_error, 0);
  EXPECT_LT(scattered.slope_error, 0.01);
  EXPECT_TRUE(std::isinf(lesson::FitLine(2, [](int i) {
                           return std::pair<double, double>{i, i};
                         }).slope_error));
}

// The sound too: its clicks, its cues and the tick's samples rendered; the operating log following
// the observer's events and the state line's reading of the run.
TEST(LessonObserver, ObservingATickAndReadingThePeriodAllocateNothing) {
  WatchedRun run(9);
  auto sound = std::make_unique<lesson::Sound>();
  sound->SetOn(true);
  std::array<std::int16_t, lesson::kSamplesPerTick> samples{};
  auto log = std::make_unique<lesson::OperatingLog>();
  run.ArmWithTheRodOut(20);
  run.counts.reserve(3000);
  for (int tick = 0; tick < 2000; ++tick) {
    Timer1Timer(*run.s);
    if (tick == 1000)  // an event for the log to write a row of
      Button3Click(*run.s);
    const long before = allocations;
    run.observer->AfterTick(*run.s);
    log->Follow(*run.s, *run.observer);
    const lesson::Period p = PeriodOf(*run.observer);
    sound->AfterTick(*run.observer);
    sound->Render(samples);
    const lesson::StateLine line = lesson::StateLineOf(*run.s, *run.observer);
    ASSERT_EQ(allocations, before) << "tick " << tick;
    ASSERT_EQ(line.tripped, run.s->Tripped);
    ASSERT_EQ(p.last_tick, run.observer->Ticks());
  }
  EXPECT_NE(PeriodOf(*run.observer).state, ReactorState::CannotTellYet) << "nothing was fitted";
  EXPECT_GT(sound->ClicksPlaced(), 0) << "nothing was heard";
  EXPECT_GT(log->Rows().Pushed(), 0) << "no row was written";
}

// The lesson watching every tick of every golden scenario, reading the period after each and
// sounding it, leaves every digest as it is without it.
TEST(LessonObserver, WatchingChangesNoDigestOfAnyScenario) {
  std::array<float, lesson::kSamplesPerTick> samples{};
  for (const golden::Scenario& scenario : golden::Scenarios()) {
    SCOPED_TRACE(scenario.name);
    auto observer = std::make_unique<Observer>();
    auto sound = std::make_unique<lesson::Sound>();
    sound->SetOn(true);
    const auto watched = golden::Run(scenario, [&](int, const SharedState& s) {
      observer->AfterTick(s);
      observer->AfterHandler(s);
      PeriodOf(*observer);
      sound->AfterTick(*observer);
      sound->Render(samples);
    });
    const auto plain = golden::Run(scenario);
    ASSERT_EQ(watched.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
      EXPECT_EQ(watched[i].physics, plain[i].physics) << "tick " << plain[i].tick;
      EXPECT_EQ(watched[i].controls, plain[i].controls) << "tick " << plain[i].tick;
    }
    EXPECT_EQ(observer->Ticks(), plain.back().tick);
  }
}

}  // namespace
}  // namespace ostrel
