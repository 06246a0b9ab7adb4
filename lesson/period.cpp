#include "lesson/period.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace ostrel::lesson {

namespace {

// How sure the fit must be: its slope this many standard errors from zero to say the count grows
// or falls, and within this many of the steady band below to say it is steady.
constexpr double kSureErrors = 3;
constexpr double kSteadyErrors = 2;
// A count whose period is longer than 25 s either way is steady for the lesson: over a minute
// it would change by less than its own noise at a few dozen neutrons.
constexpr double kSteadyGrowth = 1.0 / 25;
// Below 10 neutrons on average the count is too few to fit; a reactor without its source that
// has kept at most a handful over the last 5 s, each soon gone, multiplies nothing.
constexpr double kLeastMeanCount = 10;
constexpr std::int32_t kAHandful = 5;
// A chain reaction's count wanders: each neutron's fate is its own draw, so the logarithm of a
// count of n moves like a random walk whose steps shrink as 1 / sqrt(n), and a line fitted over a
// window of W seconds tilts by chance about sqrt(kWander / (n W)) either way, whatever the
// residuals say (a random walk's lie close together, and the fit's own error is far too small).
// Held at a steady count with the source in, windows of 30 s gave tilts of up to 0.05 / s at
// 30 neutrons; kWander makes that under three errors.
constexpr double kWander = 0.25;

ReactorState StateOf(const LineFit& fit, bool source_in) {
  if (fit.slope - kSureErrors * fit.slope_error > 0)
    return ReactorState::Supercritical;
  if (fit.slope + kSureErrors * fit.slope_error < 0)
    return ReactorState::Subcritical;
  // No trend seen, where the fit is sure enough that it would have seen the shortest steady one.
  if (kSteadyErrors * fit.slope_error <= kSteadyGrowth)
    return source_in ? ReactorState::SubcriticalWithSource : ReactorState::Critical;
  return ReactorState::CannotTellYet;
}

}  // namespace

LessonWord WordOf(ReactorState state) {
  switch (state) {
    case ReactorState::Subcritical:
      return LessonWord::Subcritical;
    case ReactorState::SubcriticalWithSource:
      return LessonWord::SubcriticalWithSource;
    case ReactorState::Critical:
      return LessonWord::Critical;
    case ReactorState::Supercritical:
      return LessonWord::Supercritical;
    case ReactorState::CannotTellYet:
      break;
  }
  return LessonWord::CannotTellYet;
}

std::int64_t PeriodWindowStart(const Observer& observer) {
  std::int64_t start =
      std::max(observer.OldestTickKept(), observer.Ticks() - kPeriodWindowTicks + 1);
  const auto& events = observer.Events();
  for (std::int64_t n = events.Pushed() - 1; n >= events.Oldest(); --n) {
    const Event& e = events.At(n);
    if (e.tick + kSettleTicks < start)
      break;
    if (ChangesReactivity(e.kind)) {
      start = std::max(start, e.tick + 1 + kSettleTicks);
      break;
    }
  }
  return start;
}

Period PeriodOf(const Observer& observer) {
  Period p;
  const std::int64_t last = observer.Ticks();
  const std::int64_t first = PeriodWindowStart(observer);
  p.first_tick = first;
  p.last_tick = last;
  if (last - first + 1 < kLeastWindowTicks)
    return p;
  p.window = static_cast<double>(last - first) * kSecondsPerTick;

  // Every tenth tick, counted back from the newest: the count's logarithm where it has neutrons.
  std::array<std::pair<double, double>, kPeriodWindowTicks / kSampleEveryTicks + 1> points;
  int fitted = 0, samples = 0;
  double sum = 0;
  std::int32_t most = 0;
  for (std::int64_t tick = last; tick >= first; tick -= kSampleEveryTicks, ++samples) {
    const std::int32_t count = observer.ReadingOfTick(tick).count;
    sum += count;
    if (last - tick < kLeastWindowTicks)
      most = std::max(most, count);
    if (count > 0)
      points[fitted++] = {static_cast<double>(tick) * kSecondsPerTick,
                          std::log(static_cast<double>(count))};
  }
  const bool source_in = observer.ReadingOfTick(last).source_in;
  if (sum / samples < kLeastMeanCount) {
    if (!source_in && most <= kAHandful)
      p.state = ReactorState::Subcritical;
    return p;
  }
  LineFit fit = FitLine(fitted, [&](int i) { return points[i]; });
  fit.slope_error = std::max(fit.slope_error, std::sqrt(kWander / (sum / samples * p.window)));
  p.growth = fit.slope;
  p.growth_error = fit.slope_error;
  p.state = StateOf(fit, source_in);
  if (p.state == ReactorState::Supercritical || p.state == ReactorState::Subcritical)
    p.seconds = 1 / fit.slope;
  if (p.state == ReactorState::Supercritical)
    p.doubling = std::log(2.0) / fit.slope;
  return p;
}

}  // namespace ostrel::lesson
