// The run heard: the clicks' rate against the detector's reading in its range, their
// irregularity, the cue of each event and where it starts, and the switch.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include "lesson/sound.h"
#include "tests/support/heard.h"
#include "tests/support/simulator.h"

namespace ostrel {
namespace {

using lesson::Cue;
using lesson::kSamplesPerTick;
using lesson::Observer;
using lesson::Sound;
using test_support::ClickOnsets;

// A state the test sets by hand, watched tick by tick and heard: the observer reads only what
// the instruments and the circuit show, so a count or an event is a field away.
struct Heard {
  explicit Heard(const std::function<void(SharedState&)>& before = {})
      : s(test_support::StartedState(1)) {
    s->FirstTick = false;
    s->NextFree = 1;  // no neutron: no click
    if (before)
      before(*s);
    observer = std::make_unique<Observer>();
    sound = std::make_unique<Sound>();
    observer->AfterHandler(*s);
    sound->SetOn(true);
  }
  void SetCount(int count, int range) {
    s->NextFree = count + 1;
    s->RangeExponent = range;
  }
  // A tick's end as the driver sees it, then `ticks_of_sound` ticks' worth of samples rendered.
  void Tick(int ticks_of_sound = 1) {
    observer->AfterTick(*s);
    sound->AfterTick(*observer);
    Render(ticks_of_sound * kSamplesPerTick);
  }
  void Handler() {
    observer->AfterHandler(*s);
    sound->AfterHandler(*observer);
  }
  void Render(int n) {
    const std::size_t at = samples.size();
    samples.resize(at + static_cast<std::size_t>(n));
    sound->Render(std::span<float>(samples).subspan(at));
  }
  bool Silent() const {
    return std::all_of(samples.begin(), samples.end(), [](float x) { return x == 0; });
  }

  std::unique_ptr<SharedState> s;
  std::unique_ptr<Observer> observer;
  std::unique_ptr<Sound> sound;
  std::vector<float> samples;
};

TEST(Sound, TheClickRateFollowsTheDetectorsPlaceInItsRange) {
  struct Case {
    int count, range;
    double per_second;
  };
  const Case cases[] = {
      {0, 2, 0},          {1, 2, 1},      {3, 2, 3},  // the low-density trip's 3 %
      {90, 2, 90},                                    // the high-density trip's 90 %
      {90, 3, 9},         {900, 3, 90},               // the range raised: a tenth
      {150, 2, 100},      {2000, 3, 100},             // clamped to the range's top, as the gauge is
      {99999, 5, 99.999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " in 10^" << c.range);
    EXPECT_NEAR(lesson::ClickRateOf({c.count, 0, static_cast<std::int8_t>(c.range), false}),
                c.per_second, 1e-9);
  }
}

// What is heard over 20 s at a steady reading: as many clicks as the rate gives, within four
// of their standard deviations (and the few that fall on one another), at irregular intervals.
TEST(Sound, TheClicksHeardComeAtTheMappedRateIrregularly) {
  struct Case {
    int count, range;
  };
  const Case cases[] = {{6, 2}, {45, 2}, {88, 2}, {88, 3}, {4500, 4}};
  constexpr int kTicks = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " in 10^" << c.range);
    Heard heard;
    heard.SetCount(c.count, c.range);
    for (int tick = 0; tick < kTicks; ++tick)
      heard.Tick();
    const auto onsets = ClickOnsets(heard.samples);
    const double expected =
        lesson::ClickRateOf({c.count, 0, static_cast<std::int8_t>(c.range), false}) * kTicks / 50;
    EXPECT_NEAR(static_cast<double>(onsets.size()), expected,
                4 * std::sqrt(expected) + 0.04 * expected);
    // Poisson intervals: their spread as large as their mean. A steady beat has none.
    std::vector<double> intervals;
    for (std::size_t i = 1; i < onsets.size(); ++i)
      intervals.push_back(static_cast<double>(onsets[i] - onsets[i - 1]));
    const double mean = std::accumulate(intervals.begin(), intervals.end(), 0.0) /
                        static_cast<double>(intervals.size());
    double var = 0;
    for (double d : intervals)
      var += (d - mean) * (d - mean);
    const double spread = std::sqrt(var / static_cast<double>(intervals.size())) / mean;
    EXPECT_GT(spread, 0.75) << "too regular";
    EXPECT_LT(spread, 1.25);
  }
}

