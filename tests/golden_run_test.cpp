// The golden scenarios: each gives the committed digests in every build and shows what it is
// there for.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "state/materials.h"
#include "tests/support/simulator.h"
#include "tools/golden_run.h"

namespace ostrel {
namespace {

using test_support::CellInCollimationWindow;
using test_support::CellInConverterWindow;

// The expected lines, without the file's comments.
std::string CommittedDigests() {
  std::ifstream file(OSTREL_SOURCE_DIR "/tests/golden_digests.txt");
  std::string line, digests;
  while (std::getline(file, line)) {
    if (!line.empty() && line[0] != '#')
      digests += line + "\n";
  }
  return digests;
}

// What a scenario has shown so far: the state after the tick before, and how far it has come.
struct Progress {
  std::int32_t fissions = 0;
  std::int32_t rod = 0;
  bool horizontal = false, vertical = false;
  int stage = 0;  // what a scenario of several steps has shown of them
};

bool SourceNeutronJustBorn(const SharedState& s) {
  for (std::int32_t slot = 1; slot < s.NextFree; ++slot) {
    const Neutron& n = s.Neutrons[slot];
    if (n.Fast && n.X == 228.0f && n.Y == 250.0f)
      return true;
  }
  return false;
}

// A converter's child stands on the very spot of its thermal parent, which lives on.
bool ConverterChildBorn(const SharedState& s) {
  for (std::int32_t slot = 1; slot < s.NextFree; ++slot) {
    const Neutron& n = s.Neutrons[slot];
    if (!n.Fast || !CellInConverterWindow(static_cast<int>(n.X), static_cast<int>(n.Y)))
      continue;
    for (std::int32_t other = 1; other < s.NextFree; ++other) {
      const Neutron& p = s.Neutrons[other];
      if (!p.Fast && p.X == n.X && p.Y == n.Y)
        return true;
    }
  }
  return false;
}

// A thermal neutron in the window after a tick was sent along the tube in that tick: to the
// right, at most 2 a tick, nearly level.
bool Collimated(const SharedState& s) {
  for (std::int32_t slot = 1; slot < s.NextFree; ++slot) {
    const Neutron& n = s.Neutrons[slot];
    if (!n.Fast && CellInCollimationWindow(static_cast<int>(n.X), static_cast<int>(n.Y)) &&
        n.VX >= 0 && n.VX < 2 && n.VY >= -0.16f && n.VY < 0.16f)
      return true;
  }
  return false;
}

bool FuelBurnt(const SharedState& s) {
  for (const auto& column : s.BurnMap) {
    for (std::uint8_t burnt : column) {
      if (burnt > 0)
        return true;
    }
  }
  return false;
}

// What each scenario must be seen to do, after some tick of it: `shown(tick, state, progress)`.
// A scenario without a line here fails, so that a new one says what it is for.
using Shown = bool (*)(int tick, const SharedState& s, Progress& p);
const std::map<std::string_view, Shown> kShown = {
    {"start-up",
     [](int tick, const SharedState& s, Progress&) {
       return tick == 10 && s.RodPos == s.RodMaxY && s.Form1.CRPos.Caption == "  0.0 %" &&
              s.Tripped && s.Form1.FramesShown == 10;
     }},
    {"manual-scram",
     [](int, const SharedState& s, Progress& p) {
       return s.Form1.Memo1.Text == s.MsgManualScram && s.Tripped && p.rod < s.RodMaxY &&
              s.RodPos == s.RodMaxY;
     }},
    {"high-density-trip",
     [](int, const SharedState& s, Progress&) { return s.Form1.Memo1.Text == s.MsgHighDensity; }},
    {"low-density-trip",
     [](int, const SharedState& s, Progress&) { return s.Form1.Memo1.Text == s.MsgLowDensity; }},
    {"power-trip",
     [](int, const SharedState& s, Progress&) { return s.Form1.Memo1.Text == s.MsgPowerHigh; }},
    {"source-in-and-out",
     [](int tick, const SharedState& s, Progress& p) {
       if (s.SourceIn && SourceNeutronJustBorn(s))
         p.stage = 1;
       if (!s.SourceIn && SourceNeutronJustBorn(s))
         p.stage = -1;  // born with the source out
       return tick == 120 && p.stage == 1;
     }},
    {"converter",
     [](int, const SharedState& s, Progress& p) {
       return ConverterChildBorn(s) && s.TotalFissions == p.fissions;
     }},
    {"collimation-window", [](int, const SharedState& s, Progress&) { return Collimated(s); }},
    {"burn-up",
     [](int, const SharedState& s, Progress& p) {
       return s.Form1.Burnout.Checked && s.TotalFissions > p.fissions && FuelBurnt(s);
     }},
    // A birth writes every field of its slot: the overflow slot alive, a full store's birth.
    {"full-store",
     [](int tick, const SharedState& s, Progress&) {
       return tick == 2 && s.Neutrons[kStoreSlots].Alive && s.NextFree < kStoreSlots;
     }},
    {"measurements",
     [](int, const SharedState& s, Progress& p) {
       if (p.horizontal && !s.HorizMeasuring && s.Form2.ThermalPeakAt >= 0)
         p.stage |= 1;
       if (p.vertical && !s.VertMeasuring && s.Form3.ThermalPeakAt >= 0)
         p.stage |= 2;
       return p.stage == 3;
     }},
    {"language-during-trip",
     [](int tick, const SharedState& s, Progress&) {
       return tick == 8 && s.Tripped && s.Form1.Language.Caption == "Deutsch" &&
              s.Form1.Scram.Caption == "SCRAM";
     }},
    {"whole-session",
     [](int, const SharedState& s, Progress& p) {
       p.stage |= (s.Form1.Memo1.Text == s.MsgHighDensity ? 1 : 0) |
                  (s.Form1.Memo1.Text == s.MsgLowDensity ? 2 : 0) |
                  (s.Form1.Memo1.Text == s.MsgNotLowestRange ? 4 : 0) |
                  (s.Form1.Memo1.Text == s.MsgManualScram ? 8 : 0);
       return p.stage == 15;
     }},
};

TEST(GoldenRun, EveryScenarioGivesTheCommittedDigests) {
  EXPECT_EQ(golden::FormatDigests(golden::RunAll()), CommittedDigests());
}

// Each scenario shows what it is there for, so that none goes on giving its digests after a
// change has left its behaviour out.
TEST(GoldenRun, EveryScenarioShowsWhatItCovers) {
  for (const golden::Scenario& scenario : golden::Scenarios()) {
    SCOPED_TRACE(scenario.name);
    const auto shown = kShown.find(scenario.name);
    ASSERT_NE(shown, kShown.end()) << "no check of what it covers: " << scenario.covers;
    Progress progress;
    int shown_at = 0;
    golden::Run(scenario, [&](int tick, const SharedState& s) {
      if (shown_at == 0 && shown->second(tick, s, progress))
        shown_at = tick;
      progress.fissions = s.TotalFissions;
      progress.rod = s.RodPos;
      progress.horizontal = s.HorizMeasuring;
      progress.vertical = s.VertMeasuring;
    });
    EXPECT_GT(shown_at, 0) << scenario.covers;
  }
}

// Each digest sees a change of one bit of its part of the state, and the other digest does not:
// a new control moves the controls' digest only.
TEST(GoldenRun, EachDigestSeesEveryKindOfStateChangeOfItsPartByOneBit) {
  auto s = test_support::RenderedState(3);
  Timer1Timer(*s);
  const std::uint64_t physics = golden::PhysicsDigestOf(*s);
  const std::uint64_t controls = golden::ControlsDigestOf(*s);
  using Change = void (*)(SharedState&);
  struct Case {
    const char* what;
    Change change;
    bool of_physics;
  };
  const Case cases[] = {
      {"burn-up", [](SharedState& t) { t.BurnMap[240][200] ^= 1; }, true},
      {"material", [](SharedState& t) { t.CoreMap.Set(0, 0, t.CoreMap[0][0] ^ 1); }, true},
      {"position", [](SharedState& t) { t.Neutrons[1].X = std::nextafter(t.Neutrons[1].X, 1e9f); },
       true},
      {"kind", [](SharedState& t) { t.Neutrons[2].Fast = !t.Neutrons[2].Fast; }, true},
      {"generator", [](SharedState& t) { t.Random.SetState(t.Random.State() ^ 1); }, true},
      {"tally", [](SharedState& t) { t.VertThermal[524] = 1; }, true},
      {"frame", [](SharedState& t) { t.FrameBitmap.SetPixel(523, 523, 1); }, true},
      {"alarm box's colour", [](SharedState& t) { t.Form1.Memo1.Color ^= 1; }, false},
      // The frame load comes from the clock and may stand at either end of its range (100 on a
      // loaded machine), where a change of one bit could be clamped away: it moves inside it.
      {"frame load",
       [](SharedState& t) {
         t.Form1.Gauge2.SetProgress(t.Form1.Gauge2.Progress() == 50 ? 51 : 50);
       },
       false},
      {"plot", [](SharedState& t) { t.Form3.Surface.SetPixel(0, 0, 1); }, false},
      {"a button's caption", [](SharedState& t) { t.Form1.Button3.Caption += "!"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto changed = std::make_unique<SharedState>(*s);
    c.change(*changed);
    EXPECT_EQ(golden::PhysicsDigestOf(*changed) != physics, c.of_physics);
    EXPECT_EQ(golden::ControlsDigestOf(*changed) != controls, !c.of_physics);
  }
}

// A scenario's moment is found by what happens: the trip's line stands at the tick of the trip,
// and a line says so where the moment never came.
TEST(GoldenRun, AMomentIsFoundByWhatHappens) {
  for (const golden::Scenario& scenario : golden::Scenarios()) {
    if (scenario.after_first_trip.empty())
      continue;
    SCOPED_TRACE(scenario.name);
    int first_trip = 0;
    bool armed = false;
    const std::vector<golden::Digest> digests =
        golden::Run(scenario, [&](int tick, const SharedState& s) {
          if (first_trip == 0 && armed && s.Tripped)
            first_trip = tick;
          armed = !s.Tripped;
        });
    ASSERT_GT(first_trip, 0);
    std::vector<int> found;
    for (const golden::Digest& d : digests) {
      if (d.moment.empty())
        continue;
      const std::string_view after = std::string_view(d.moment).substr(10);  // "first-trip"
      found.push_back(after.empty() ? 0 : std::stoi(std::string(after.substr(1))));
      EXPECT_EQ(d.tick, first_trip + found.back()) << d.moment;
      EXPECT_TRUE(d.figures.tripped) << d.moment;
    }
    EXPECT_EQ(found,
              std::vector<int>(scenario.after_first_trip.begin(), scenario.after_first_trip.end()));
  }
  // Never armed, never tripped: the moment never comes, and its line says so.
  constexpr int kTrip[] = {0};
  const golden::Scenario never{"never", "", 1, {}, [](SharedState&, int) {}, kTrip};
  const std::vector<golden::Digest> digests = golden::Run(never);
  ASSERT_EQ(digests.size(), 1u);
  EXPECT_EQ(golden::FormatDigests(digests), "never first-trip never\n");
}

// The figures beside the hashes read back as written, a text with quotes and line ends included.
TEST(GoldenRun, AnUpdateReadsTheFiguresBackFromTheLine) {
  golden::Digest d{"trip", "first-trip+50", 447, 0x1234, 0xabcd, {}};
  d.figures = {812, 1234, "100.0 %", 0.25f, 2, true, "Neutronendichte > 90 %\r\n\"x\""};
  const std::string line = golden::FormatDigests({d});
  EXPECT_EQ(line,
            "trip first-trip+50 tick 447 physics 0000000000001234 controls 000000000000abcd "
            "neutrons 812 fissions 1234 CRPos \"100.0 %\" PowerLevel 0.25 range 2 tripped alarm "
            "\"Neutronendichte > 90 %\\r\\n\\\"x\\\"\"\n");
  const auto parts = golden::PartsOfLine(line.substr(0, line.size() - 1));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"scenario", "trip first-trip+50"},
      {"tick", "447"},
      {"physics", "0000000000001234"},
      {"controls", "000000000000abcd"},
      {"neutrons", "812"},
      {"fissions", "1234"},
      {"CRPos", "\"100.0 %\""},
      {"PowerLevel", "0.25"},
      {"range", "2"},
      {"circuit", "tripped"},
      {"alarm", "\"Neutronendichte > 90 %\\r\\n\\\"x\\\"\""},
  };
  EXPECT_EQ(parts, expected);
}

}  // namespace
}  // namespace ostrel
