// The operating log: the rows a seeded approach to criticality leaves, with what the
// instruments read at each as the test reads them itself; the rows through a language toggle;
// the copied text read back as a table; and the critical position against the test's own
// extrapolation of 1/M.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "control/control_rod.h"
#include "control/neutron_source.h"
#include "control/safety_circuit.h"
#include "instruments/detector_power.h"
#include "lang/language.h"
#include "lesson/lesson_format.h"
#include "lesson/operating_log.h"
#include "lesson/state_line.h"
#include "shell/tick_driver.h"
#include "tests/support/simulator.h"

namespace ostrel {
namespace {

using lesson::LogEntry;
using lesson::LogRow;

// What the test itself expects of a row: the event's words in both languages and the figures.
struct ExpectedRow {
  std::string german, english;
  std::int64_t tick;
  double rod_percent;
  int range;
  double mean, spread, seconds;
  float power;
  int fissions;
  double period;  // the model's, read when the row was written
};

// A seeded approach to criticality, driven as a class would: arm, source in, ten steps of the
// rod of two clicks each with a reading noted 10 s after each, the range raised when the state
// line warns of the high-density trip, and the manual scram at the end.
struct Approach {
  explicit Approach(std::uint32_t seed) : s(test_support::StartedState(seed)), driver(*s) {}

  void Tick() {
    driver.TimerEvent();
    counts.push_back(s->NextFree - 1);
    const auto line = lesson::StateLineOf(*s, driver.Observer());
    if (line.next == lesson::NextStep::NearTheHighDensityTrip) {
      ASSERT_LT(s->RangeExponent, kHighestExponent);
      Button3Click(*s);
      driver.AfterHandler();
      Expect("Messbereich 10" + std::string(s->RangeExponent == 3 ? "³" : "⁴"),
             "Range 10" + std::string(s->RangeExponent == 3 ? "³" : "⁴"));
    }
  }
  void Click(void (*handler)(SharedState&), bool changes_reactivity) {
    handler(*s);
    driver.AfterHandler();
    if (changes_reactivity)
      changed_at = Ticks();
  }
  std::int64_t Ticks() const { return static_cast<std::int64_t>(counts.size()); }
  // The row the log should just have written, with the test's own reading of the instruments.
  void Expect(std::string german, std::string english) {
    ExpectedRow row{std::move(german), std::move(english), Ticks(), 0, 0, 0, 0, 0, 0, 0, 0};
    row.rod_percent = std::strtod(s->Form1.CRPos.Caption.c_str(), nullptr);
    row.range = static_cast<int>(std::lround(std::pow(10, s->RangeExponent)));
    // The count since the last change of the rod, the circuit or the source, at most 5 s.
    const std::int64_t first = std::min(Ticks(), std::max(changed_at + 1, Ticks() - 249));
    const std::vector<std::int32_t> window(counts.begin() + (first - 1), counts.end());
    double sum = 0, squares = 0;
    for (std::int32_t c : window)
      sum += c;
    row.mean = sum / window.size();
    for (std::int32_t c : window)
      squares += (c - row.mean) * (c - row.mean);
    row.spread = window.size() > 1 ? std::sqrt(squares / (window.size() - 1)) : 0;
    row.seconds = window.size() * 0.02;
    row.power = s->PowerLevel;
    row.fissions = s->TotalFissions;
    row.period = lesson::PeriodOf(driver.Observer()).seconds;
    expected.push_back(row);
    lines.push_back(lesson::StateLineText(*s, lesson::StateLineOf(*s, driver.Observer())));
  }

  void Run() {
    Tick();
    Click(SCR_UPClick, true);
    Expect("Scharf geschaltet", "Armed");
    Click(SinClick, true);
    Expect("Quelle eingefahren", "Source in");
    for (int step = 0; step < 10; ++step) {
      Click(SpinButton1UpClick, true);
      Click(SpinButton1UpClick, true);
      for (int tick = 0; tick < 500; ++tick) {
        Tick();
        ASSERT_FALSE(s->Tripped) << "step " << step << ": " << s->Form1.Memo1.Text;
      }
      driver.NoteReading();
      Expect("Messwert notiert", "Reading noted");
      readings.push_back(expected.back());
    }
    Click(ScramClick, true);
    Expect("Handauslösung", "Manually Triggered Scram");
  }