// The clicks follow the ticks that run: in slow motion a tick's clicks come with its own 20 ms
// and the rest until the next tick is quiet; paused, nothing clicks.
TEST(Sound, ClicksComeOnlyWithTheTicksThatRun) {
  Heard slow;
  slow.SetCount(80, 2);
  for (int tick = 0; tick < 500; ++tick)
    slow.Tick(5);  // a tick every 100 ms
  const double expected = 80.0 * 500 / 50;
  EXPECT_NEAR(static_cast<double>(ClickOnsets(slow.samples).size()), expected,
              4 * std::sqrt(expected) + 0.04 * expected);
  for (std::size_t at : ClickOnsets(slow.samples))
    ASSERT_LT(at % (5 * kSamplesPerTick), static_cast<std::size_t>(kSamplesPerTick)) << at;

  Heard paused;
  paused.SetCount(80, 2);
  paused.Tick();
  paused.samples.clear();
  paused.Render(50 * kSamplesPerTick);
  EXPECT_TRUE(paused.Silent());
}

// Each event's cue starts at the start of the stretch of the tick it followed, or at once after
// a handler, sample for sample as made; a profile makes none.
TEST(Sound, EachEventSoundsItsCueWhereItCame) {
  struct Case {
    const char* name;
    std::function<void(SharedState&)> before, change;
    Cue cue;
  };
  const auto nothing = [](SharedState&) {};
  const auto armed = [](SharedState& s) { s.Tripped = false; };
  const Case cases[] = {
      {"trip", armed,
       [](SharedState& s) {
         s.Tripped = true;
         s.Form1.Memo1.Text = s.MsgHighDensity;
       },
       Cue::TripAlarm},
      {"power trip", armed,
       [](SharedState& s) {
         s.Tripped = true;
         s.Form1.Memo1.Text = s.MsgPowerHigh;
       },
       Cue::TripAlarm},
      {"manual scram", armed,
       [](SharedState& s) {
         s.Tripped = true;
         s.Form1.Memo1.Text = s.MsgManualScram;
       },
       Cue::TripAlarm},
      {"refusal", nothing, [](SharedState& s) { s.Form1.Memo1.Text = s.MsgNotLowestRange; },
       Cue::Refusal},
      {"armed", [](SharedState& s) { s.Tripped = true; }, [](SharedState& s) { s.Tripped = false; },
       Cue::Armed},
      {"rod step", nothing, [](SharedState& s) { s.RodPos -= 1; }, Cue::RodStep},
      {"source in", nothing, [](SharedState& s) { s.SourceIn = true; }, Cue::SourceIn},
      {"source out", [](SharedState& s) { s.SourceIn = true; },
       [](SharedState& s) { s.SourceIn = false; }, Cue::SourceOut},
      {"range", nothing, [](SharedState& s) { s.RangeExponent = 3; }, Cue::RangeChanged},
      {"profile", nothing, [](SharedState& s) { s.HorizMeasuring = true; }, Cue::None},
  };
  for (const Case& c : cases) {
    for (const bool by_handler : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (by_handler ? " by a handler" : " in a tick"));
      Heard heard(c.before);
      heard.Tick(3);
      ASSERT_TRUE(heard.Silent());
      heard.samples.clear();
      c.change(*heard.s);
      if (by_handler) {
        heard.Handler();
        heard.Render(40 * kSamplesPerTick);
      } else {
        heard.Tick(40);
      }
      const std::span<const float> cue = heard.sound->SamplesOf(c.cue);
      ASSERT_LE(cue.size(), heard.samples.size());
      EXPECT_TRUE(std::equal(cue.begin(), cue.end(), heard.samples.begin()));
      EXPECT_TRUE(std::all_of(heard.samples.begin() + static_cast<std::ptrdiff_t>(cue.size()),
                              heard.samples.end(), [](float x) { return x == 0; }))
          << "more than the cue";
      EXPECT_EQ(c.cue == Cue::None, heard.Silent());
    }
  }
}

