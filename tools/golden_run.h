#pragma once

// The golden scenarios: short operator sessions, each from a seed of its own, whose state is
// digested after chosen ticks and at moments found by what happens. Every build of the simulator
// must give the same digests; the expected ones are kept in tests/golden_digests.txt, one line per
// scenario and tick with plain figures beside the hashes, so that a change of a rule names the
// scenarios it moves and what moved in them.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/shared_state.h"

namespace ostrel::golden {

struct Scenario {
  const char* name;    // as tests/golden_digests.txt names it
  const char* covers;  // what the scenario is there for
  std::uint32_t seed;
  std::span<const int> digest_ticks;  // ascending, counted from 1
  // The operator's part before a tick: what the user clicks, or what only a test can set up.
  void (*act)(SharedState& s, int tick);
  // Digests found by their moment rather than by a tick tuned to today's rules: so many ticks
  // after the first trip of the armed circuit (0 for the tick of the trip itself), ascending.
  std::span<const int> after_first_trip = {};
};

// Every scenario, in the order the digests file lists them.
std::span<const Scenario> Scenarios();

// What a reader of the digests file sees move: plain figures of the state after a tick.
struct Figures {
  std::int32_t live_neutrons = 0;
  std::int32_t fissions = 0;  // TotalFissions
  std::string rod_position;   // as CRPos shows it
  float power_level = 0;      // PowerLevel
  std::int32_t range = 0;     // the measuring range's exponent
  bool tripped = false;
  std::string alarm;  // the alarm box's text
};

struct Digest {
  std::string_view scenario;
  std::string moment;  // "" at a tick of its own, else the moment found, as "first-trip+50"
  int tick = 0;        // the tick digested; 0 where the moment never came
  std::uint64_t physics = 0;
  std::uint64_t controls = 0;
  Figures figures;
};

// Two numbers for the whole rule state. The physics: the store's records in use and NextFree,
// the generator, the tallies, both grids, the pictures and the counters. The controls: what every
// control of the control table shows, and the plot windows, so that a new control moves this one
// only. 64-bit FNV-1a over a fixed little-endian serialisation.
std::uint64_t PhysicsDigestOf(const SharedState& s);
std::uint64_t ControlsDigestOf(const SharedState& s);
Figures FiguresOf(const SharedState& s);

// Runs a scenario on a fresh state and digests it after its ticks and at its moments. It ends
// after the last, or, where a moment never comes, after kLongestScenario ticks. `after_tick`,
// when given, sees the state after every tick.
constexpr int kLongestScenario = 10000;
std::vector<Digest> Run(const Scenario& scenario,
                        const std::function<void(int tick, const SharedState&)>& after_tick = {});
// Every scenario's digests, in order.
std::vector<Digest> RunAll();

// The digests as lines, as tests/golden_digests.txt keeps them:
//   SCENARIO [MOMENT] tick N physics X controls X neutrons N fissions N CRPos "..."
//   PowerLevel X range N armed|tripped alarm "..."
std::string FormatDigests(const std::vector<Digest>& digests);

// A line's parts by name: "scenario" (with the moment, the line's key), "tick", "physics",
// "controls" and each figure, as the line writes them.
std::vector<std::pair<std::string, std::string>> PartsOfLine(const std::string& line);

}  // namespace ostrel::golden
