#pragma once

#include <memory>

// The full-store tick timed alone, one source for the native build, WebAssembly under Node and
// WebAssembly in Chromium, so that make bench sets the three side by side: phases 4 to 13 with
// 99999 neutrons at the start of every timed tick, as BM_SimulationTick times them.

namespace ostrel {

struct SharedState;
namespace test_support {
class StoreSnapshot;
}

struct TickTimes {
  double median_ms = 0;  // what make bench compares: a stretch of slow ticks moves it less
  double mean_ms = 0;
};

// A started state past its first tick, with a full store to start every timed tick from. A few
// untimed ticks come first, so that an engine that compiles its fastest code only for what runs
// often (WebAssembly's) has done so.
class FullStoreTicks {
 public:
  FullStoreTicks();
  ~FullStoreTicks();
  // One tick from the full store, in milliseconds.
  double TimeOne();

 private:
  std::unique_ptr<SharedState> state_;
  std::unique_ptr<test_support::StoreSnapshot> full_;
};

// `ticks` timed ticks, each from the full store.
TickTimes TimeFullStoreTicks(int ticks);

}  // namespace ostrel
