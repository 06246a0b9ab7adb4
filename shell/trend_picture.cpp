/*
 * Draws the trend of a run into a Raster, labels it, and puts the same readings into words.
 * DrawTrend paints in layers, background, band, grid, marks, power and then count, so that later
 * ones cover earlier ones, and LabelTrend writes over the finished picture. Values become rows
 * through RowOfDecades and ticks become columns through TrendColumnOfTick, while DrawCurve runs
 * that time scale backwards. No state is kept between calls: each drawing reads the observer's
 * rings again.
 */
#include "shell/trend_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <utility>

#include "control/safety_circuit.h"
#include "lang/lesson_texts.h"
#include "shell/small_font.h"

namespace ostrel {
namespace {

using lesson::EventKind;

// Row 0 is the top, so the share of the scale is subtracted from the last row. At height 200 a
// count of 100 is 2 decades: 2 / 5 of 199 is 79.6, rounded to 80, which gives row 119. Values off
// the scale are clamped and lie on the top or bottom row.
int RowOfDecades(int height, double decades) {
  const double share = std::clamp(decades / kTrendDecades, 0.0, 1.0);
  return (height - 1) - static_cast<int>(std::lround(share * (height - 1)));
}

void HorizontalLine(Raster& picture, int y, TColor color, int dash) {
  for (int x = 0; x < picture.Width(); ++x) {
    // The test for 0 must come first, since it keeps the division from a zero dash. With dash 4,
    // columns 0 to 3 are drawn, 4 to 7 left out, 8 to 11 drawn.
    if (dash == 0 || (x / dash) % 2 == 0)
      picture.SetPixel(x, y, color);
  }
}

void VerticalLine(Raster& picture, int x, TColor color, int rows) {
  for (int y = 0; y < rows; ++y)
    picture.SetPixel(x, y, color);
}

void DrawGrid(Raster& picture) {
  for (int decade = 0; decade <= kTrendDecades; ++decade)
    HorizontalLine(picture, RowOfDecades(picture.Height(), decade), kTrendGrid, 0);
  // A line every 30 s back from the right edge.
  for (int seconds = 30; seconds < kTrendTicks / 50; seconds += 30)
    VerticalLine(picture,
                 TrendColumnOfTick(picture.Width(), kTrendTicks, kTrendTicks - seconds * 50),
                 kTrendGrid, picture.Height());
}

// The range's band: from its low trip (none in the lowest range: from the bottom) up to its high
// trip, the rows where the detector reads without tripping.
void DrawRangeBand(Raster& picture, int range_exponent) {
  const double full = std::pow(10.0, range_exponent);
  const int high = TrendRowOfCount(picture.Height(), full * (kHighDensityPercent + 1) / 100);
  const bool has_low = full > kLowestRange;
  const int low = has_low ? TrendRowOfCount(picture.Height(), full * kLowDensityPercent / 100)
                          : picture.Height() - 1;
  // The high trip has the smaller row number, so the fill runs from it down to the low one. The
  // trip lines come after the fill, which would otherwise cover them.
  for (int y = high; y <= low; ++y)
    HorizontalLine(picture, y, kTrendBand, 0);
  HorizontalLine(picture, high, kTrendTrip, 0);
  if (has_low)
    HorizontalLine(picture, low, kTrendTrip, 4);
  HorizontalLine(picture, TrendRowOfPower(picture.Height(), kPowerTripPercent), kTrendPowerTrip, 4);
}

// A trip or a scram is marked the picture's height; every other event by a stroke at the top, so
// that a rod driven out step by step leaves the curves in sight.
constexpr int kMarkStroke = 16;
int MarkRows(EventKind kind, int height) {
  return kind == EventKind::Trip || kind == EventKind::ManualScram ? height
                                                                   : std::min(kMarkStroke, height);
}

void DrawMarks(Raster& picture, const lesson::Observer& o) {
  const auto& events = o.Events();
  // Events are numbered through the whole run, and the ring keeps those from Oldest up to, but not
  // including, Pushed. An event older than the picture gets column -1 and is skipped; of two in
  // the same column, the later is drawn over the earlier.
  for (std::int64_t n = events.Oldest(); n < events.Pushed(); ++n) {
    const lesson::Event& e = events.At(n);
    const int x = TrendColumnOfTick(picture.Width(), o.Ticks(), e.tick);
    if (x >= 0)
      VerticalLine(picture, x, TrendMarkColor(e.kind), MarkRows(e.kind, picture.Height()));
  }
}

// A curve through each column's reading, joined column to column; a count of 0 breaks it.
template <class RowOf>
void DrawCurve(Raster& picture, const lesson::Observer& o, TColor color, RowOf row_of) {
  picture.SetPen(color);
  bool drawing = false;
  const int width = picture.Width();
  for (int x = 0; x < width; ++x) {
    // The inverse of TrendColumnOfTick: at width 480, column 479 is the newest tick and column 0
    // the one 5999 ticks before it. The width must be at least 2, as width - 1 is the divisor.
    const std::int64_t tick =
        o.Ticks() - static_cast<std::int64_t>(std::llround(static_cast<double>(width - 1 - x) *
                                                           (kTrendTicks - 1) / (width - 1)));
    // Ticks count from 1, so early in a run the left columns have no reading. Leaving drawing
    // false makes the next reading start with MoveTo instead of a line across the gap.
    if (tick < o.OldestTickKept() || tick < 1) {
      drawing = false;
      continue;
    }
    const int y = row_of(o.ReadingOfTick(tick));
    if (y < 0) {
      drawing = false;
      continue;
    }
    if (drawing) {
      picture.LineTo(x, y);
    } else {
      picture.MoveTo(x, y);
    }
    // A reading with a gap on both sides has no line leading to or from it; this pixel alone shows
    // it.
    picture.SetPixel(x, y, color);
    drawing = true;
  }
}

// One decimal with a point, as CRPos writes the rod's position.
std::string OneDecimal(double value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.1f", value);
  return digits;
}

std::string Seconds(double seconds) {
  return OneDecimal(seconds) + " s";
}

}  // namespace

TColor TrendMarkColor(EventKind kind) {
  switch (kind) {
    case EventKind::RodStep:
      return RGB(0, 150, 255);
    case EventKind::Armed:
      return RGB(0, 160, 0);
    case EventKind::Trip:
    case EventKind::ManualScram:
      return RGB(255, 0, 0);
    case EventKind::InterlockRefused:
      return RGB(255, 140, 0);
    case EventKind::RangeChanged:
      return RGB(140, 140, 140);
    case EventKind::SourceIn:
    case EventKind::SourceOut:
      return RGB(255, 0, 255);
    case EventKind::ProfileStarted:
    case EventKind::ProfileEnded:
      return RGB(160, 130, 0);
  }
  return kBlack;
}

int TrendRowOfCount(int height, double count) {
  return count > 0 ? RowOfDecades(height, std::log10(count)) : -1;
}

// Dividing by the lowest power puts the bottom line at 0 decades: 1 % is 100 times 0.01 %, so 2
// decades, the row of a count of 100.
int TrendRowOfPower(int height, double power_percent) {
  return power_percent > 0 ? RowOfDecades(height, std::log10(power_percent / kTrendLowestPower))
                           : -1;
}

int TrendColumnOfTick(int width, std::int64_t newest_tick, std::int64_t tick) {
  const std::int64_t age = newest_tick - tick;
  if (age < 0 || age >= kTrendTicks)
    return -1;
  // At width 480 a tick 1500 ticks (30 s) back lies 119.8 columns from the right edge, rounded to
  // 120, so in column 359.
  return (width - 1) -
         static_cast<int>(std::lround(static_cast<double>(age) * (width - 1) / (kTrendTicks - 1)));
}

void DrawTrend(Raster& picture, const lesson::Observer& observer) {
  picture.Fill(kTrendBackground);
  // Before the first tick there is no newest reading to ask for, so the band of range 2, full
  // scale 100, is shown.
  const int range = observer.Ticks() > 0 ? observer.Readings().Newest().range : 2;
  DrawRangeBand(picture, range);
  DrawGrid(picture);
  DrawMarks(picture, observer);
  const int height = picture.Height();
  DrawCurve(picture, observer, kTrendPower,
            [height](const lesson::Reading& r) { return TrendRowOfPower(height, r.power); });
  DrawCurve(picture, observer, kTrendCount,
            [height](const lesson::Reading& r) { return TrendRowOfCount(height, r.count); });
}

void LabelTrend(Raster& picture, const SharedState& s) {
  const int height = picture.Height();
  constexpr int kPowerColumn = 7 * kSmallAdvance;  // after the widest count and a blank
  constexpr const char* kCounts[] = {"1", "10", "100", "1000", "10000", "100000"};
  constexpr const char* kPowers[] = {"0.01 %", "0.1 %", "1 %", "10 %", "100 %", "1000 %"};
  static_assert(std::size(kCounts) == kTrendDecades + 1 && std::size(kPowers) == kTrendDecades + 1);
  for (int decade = 0; decade <= kTrendDecades; ++decade) {
    // Just above its line, or under it where the line is the picture's top.
    const int line = RowOfDecades(height, decade);
    const int top = line >= kSmallGlyphHeight + 2 ? line - kSmallGlyphHeight - 1 : line + 2;
    DrawSmallText(picture, 2, top, kCounts[decade], kTrendCount, kTrendBackground);
    DrawSmallText(picture, 2 + kPowerColumn, top, kPowers[decade], kTrendPower, kTrendBackground);
  }
  for (int seconds = 30; seconds < kTrendTicks / 50; seconds += 30) {
    const std::string label = "-" + std::to_string(seconds) + " s";
    const int x = TrendColumnOfTick(picture.Width(), kTrendTicks, kTrendTicks - seconds * 50);
    DrawSmallText(picture, x - SmallTextWidth(label) / 2, height - kSmallGlyphHeight - 2, label,
                  kTrendCount, kTrendBackground);
  }
  // The key: a stroke of each curve's colour before its name, beside the labels, under the
  // events' strokes at the top.
  int x = 2 + kPowerColumn + 7 * kSmallAdvance;
  const int y = kMarkStroke + 3;
  for (const auto& [word, color] :
       {std::pair{LessonWord::Neutrons, kTrendCount}, std::pair{LessonWord::Power, kTrendPower}}) {
    const std::string name = LessonTextOf(s, word);
    // Four blanks lead each name: the stroke below fills the width of three, and the fourth keeps
    // it apart from the word.
    DrawSmallText(picture, x, y, std::string(4, ' ') + name, color, kTrendBackground);
    for (int dx = 0; dx < 3 * kSmallAdvance; ++dx) {
      picture.SetPixel(x + dx, y + kSmallGlyphHeight / 2, color);
      picture.SetPixel(x + dx, y + kSmallGlyphHeight / 2 + 1, color);
    }
    x += SmallTextWidth(std::string(4, ' ') + name) + 3 * kSmallAdvance;
  }
}

TrendWords TrendWordsOf(const SharedState& s, const lesson::Observer& observer,
                        const lesson::Period& period) {
  auto word = [&](LessonWord w) { return std::string(LessonTextOf(s, w)); };
  TrendWords words;
  words.title = word(LessonWord::TrendTitle);
  words.state = word(lesson::WordOf(period.state));
  // Any period but 0 is written, a negative one too, while a doubling time is written only above
  // 0, since a falling count never doubles.
  words.period = word(LessonWord::Period) + ": " +
                 (period.seconds != 0 ? Seconds(period.seconds) : std::string("\u2013"));
  words.doubling = word(LessonWord::DoublingTime) + ": " +
                   (period.doubling > 0 ? Seconds(period.doubling) : std::string("\u2013"));
  const lesson::Reading newest =
      observer.Ticks() > 0 ? observer.Readings().Newest() : lesson::Reading{};
  words.told = words.state + ". " + words.period + ", " + words.doubling;
  words.summary = words.state + ". " + words.period + ", " + words.doubling + ". " +
                  word(LessonWord::Neutrons) + ": " + std::to_string(newest.count) + ", " +
                  word(LessonWord::Power) + ": " + OneDecimal(newest.power) + " %.";
  return words;
}

}  // namespace ostrel
