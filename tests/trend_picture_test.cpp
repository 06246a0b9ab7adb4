// The trend window's picture and words, from readings the test puts before the observer itself:
// where a count and a power are drawn, the range's band between its trips, the events' marks, and
// the period and state in both languages, the labels and the key.

#include <gtest/gtest.h>

#include <cmath>

#include "control/control_rod.h"
#include "lang/language.h"
#include "shell/small_font.h"
#include "shell/trend_picture.h"
#include "tests/support/simulator.h"

namespace ostrel {
namespace {

// A state whose instruments read what the test sets, for the observer to read after a "tick".
struct Readings {
  Readings() : s(test_support::StartedState(1)) {}
  void Show(int count, float power, int range = 2) {
    s->NextFree = count + 1;
    s->PowerLevel = power;
    s->RangeExponent = range;
    observer.AfterTick(*s);
  }
  std::unique_ptr<SharedState> s;
  lesson::Observer observer;
};

// A count held for two minutes stands on its decade's row at every column; the power likewise.
TEST(TrendPicture, DrawsTheCountAndThePowerOnTheirDecadesRows) {
  struct Case {
    int count;
    float power;
    int count_row, power_row;  // on the 200 rows: five decades of 199 / 5 rows
  };
  const Case cases[] = {
      {1, 0.01f, 199, 199},    {10, 0.1f, 159, 159},
      {1000, 100.0f, 80, 80},  // a count of 100 and 1 % share a line, so 1000 and 10 % do
      {100000, 1000.0f, 0, 0}, {100, 10.0f, 119, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Readings r;
    for (int tick = 0; tick < kTrendTicks; ++tick)
      r.Show(c.count, c.power, 5);
    Raster picture(kTrendWidth, kTrendHeight);
    DrawTrend(picture, r.observer);
    for (int x : {0, 1, kTrendWidth / 2, kTrendWidth - 1}) {
      EXPECT_EQ(picture.Pixel(x, c.count_row), kTrendCount) << "column " << x;
      if (c.power_row != c.count_row) {
        EXPECT_EQ(picture.Pixel(x, c.power_row), kTrendPower) << "column " << x;
      }
    }
  }
}

// A growing count rises from left to right, and the columns before the first reading stay empty.
TEST(TrendPicture, ARunShorterThanTwoMinutesFillsOnlyTheRightOfThePicture) {
  Readings r;
  for (int tick = 0; tick < kTrendTicks / 2; ++tick)
    r.Show(static_cast<int>(10 * std::exp(tick / 1000.0)), 0, 5);
  Raster picture(kTrendWidth, kTrendHeight);
  DrawTrend(picture, r.observer);
  auto rows_of = [&](int x, TColor color) {
    std::vector<int> rows;
    for (int y = 0; y < kTrendHeight; ++y)
      if (picture.Pixel(x, y) == color)
        rows.push_back(y);
    return rows;
  };
  EXPECT_TRUE(rows_of(kTrendWidth / 4, kTrendCount).empty());
  const std::vector<int> at_half = rows_of(kTrendWidth / 2 + 2, kTrendCount);
  const std::vector<int> at_end = rows_of(kTrendWidth - 1, kTrendCount);
  ASSERT_FALSE(at_half.empty());
  ASSERT_FALSE(at_end.empty());
  EXPECT_LT(at_end.front(), at_half.front());  // higher up: more neutrons
  EXPECT_EQ(at_end.back(), TrendRowOfCount(kTrendHeight, r.s->NextFree - 1));
}

// The band between the range's trips: in the lowest range from the bottom up to 91, elsewhere
// from 3 % to 91 % of the range, with the trips' lines at its edges.
TEST(TrendPicture, ShadesTheCurrentRangesBandBetweenItsTrips) {
  for (int range = 2; range <= 5; ++range) {
    SCOPED_TRACE(range);
    Readings r;
    r.Show(0, 0, range);
    Raster picture(kTrendWidth, kTrendHeight);
    DrawTrend(picture, r.observer);
    const double full = std::pow(10.0, range);
    const int high = TrendRowOfCount(kTrendHeight, 0.91 * full);
    const int low = range == 2 ? kTrendHeight : TrendRowOfCount(kTrendHeight, 0.03 * full);
    const int x = 9;  // off the grid's lines, on a dash of the low trip's line (8..11)
    EXPECT_EQ(picture.Pixel(x, high), kTrendTrip);
    EXPECT_NE(picture.Pixel(x, high - 1), kTrendBand);
    EXPECT_EQ(picture.Pixel(x, (high + low) / 2 + 1), kTrendBand);
    if (range > 2) {
      EXPECT_EQ(picture.Pixel(x, low), kTrendTrip);
      EXPECT_NE(picture.Pixel(x, low + 1), kTrendBand);
    }
  }
}

TEST(TrendPicture, MarksAnEventAtItsTick) {
  Readings r;
  Timer1Timer(*r.s);  // the map rendered, the circuit tripped as at start
  r.Show(0, 0, 2);
  for (int tick = 0; tick < 3000; ++tick)
    r.Show(0, 0);
  r.s->Tripped = false;  // armed, as the safety rod up leaves it
  r.observer.AfterHandler(*r.s);
  const std::int64_t armed_at = r.observer.Ticks();
  for (int tick = 0; tick < 1000; ++tick)
    r.Show(0, 0);
  Raster picture(kTrendWidth, kTrendHeight);
  DrawTrend(picture, r.observer);
  const int x = TrendColumnOfTick(kTrendWidth, r.observer.Ticks(), armed_at);
  ASSERT_GE(x, 0);
  EXPECT_EQ(picture.Pixel(x, 10), TrendMarkColor(lesson::EventKind::Armed));
  EXPECT_NE(picture.Pixel(x - 2, 10), TrendMarkColor(lesson::EventKind::Armed));
  EXPECT_NE(picture.Pixel(x, kTrendHeight / 2), TrendMarkColor(lesson::EventKind::Armed))
      << "arming is marked at the top only";
  // A scram is marked the picture's height.
  r.s->Tripped = true;
  r.s->Form1.Memo1.Text = r.s->MsgManualScram;
  r.observer.AfterHandler(*r.s);
  DrawTrend(picture, r.observer);
  EXPECT_EQ(picture.Pixel(kTrendWidth - 1, kTrendHeight / 2),
            TrendMarkColor(lesson::EventKind::ManualScram));
  EXPECT_EQ(x, kTrendWidth - 1 - static_cast<int>(std::lround(1000.0 * 479 / 5999)));
}

TEST(TrendPicture, TellsThePeriodTheDoublingTimeAndTheStateInBothLanguages) {
  Readings r;
  // A count doubling every 10 s exactly: 500 ticks.
  for (int tick = 0; tick < 3000; ++tick)
    r.Show(static_cast<int>(std::lround(100 * std::exp2(tick / 500.0))), 12.5f, 5);
  const lesson::Period period = lesson::PeriodOf(r.observer);
  TrendWords german = TrendWordsOf(*r.s, r.observer, period);
  EXPECT_EQ(german.title, "Verlauf");
  EXPECT_EQ(german.state, "überkritisch");
  EXPECT_EQ(german.doubling, "Verdopplungszeit: 10.0 s");
  EXPECT_EQ(german.period, "Periode: 14.4 s");
  EXPECT_EQ(german.summary, "überkritisch. Periode: 14.4 s, Verdopplungszeit: 10.0 s. Neutronen: " +
                                std::to_string(r.s->NextFree - 1) + ", Leistung: 12.5 %.");
  LanguageClick(*r.s);
  TrendWords english = TrendWordsOf(*r.s, r.observer, period);
  EXPECT_EQ(english.title, "Trend");
  EXPECT_EQ(english.state, "supercritical");
  EXPECT_EQ(english.doubling, "Doubling time: 10.0 s");
  // Nothing fitted yet: dashes.
  Readings fresh;
  fresh.Show(2, 0);
  const TrendWords none = TrendWordsOf(*fresh.s, fresh.observer, lesson::PeriodOf(fresh.observer));
  EXPECT_EQ(none.state, "noch nicht erkennbar");
  EXPECT_EQ(none.period, "Periode: \u2013");
  EXPECT_EQ(none.doubling, "Verdopplungszeit: \u2013");
}

}  // namespace
}  // namespace ostrel

namespace ostrel {
namespace {

// The picture's font draws each glyph as its rows say, left to right from the top, on a box one
// pixel wider than the text; a character it lacks stands blank.
TEST(TrendPicture, ItsFontDrawsEachGlyphAsDrawnAndLacksNone) {
  Raster picture(20, 10);
  picture.Fill(kWhite);
  DrawSmallText(picture, 1, 1, "1?", kBlack, RGB(0, 0, 255));
  const char* const one[] = {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."};
  for (int row = 0; row < kSmallGlyphHeight; ++row) {
    for (int column = 0; column < kSmallGlyphWidth; ++column) {
      EXPECT_EQ(picture.Pixel(1 + column, 1 + row),
                one[row][column] == '#' ? kBlack : RGB(0, 0, 255))
          << "row " << row << " column " << column;
      EXPECT_EQ(picture.Pixel(1 + kSmallAdvance + column, 1 + row), RGB(0, 0, 255))
          << "no glyph for ?";
    }
  }
  EXPECT_EQ(picture.Pixel(0, 0), RGB(0, 0, 255)) << "the box begins a pixel before the text";
  EXPECT_EQ(picture.Pixel(1 + SmallTextWidth("1?") + 1, 1), kWhite) << "and ends a pixel after";
  EXPECT_FALSE(SmallFontHas("1?"));
}

// The labels and the key stand in the language of the interface, every character of theirs in
// the font, and leave the newest 25 s of the curves as drawn above the time's labels.
TEST(TrendPicture, LabelsItsAxesAndItsKeyInTheInterfacesLanguage) {
  Readings r;
  for (int tick = 0; tick < kTrendTicks; ++tick)
    r.Show(300 + tick % 7, 3.0f, 3);
  Raster drawn(kTrendWidth, kTrendHeight);
  DrawTrend(drawn, r.observer);
  Raster pictures[2] = {drawn, drawn};
  for (Raster& labelled : pictures) {
    for (LessonWord word : {LessonWord::Neutrons, LessonWord::Power})
      EXPECT_TRUE(SmallFontHas(LessonTextOf(*r.s, word))) << LessonTextOf(*r.s, word);
    LabelTrend(labelled, *r.s);
    LanguageClick(*r.s);
  }
  EXPECT_FALSE(pictures[0] == pictures[1]) << "the key's words follow the language";
  const int newest = TrendColumnOfTick(kTrendWidth, kTrendTicks, kTrendTicks - 25 * 50);
  int labels = 0;
  for (int y = 0; y < kTrendHeight; ++y) {
    for (int x = 0; x < kTrendWidth; ++x) {
      const bool changed = !(pictures[0].Pixel(x, y) == drawn.Pixel(x, y));
      labels += changed;
      if (x >= newest && y < kTrendHeight - kSmallGlyphHeight - 3) {
        EXPECT_FALSE(changed) << "the newest readings at " << x << ", " << y;
      }
    }
  }
  EXPECT_GT(labels, 500) << "the labels and the key stand in the picture";
  // The lowest decade's count, 1, at the left above its line, in the count's ink.
  EXPECT_EQ(pictures[0].Pixel(2 + 2, kTrendHeight - 1 - kSmallGlyphHeight - 1), kTrendCount);
}

}  // namespace
}  // namespace ostrel
