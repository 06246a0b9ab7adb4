#pragma once

// The golden run: a fixed seed and a scripted operator session of a few thousand ticks whose state
// is digested after chosen ticks. Every build of the simulator must give the same digests; the
// expected ones are kept in tests/golden_digests.txt.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "state/shared_state.h"

namespace ostrel::golden {

inline constexpr std::uint32_t kSeed = 20261216;
inline constexpr int kTicks = 3000;

struct TickDigest {
  int tick = 0;  // counted from 1, the map-rendering tick
  std::uint64_t digest = 0;
};

// One number for the whole rule state: the store's records in use and NextFree, the generator, the
// tallies, both grids, the three rasters, the plot surfaces, the counters, the gauges, the texts
// and colours the rules set. 64-bit FNV-1a over a fixed little-endian serialisation.
std::uint64_t DigestOf(const SharedState& s);

// Runs the session on a fresh state and digests it after the chosen ticks. `after_tick`, when
// given, sees the state after every tick.
std::vector<TickDigest> RunSession(
    const std::function<void(int tick, const SharedState&)>& after_tick = {});

// The digests as lines "tick N XXXXXXXXXXXXXXXX", as tests/golden_digests.txt keeps them.
std::string FormatDigests(const std::vector<TickDigest>& digests);

}  // namespace ostrel::golden
