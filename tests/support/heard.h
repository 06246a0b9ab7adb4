#pragma once

// What a listener picks out of a stretch of sound: where each click starts and where an alarm
// starts. The same reading serves the samples as rendered and as recorded from a sound server.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace ostrel::test_support {

// A click starts where a sample reaches `threshold` after a quiet of at least a third of a
// millisecond (at 48 kHz): the click's own ring dies away within that.
inline std::vector<std::int64_t> ClickOnsets(std::span<const float> samples,
                                             float threshold = 0.05F) {
  constexpr std::int64_t kQuiet = 16;
  std::vector<std::int64_t> onsets;
  std::int64_t last_loud = -kQuiet - 1;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::fabs(samples[i]) < threshold)
      continue;
    const auto at = static_cast<std::int64_t>(i);
    if (at - last_loud > kQuiet)
      onsets.push_back(at);
    last_loud = at;
  }
  return onsets;
}

// An alarm is sound that goes on: the first loud sample, from `from` on, of a quarter of a
// second in which at least 70 % of the milliseconds each reach `threshold`, its first 10 ms all
// of them. Clicks, a millisecond each, and the short cues, 150 ms at most, never fill so many.
// -1 where there is none.
inline std::int64_t AlarmOnset(std::span<const float> samples, std::size_t from = 0,
                               float threshold = 0.1F) {
  constexpr std::size_t kMs = 48;
  constexpr std::size_t kWindowMs = 250;
  constexpr std::size_t kLoudMsNeeded = kWindowMs * 7 / 10;
  constexpr std::size_t kLoudFromTheStartMs = 10;
  std::vector<std::size_t> loud_before{0};  // loud milliseconds before each, from `from`
  for (std::size_t ms = 0; from + (ms + 1) * kMs <= samples.size(); ++ms) {
    bool reached = false;
    for (std::size_t i = from + ms * kMs; i < from + (ms + 1) * kMs && !reached; ++i)
      reached = std::fabs(samples[i]) >= threshold;
    loud_before.push_back(loud_before.back() + (reached ? 1 : 0));
  }
  const std::size_t whole_ms = loud_before.size() - 1;
  for (std::size_t first = 0; first < whole_ms; ++first) {
    const std::size_t last = std::min(whole_ms, first + kWindowMs);
    const std::size_t start_end = std::min(whole_ms, first + kLoudFromTheStartMs);
    if (loud_before[start_end] - loud_before[first] < start_end - first ||
        loud_before[last] - loud_before[first] < kLoudMsNeeded)
      continue;
    for (std::size_t i = from + first * kMs;; ++i) {
      if (std::fabs(samples[i]) >= threshold)
        return static_cast<std::int64_t>(i);
    }
  }
  return -1;
}

}  // namespace ostrel::test_support