// The alarms are long and loud, found by the listener's test for sound that goes on; the clicks
// and the short cues are quieter and never taken for one.
TEST(Sound, TheAlarmsCannotBeTakenForClicksOrTheShortCues) {
  const Sound sound;
  const auto peak = [](std::span<const float> s) {
    float p = 0;
    for (float x : s)
      p = std::max(p, std::fabs(x));
    return p;
  };
  const float click_peak = peak(sound.SamplesOf(Cue::Click));
  for (int i = 0; i < lesson::kCueCount; ++i) {
    const auto cue = static_cast<Cue>(i);
    SCOPED_TRACE(i);
    const auto samples = sound.SamplesOf(cue);
    const std::int64_t onset = test_support::AlarmOnset(samples);
    if (lesson::IsAlarm(cue)) {
      EXPECT_GT(samples.size(), lesson::kSampleRate / 4u);
      EXPECT_GT(peak(samples), click_peak);
      EXPECT_GE(onset, 0);
      EXPECT_LT(onset, lesson::kSampleRate / 100) << "starts late";
    } else {
      EXPECT_LT(samples.size(), lesson::kSampleRate / 5u);
      EXPECT_EQ(onset, -1) << "sounds like an alarm";
      EXPECT_LE(peak(samples), 0.3F);
    }
  }
  // A dense rattle, 100 clicks a second, is no alarm either.
  Heard rattle;
  rattle.SetCount(100, 2);
  for (int tick = 0; tick < 250; ++tick)
    rattle.Tick();
  EXPECT_EQ(test_support::AlarmOnset(rattle.samples), -1);
}

// Off, or with the window hidden, nothing sounds; turned on, or shown again, what came before is
// not sounded at once, and what comes after is.
TEST(Sound, TheSwitchAndTheHiddenWindowSilenceEverything) {
  Heard heard;
  heard.sound->SetOn(false);
  EXPECT_FALSE(Sound().On()) << "on at start";
  heard.SetCount(80, 2);
  heard.s->Tripped = true;
  heard.s->Form1.Memo1.Text = heard.s->MsgHighDensity;
  for (int tick = 0; tick < 100; ++tick)
    heard.Tick();
  EXPECT_TRUE(heard.Silent());

  heard.sound->SetOn(true);
  heard.samples.clear();
  heard.Tick(1);
  EXPECT_EQ(test_support::AlarmOnset(heard.samples), -1) << "an alarm from before it was on";
  for (int tick = 0; tick < 50; ++tick)
    heard.Tick();
  EXPECT_GT(ClickOnsets(heard.samples).size(), 40u);

  heard.s->SourceIn = true;
  heard.Handler();
  heard.sound->SetHeard(false);
  heard.samples.clear();
  for (int tick = 0; tick < 100; ++tick)
    heard.Tick();
  EXPECT_TRUE(heard.Silent()) << "heard while hidden";
  heard.sound->SetHeard(true);
  for (int tick = 0; tick < 50; ++tick)
    heard.Tick();
  EXPECT_GT(ClickOnsets(heard.samples).size(), 40u) << "not back when shown";
}

// The same run sounds the same: the clicks' draws are the sound's own, started alike each run.
TEST(Sound, TheSameRunClicksTheSameEveryTime) {
  std::vector<float> first;
  for (int run = 0; run < 2; ++run) {
    Heard heard;
    heard.SetCount(50, 2);
    for (int tick = 0; tick < 200; ++tick)
      heard.Tick();
    if (run == 0)
      first = heard.samples;
    else
      EXPECT_EQ(heard.samples, first);
  }
}

}  // namespace
}  // namespace ostrel