  std::unique_ptr<SharedState> s;
  TickDriver driver;
  std::vector<std::int32_t> counts;  // after tick i + 1, as the test reads them
  std::int64_t changed_at = 0;
  std::vector<ExpectedRow> expected, readings;
  std::vector<std::string> lines;  // the state line as each row was written, to read
};

constexpr std::uint32_t kSeed = 2;

void ExpectRowsAsWritten(const Approach& run) {
  const auto& rows = run.driver.Log().Rows();
  ASSERT_EQ(rows.Pushed(), static_cast<std::int64_t>(run.expected.size()));
  for (std::size_t i = 0; i < run.expected.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i) + " " + run.expected[i].english);
    const LogRow& row = rows.At(static_cast<std::int64_t>(i));
    const ExpectedRow& e = run.expected[i];
    EXPECT_EQ(lesson::LogEntryText(*run.s, row), InterfaceIsEnglish(*run.s) ? e.english : e.german);
    EXPECT_EQ(row.tick, e.tick);
    EXPECT_NEAR(row.rod_tenths / 10.0, e.rod_percent, 1e-9);
    EXPECT_EQ(row.range, e.range);
    EXPECT_NEAR(row.mean_count, e.mean, 1e-9);
    EXPECT_NEAR(row.spread, e.spread, 1e-9);
    EXPECT_NEAR(row.averaged_seconds, e.seconds, 1e-9);
    EXPECT_EQ(row.power, e.power);
    EXPECT_EQ(row.fissions, e.fissions);
    EXPECT_EQ(row.period_seconds, e.period);
  }
}

std::vector<std::vector<std::string>> ReadTabSeparated(const std::string& text) {
  std::vector<std::vector<std::string>> table;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      cells.push_back(line.substr(start, tab - start));
    cells.push_back(line.substr(start));
    table.push_back(cells);
  }
  return table;
}

// A cell read as a number with the decimal separator of the language it was copied in.
double NumberOf(std::string cell, bool english) {
  if (!english) {
    EXPECT_EQ(cell.find('.'), std::string::npos) << cell;
    std::replace(cell.begin(), cell.end(), ',', '.');
  } else {
    EXPECT_EQ(cell.find(','), std::string::npos) << cell;
  }
  char* end = nullptr;
  const double value = std::strtod(cell.c_str(), &end);
  EXPECT_EQ(*end, '\0') << "not a number: " << cell;
  return value;
}

void ExpectTheCopiedTable(const Approach& run) {
  const bool english = InterfaceIsEnglish(*run.s);
  const auto table = ReadTabSeparated(lesson::LogAsTabSeparated(*run.s, run.driver.Log()));
  ASSERT_EQ(table.size(), run.expected.size() + 1);
  const std::vector<std::string> headings = english ? std::vector<std::string>{"Time (s)",
                                                                               "Event",
                                                                               "Control rod (%)",
                                                                               "Range",
                                                                               "Neutrons (mean)",
                                                                               "Spread",
                                                                               "Averaged over (s)",
                                                                               "Power (%)",
                                                                               "Fissions",
                                                                               "Period (s)",
                                                                               "State"}
                                                    : std::vector<std::string>{"Zeit (s)",
                                                                               "Ereignis",
                                                                               "Steuerstab (%)",
                                                                               "Messbereich",
                                                                               "Neutronen (Mittel)",
                                                                               "Streuung",
                                                                               "Gemittelt über (s)",
                                                                               "Leistung (%)",
                                                                               "Spaltungen",
                                                                               "Periode (s)",
                                                                               "Zustand"};
  EXPECT_EQ(table[0], headings);
  for (std::size_t i = 0; i < run.expected.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    const auto& cells = table[i + 1];
    const ExpectedRow& e = run.expected[i];
    ASSERT_EQ(cells.size(), headings.size());
    EXPECT_NEAR(NumberOf(cells[0], english), e.tick * 0.02, 0.0051);
    EXPECT_EQ(cells[1], english ? e.english : e.german);
    EXPECT_NEAR(NumberOf(cells[2], english), e.rod_percent, 1e-9);
    EXPECT_EQ(NumberOf(cells[3], english), e.range);
    EXPECT_NEAR(NumberOf(cells[4], english), e.mean, 0.051);
    EXPECT_NEAR(NumberOf(cells[5], english), e.spread, 0.051);
    EXPECT_NEAR(NumberOf(cells[6], english), e.seconds, 0.0051);
    EXPECT_NEAR(NumberOf(cells[7], english), e.power, 0.0051);
    EXPECT_EQ(NumberOf(cells[8], english), e.fissions);
    if (e.period == 0)
      EXPECT_EQ(cells[9], "");
    else
      EXPECT_NEAR(NumberOf(cells[9], english), e.period, 0.051);
    EXPECT_FALSE(cells[10].empty());
  }
}

