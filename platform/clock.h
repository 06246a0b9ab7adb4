#pragma once

#include <cstdint>
#include <functional>

namespace ostrel {

// The two clocks the program reads: a monotonic high-resolution counter for the frame load and the
// wall clock that seeds the random generator. Tests put their own functions in.
struct Clock {
  std::function<std::int64_t()> PerformanceCounter;
  std::function<std::uint32_t()> RandomSeed;

  static Clock System();
};

}  // namespace ostrel
