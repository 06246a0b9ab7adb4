// The golden run: the scripted session must give the committed digests in every build.

#include <gtest/gtest.h>

#include <fstream>

#include <cmath>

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

// What the session has met, each read off the state between ticks where it leaves a sure sign.
struct Seen {
  bool fission = false, burn_up = false, converter_child = false, collimated = false,
       source_birth = false, high_density_trip = false, low_density_trip = false, refused = false,
       manual_scram = false, re_armed = false, horizontal_plot = false, vertical_plot = false;

  void After(const SharedState& s, std::int32_t fissions_before, bool tripped_before,
             bool horizontal_before, bool vertical_before) {
    fission |= s.TotalFissions > fissions_before;
    re_armed |= tripped_before && !s.Tripped;
    horizontal_plot |= horizontal_before && !s.HorizMeasuring;
    vertical_plot |= vertical_before && !s.VertMeasuring;
    const std::string& memo = s.Form1.Memo1.Text;
    high_density_trip |= memo == s.MsgHighDensity;
    low_density_trip |= memo == s.MsgLowDensity;
    refused |= memo == s.MsgNotLowestRange;
    manual_scram |= memo == s.MsgManualScram;
    for (std::int32_t slot = 1; slot < s.NextFree; ++slot) {
      const Neutron& n = s.Neutrons[slot];
      const int cx = static_cast<int>(n.X), cy = static_cast<int>(n.Y);
      burn_up |= s.BurnMap[cx][cy] > 0;
      // A thermal neutron in the window after a tick was sent along the tube in that tick.
      collimated |= !n.Fast && CellInCollimationWindow(cx, cy);
      // Newborns have not moved yet: a source neutron stands on the source point.
      source_birth |= n.Fast && n.X == 228.0f && n.Y == 250.0f;
      // A converter child stands on the very spot of its thermal parent, which lives on.
      if (n.Fast && CellInConverterWindow(cx, cy)) {
        for (std::int32_t other = 1; other < s.NextFree; ++other) {
          const Neutron& p = s.Neutrons[other];
          converter_child |= !p.Fast && p.X == n.X && p.Y == n.Y;
        }
      }
    }
  }
};

TEST(GoldenRun, GivesTheCommittedDigestsAndMeetsEveryKindOfEvent) {
  Seen seen;
  std::int32_t fissions = 0;
  bool tripped = true, horizontal = false, vertical = false;
  const auto digests = golden::RunSession([&](int, const SharedState& s) {
    seen.After(s, fissions, tripped, horizontal, vertical);
    fissions = s.TotalFissions;
    tripped = s.Tripped;
    horizontal = s.HorizMeasuring;
    vertical = s.VertMeasuring;
  });
  EXPECT_EQ(golden::FormatDigests(digests), CommittedDigests());
  EXPECT_TRUE(seen.fission);
  EXPECT_TRUE(seen.burn_up);
  EXPECT_TRUE(seen.converter_child);
  EXPECT_TRUE(seen.collimated);
  EXPECT_TRUE(seen.source_birth);
  EXPECT_TRUE(seen.high_density_trip);
  EXPECT_TRUE(seen.low_density_trip);
  EXPECT_TRUE(seen.refused);
  EXPECT_TRUE(seen.manual_scram);
  EXPECT_TRUE(seen.re_armed);
  EXPECT_TRUE(seen.horizontal_plot);
  EXPECT_TRUE(seen.vertical_plot);
}

TEST(GoldenRun, TheDigestSeesEveryKindOfStateChangeByOneBit) {
  auto s = test_support::RenderedState(3);
  Timer1Timer(*s);
  const std::uint64_t digest = golden::DigestOf(*s);
  using Change = void (*)(SharedState&);
  const Change changes[] = {
      [](SharedState& t) { t.BurnMap[240][200] ^= 1; },
      [](SharedState& t) { t.CoreMap.Set(0, 0, t.CoreMap[0][0] ^ 1); },
      [](SharedState& t) { t.Neutrons[1].X = std::nextafter(t.Neutrons[1].X, 1e9f); },
      [](SharedState& t) { t.Neutrons[2].Fast = !t.Neutrons[2].Fast; },
      [](SharedState& t) { t.Random.SetState(t.Random.State() ^ 1); },
      [](SharedState& t) { t.VertThermal[524] = 1; },
      [](SharedState& t) { t.FrameBitmap.SetPixel(523, 523, 1); },
      [](SharedState& t) { t.Form1.Memo1.Color ^= 1; },
      // The frame load comes from the clock and may stand at either end of its range (100 on a
      // loaded machine), where a change of one bit could be clamped away: it moves inside it.
      [](SharedState& t) { t.Form1.Gauge2.SetProgress(t.Form1.Gauge2.Progress() == 50 ? 51 : 50); },
      [](SharedState& t) { t.Form3.Surface.SetPixel(0, 0, 1); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    auto changed = std::make_unique<SharedState>(*s);
    changes[i](*changed);
    EXPECT_NE(golden::DigestOf(*changed), digest) << "change " << i;
  }
}

}  // namespace
}  // namespace ostrel
