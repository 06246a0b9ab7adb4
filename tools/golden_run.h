#pragma once

// The golden scenarios: short operator sessions, each from a seed of its own, whose state is
// digested after chosen ticks. Every build of the simulator must give the same digests; the
// expected ones are kept in tests/golden_digests.txt, one line per scenario and tick, so that a
// change of a rule names the scenarios it moves.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/shared_state.h"

namespace ostrel::golden {

struct Scenario {
  const char* name;    // as tests/golden_digests.txt names it
  const char* covers;  // what the scenario is there for
  std::uint32_t seed;
  std::span<const int> digest_ticks;  // ascending, counted from 1; the last one ends it
  // The operator's part before a tick: what the user clicks, or what only a test can set up.
  void (*act)(SharedState& s, int tick);
};

// Every scenario, in the order the digests file lists them.
std::span<const Scenario> Scenarios();

struct Digest {
  std::string_view scenario;
  int tick = 0;
  std::uint64_t value = 0;
};

// One number for the whole rule state: the store's records in use and NextFree, the generator,
// the tallies, both grids, the pictures, the counters, what every control of the control table
// shows, and the plot windows. 64-bit FNV-1a over a fixed little-endian serialisation.
std::uint64_t DigestOf(const SharedState& s);

// Runs a scenario on a fresh state and digests it after its ticks. `after_tick`, when given,
// sees the state after every tick.
std::vector<Digest> Run(const Scenario& scenario,
                        const std::function<void(int tick, const SharedState&)>& after_tick = {});
// Every scenario's digests, in order.
std::vector<Digest> RunAll();

// The digests as lines "SCENARIO tick N XXXXXXXXXXXXXXXX", as tests/golden_digests.txt keeps them.
std::string FormatDigests(const std::vector<Digest>& digests);

}  // namespace ostrel::golden
