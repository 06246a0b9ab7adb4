#pragma once

// The trend window's picture and words, drawn here for both shells as the other pictures are: the
// detector's count and the power on a logarithmic scale over the last two minutes, the measuring
// range's band between its trips, a mark at each event, and beside it the period, the doubling
// time and the reactor's state in the current language.

#include <string>

#include "lesson/observer.h"
#include "lesson/period.h"
#include "platform/raster.h"
#include "state/shared_state.h"

namespace ostrel {

inline constexpr int kTrendWidth = 480, kTrendHeight = 200;  // the picture's pixels at scale 1
inline constexpr int kTrendTicks = 6000;                     // two minutes at 20 ms
// Five decades: the count from 1 to 100000 on the left, the power from 0.01 to 1000 % on the
// right, so that a count of 100 and 1 % of power share a line.
inline constexpr int kTrendDecades = 5;
inline constexpr double kTrendLowestPower = 0.01;

inline constexpr TColor kTrendBackground = kWhite;
inline constexpr TColor kTrendGrid = RGB(215, 215, 215);
inline constexpr TColor kTrendBand = RGB(222, 242, 222);  // the range's band between its trips
inline constexpr TColor kTrendTrip = RGB(220, 0, 0);      // where the range's trips lie
inline constexpr TColor kTrendCount = kBlack;
inline constexpr TColor kTrendPower = RGB(0, 70, 200);
inline constexpr TColor kTrendPowerTrip = RGB(120, 150, 230);

// Each event's mark, at the event's tick: a line the picture's height for a trip or a scram, a
// stroke of 16 rows at the top for any other.
TColor TrendMarkColor(lesson::EventKind kind);

// The picture's row of a count (0 and below: none, -1) and of a power, its column of a tick
// (-1 where the tick lies before the picture's two minutes).
int TrendRowOfCount(int height, double count);
int TrendRowOfPower(int height, double power_percent);
int TrendColumnOfTick(int width, std::int64_t newest_tick, std::int64_t tick);

// Draws the whole picture anew at its own size from the observer's readings and events.
void DrawTrend(Raster& picture, const lesson::Observer& observer);

// The axes' labels and the key over the picture as DrawTrend drew it, in the interface's
// language: at the left each decade's line with its count (black, as the count's curve) and its
// power (blue), under the vertical lines the seconds back from now, and beside the labels a key
// of the two curves. Drawn in the picture's own small font, the same pixels in both shells.
void LabelTrend(Raster& picture, const SharedState& s);

// Both shells draw the picture anew every tenth tick (five times a second) while time runs and
// after every single step: the tick whose drawing the picture shows after `ticks`.
inline constexpr std::int64_t kTrendTicksBetweenDrawings = 10;
inline constexpr std::int64_t TrendDrawingTick(std::int64_t ticks, bool paused) {
  return paused ? ticks : ticks - ticks % kTrendTicksBetweenDrawings;
}
// The trend in words follows for assistive tools at most every 5 s while time runs (each change
// is an event a screen reader hears of), and at once after a step.
inline constexpr int kTrendWordsApartMs = 5000;
// Both shells tell the reactor's state, with its period and doubling time, as it changes, read
// after every tenth tick and told at most every 3 s (a state at the edge of its fit may change
// back and forth).
inline constexpr int kStateToldApartMs = 3000;
inline constexpr std::int64_t kTicksBetweenStateReadings = 10;

// The words beside the picture, in the interface's language.
struct TrendWords {
  std::string title;     // "Verlauf" / "Trend"
  std::string state;     // the reactor's state
  std::string period;    // "Period: 14.6 s", or a dash where none
  std::string doubling;  // "Doubling time: 10.1 s", or a dash where it does not grow
  std::string summary;   // all of it, with the count and power, for assistive tools
  std::string told;      // the state, the period and the doubling time, as told when it changes
};
TrendWords TrendWordsOf(const SharedState& s, const lesson::Observer& observer,
                        const lesson::Period& period);

}  // namespace ostrel
