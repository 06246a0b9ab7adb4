// For the page's benchmark only, in a module of its own (build/web-bench/): fills the store to
// 99999 neutrons, as the desktop's main-window benchmark does after every tick, and times the
// full-store tick with the native benchmark's own source, in Chromium.

#include <emscripten/emscripten.h>

#include "bench/full_store_timing.h"
#include "shell/web/module_boundary.h"
#include "state/shared_state.h"
#include "tests/support/full_store.h"

namespace ostrel {
SharedState& WebState();
}

namespace {
namespace boundary = ostrel::boundary;
ostrel::TickTimes last_times;
// The hooks' rows, for the page's side to pass their calls (one_tick_hook.cpp's too).
const boundary::Export kFillStoreTakes{"ostrel_fill_store", {}};
const boundary::Export kTimeTicksTakes{"ostrel_time_full_store_ticks",
                                       {boundary::Whole("ticks", 1, 100000)}};
const boundary::Export kLastMeanTakes{"ostrel_last_mean_tick", {}};
const boundary::Export kTimeOneTakes{"ostrel_time_one_full_store_tick", {}};
const boundary::Export kSeedTakes{"ostrel_seed", {boundary::Whole("seed", 0, 2147483647)}};
const boundary::Export kLiveTakes{"ostrel_live_neutrons", {}};
const boundary::Export kFramesTakes{"ostrel_frames_copied", {}};
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void ostrel_fill_store() {
  ostrel::test_support::FillStore(ostrel::WebState(), 1);
}

// The median of `ticks` full-store ticks in milliseconds; the mean of the same ticks comes from
// ostrel_last_mean_tick.
extern "C" EMSCRIPTEN_KEEPALIVE double ostrel_time_full_store_ticks(int ticks) {
  if (!kTimeTicksTakes.Accepts(ticks))
    return 0;
  last_times = ostrel::TimeFullStoreTicks(ticks);
  return last_times.median_ms;
}

extern "C" EMSCRIPTEN_KEEPALIVE double ostrel_last_mean_tick() {
  return last_times.mean_ms;
}

// The generator's seed, so that a benchmark's script reaches the same state on every run.
extern "C" EMSCRIPTEN_KEEPALIVE void ostrel_seed(int seed) {
  if (kSeedTakes.Accepts(seed))
    ostrel::WebState().Random.Seed(static_cast<std::uint32_t>(seed));
}

// How many neutrons live now.
extern "C" EMSCRIPTEN_KEEPALIVE int ostrel_live_neutrons() {
  const ostrel::SharedState& s = ostrel::WebState();
  int live = 0;
  for (std::int32_t slot = 1; slot < s.NextFree; ++slot)
    live += s.Neutrons.Alive[slot];
  return live;
}

// How many ticks have copied their frame into the core view: a running reactor's ticks.
extern "C" EMSCRIPTEN_KEEPALIVE double ostrel_frames_copied() {
  return static_cast<double>(ostrel::WebState().Form1.FramesShown);
}
