/*
 * Builds a Clock on std::chrono, with steady nanoseconds for intervals and wall-clock microseconds
 * for seeds.
 */
#include "platform/clock.h"

#include <chrono>

namespace ostrel {

Clock Clock::System() {
  Clock c;
  c.PerformanceCounter = [] {
    return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
  };
  c.RandomSeed = [] {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    // Folds the high half in; the low half alone would repeat about every 71.6 minutes.
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
  };
  return c;
}

}  // namespace ostrel
