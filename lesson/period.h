#pragma once

// The reactor period: how fast the chain reaction grows or dies away, from a least-squares line
// through the logarithm of the detector's count over the ticks since the last change of the rods
// or the source, and the state that follows from it in words.

#include <cmath>
#include <cstdint>
#include <limits>

#include "lang/lesson_texts.h"
#include "lesson/observer.h"

namespace ostrel::lesson {

// The lesson's clock: a tick is 20 ms of the reactor's time, in slow motion too (which only shows
// the same ticks more slowly), and no time passes while paused.
inline constexpr double kSecondsPerTick = 0.02;

enum class ReactorState : std::uint8_t {
  CannotTellYet,          // too few neutrons, too short or too noisy to say
  Subcritical,            // the chain reaction dies away
  SubcriticalWithSource,  // a steady count with the source in: it multiplies its source
  Critical,               // a steady count without the source
  Supercritical,          // the chain reaction grows
};

// The state in words, as LessonTextOf gives them in the current language.
LessonWord WordOf(ReactorState state);

// A least-squares line y = a + b t through points (t, y), with the slope's standard error.
struct LineFit {
  int points = 0;
  double slope = 0;
  // Infinite with fewer than three points or no spread in t.
  double slope_error = 0;
};

// The line through the points that `point(i)` gives for i in 0..count - 1, each as {t, y}.
template <class Point>
LineFit FitLine(int count, Point point);

struct Period {
  ReactorState state = ReactorState::CannotTellYet;
  double growth = 0;        // the count's rate of growth, 1/s: the slope of ln(count)
  double growth_error = 0;  // its standard error, 1/s
  double seconds = 0;       // the period, 1 / growth (negative while dying away); 0 where none
  double doubling = 0;      // the doubling time, ln 2 / growth, while it grows; else 0
  double window = 0;        // the seconds of readings the fit covers
  std::int64_t first_tick = 0, last_tick = 0;  // the ticks it covers
};

// The period from the observer's readings as they stand.
Period PeriodOf(const Observer& observer);

// How the period reads its readings (the tests' own fits take the same ticks).
inline constexpr std::int64_t kPeriodWindowTicks = 3000;  // at most the last minute
inline constexpr std::int64_t kSettleTicks = 50;        // after a change, 1 s before the fit starts
inline constexpr std::int64_t kLeastWindowTicks = 250;  // at least 5 s in the fit
inline constexpr std::int64_t kSampleEveryTicks = 10;   // the fit takes every tenth tick

// The first tick the fit would take, from the observer's events and readings.
std::int64_t PeriodWindowStart(const Observer& observer);

template <class Point>
LineFit FitLine(int count, Point point) {
  LineFit fit;
  fit.points = count;
  fit.slope_error = std::numeric_limits<double>::infinity();
  if (count < 3)
    return fit;
  double mean_t = 0, mean_y = 0;
  for (int i = 0; i < count; ++i) {
    const auto [t, y] = point(i);
    mean_t += t;
    mean_y += y;
  }
  mean_t /= count;
  mean_y /= count;
  double stt = 0, sty = 0;
  for (int i = 0; i < count; ++i) {
    const auto [t, y] = point(i);
    stt += (t - mean_t) * (t - mean_t);
    sty += (t - mean_t) * (y - mean_y);
  }
  if (stt <= 0)
    return fit;
  fit.slope = sty / stt;
  double residuals = 0;
  for (int i = 0; i < count; ++i) {
    const auto [t, y] = point(i);
    const double r = y - mean_y - fit.slope * (t - mean_t);
    residuals += r * r;
  }
  fit.slope_error = std::sqrt(residuals / (count - 2) / stt);
  return fit;
}

}  // namespace ostrel::lesson