// The figures a spreadsheet reads: the language's decimal separator, the places padded, no
// negative zero, the ranges raised.
TEST(OperatingLog, FiguresReadAsTheLanguageWritesThem) {
  struct Case {
    double value;
    int decimals;
    const char *german, *english;
  };
  const Case cases[] = {{12.345, 2, "12,35", "12.35"}, {0.05, 2, "0,05", "0.05"},
                        {-0.01, 1, "0,0", "0.0"},      {-2.5, 1, "-2,5", "-2.5"},
                        {120, 0, "120", "120"},        {99999, 1, "99999,0", "99999.0"}};
  auto s = test_support::StartedState();
  for (const Case& c : cases) {
    EXPECT_EQ(lesson::Decimal(*s, c.value, c.decimals), c.german) << c.value;
    LanguageClick(*s);
    EXPECT_EQ(lesson::Decimal(*s, c.value, c.decimals), c.english) << c.value;
    LanguageClick(*s);
  }
  EXPECT_EQ(lesson::RangeText(2), "10²");
  EXPECT_EQ(lesson::RangeText(5), "10⁵");
  EXPECT_EQ(lesson::Filled("%2 von %1", "a", "b"), "b von a");
}

TEST(OperatingLog, ASeededApproachGivesItsRowsThroughTheToggleAndAsATable) {
  Approach run(kSeed);
  run.Run();
  ASSERT_FALSE(HasFailure());
  const auto range_rows = std::count_if(run.expected.begin(), run.expected.end(),
                                        [](const ExpectedRow& e) { return e.range > 100; });
  ASSERT_GT(range_rows, 0) << "the approach never raised the range";
  ExpectRowsAsWritten(run);
  ExpectTheCopiedTable(run);
  LanguageClick(*run.s);
  run.driver.AfterHandler();
  ASSERT_TRUE(InterfaceIsEnglish(*run.s));
  ExpectRowsAsWritten(run);
  ExpectTheCopiedTable(run);
  std::printf("%s", lesson::LogAsTabSeparated(*run.s, run.driver.Log()).c_str());
  for (std::size_t i = 0; i < run.lines.size(); ++i)
    std::printf("%s: %s\n", run.expected[i].german.c_str(), run.lines[i].c_str());
}

// 1/M from the noted readings against the test's own: the first noted count over each, and the
// least-squares line through the last three points to where it reaches zero.
TEST(OperatingLog, TheCriticalPositionIsWhereTheLastPointsOf1OverMReachZero) {
  Approach run(kSeed);
  run.Run();
  ASSERT_FALSE(HasFailure());
  const lesson::Approach approach = lesson::ApproachOf(run.driver.Log());
  ASSERT_EQ(approach.points, static_cast<int>(run.readings.size()));
  const double first = run.readings.front().mean;
  std::vector<double> xs, ys;
  for (std::size_t i = 0; i < run.readings.size(); ++i) {
    xs.push_back(run.readings[i].rod_percent);
    ys.push_back(first / run.readings[i].mean);
    EXPECT_NEAR(approach.point[i].rod_percent, xs.back(), 1e-9) << i;
    EXPECT_NEAR(approach.point[i].inverse_multiplication, ys.back(), 1e-12) << i;
  }
  const std::size_t n = xs.size();
  double mx = 0, my = 0;
  for (std::size_t i = n - 3; i < n; ++i) {
    mx += xs[i] / 3;
    my += ys[i] / 3;
  }
  double sxx = 0, sxy = 0;
  for (std::size_t i = n - 3; i < n; ++i) {
    sxx += (xs[i] - mx) * (xs[i] - mx);
    sxy += (xs[i] - mx) * (ys[i] - my);
  }
  const double own = mx - my * sxx / sxy;
  ASSERT_TRUE(approach.has_critical_position);
  EXPECT_NEAR(approach.critical_percent, own, 1e-9);
  EXPECT_GT(own, xs.back()) << "1/M did not fall towards zero beyond the last position";
  std::printf("1/M: ");
  for (std::size_t i = 0; i < n; ++i)
    std::printf("%.1f %% %.3f; ", xs[i], ys[i]);
  std::printf("\ncritical position %.2f %%\n", approach.critical_percent);

  // With the source out, a new series has not begun: no points, no position.
  SoutClick(*run.s);
  run.driver.AfterHandler();
  run.driver.NoteReading();
  EXPECT_EQ(lesson::ApproachOf(run.driver.Log()).points, 0);
  EXPECT_FALSE(lesson::ApproachOf(run.driver.Log()).has_critical_position);
}

}  // namespace
}  // namespace ostrel
