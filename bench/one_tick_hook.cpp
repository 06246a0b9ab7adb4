// One full-store tick at a time, for tests/web/ticks_in_turns.mjs, which takes the builds' ticks in
// turns: in the page's benchmark module (Chromium) and in a module of its own under Node.

#include <emscripten/emscripten.h>

#include <memory>

#include "bench/full_store_timing.h"

namespace {
std::unique_ptr<ostrel::FullStoreTicks> full_store;  // made at the first call
}

// One full-store tick in milliseconds; the first call sets up the state and its untimed ticks.
extern "C" EMSCRIPTEN_KEEPALIVE double ostrel_time_one_full_store_tick() {
  if (!full_store)
    full_store = std::make_unique<ostrel::FullStoreTicks>();
  return full_store->TimeOne();
}
