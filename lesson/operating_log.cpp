/*
 * Turns the observer's events and the readings asked for into rows of figures, and works out texts
 * and the approach to criticality from those rows. Follow picks up the events past events_seen_,
 * Kept sorts out those that get a row, and Add fills it with the averaged count, the period and
 * the instruments' values. The observer must have looked at the state before Follow runs, or the
 * newest changes are missing. Wording happens only on display, through LogCellsOf, and ApproachOf
 * recomputes its line from the rows on each call.
 */
#include "lesson/operating_log.h"

#include <algorithm>
#include <cmath>

#include "lang/lesson_texts.h"
#include "lesson/lesson_format.h"
#include "lesson/state_line.h"

namespace ostrel::lesson {

namespace {

// The count's mean and spread over the ticks since the last change of the multiplication, at
// most the last kAverageTicks, at least the newest.
struct Average {
  double mean = 0, spread = 0, seconds = 0;
};
// With 1000 ticks seen and the last change at 900, the window starts at the latest of the oldest
// kept tick, 751 and 901: 100 ticks, or 2 s at 20 ms each.
Average AverageCount(const Observer& observer) {
  Average a;
  const std::int64_t last = observer.Ticks();
  if (last == 0)
    return a;
  std::int64_t first = std::max(
      {observer.OldestTickKept(), last - kAverageTicks + 1, observer.LastReactivityChange() + 1});
  // A change during the newest tick puts the start one past the end; pulled back, the window holds
  // that one reading and n is never 0.
  first = std::min(first, last);
  const double n = static_cast<double>(last - first + 1);
  double sum = 0;
  for (std::int64_t tick = first; tick <= last; ++tick)
    sum += observer.ReadingOfTick(tick).count;
  a.mean = sum / n;
  double squares = 0;
  for (std::int64_t tick = first; tick <= last; ++tick) {
    const double d = observer.ReadingOfTick(tick).count - a.mean;
    squares += d * d;
  }
  // Divided by n - 1, as for a sample; a single reading would divide by zero.
  a.spread = n > 1 ? std::sqrt(squares / (n - 1)) : 0;
  a.seconds = n * kSecondsPerTick;
  return a;
}

// On false, `entry` is left unset, so the caller must test the result before using it. Rod steps
// get no row, though they restart the average.
bool Kept(const Event& e, LogEntry& entry, std::int32_t& value) {
  value = 0;
  switch (e.kind) {
    case EventKind::Armed:
      entry = LogEntry::Armed;
      return true;
    case EventKind::Trip:
      entry = LogEntry::Trip;
      value = static_cast<std::int32_t>(TripKindOf(e));
      return true;
    case EventKind::ManualScram:
      entry = LogEntry::ManualScram;
      return true;
    case EventKind::InterlockRefused:
      entry = LogEntry::Refused;
      return true;
    case EventKind::RangeChanged:
      entry = LogEntry::RangeChanged;
      value = e.value;
      return true;
    case EventKind::SourceIn:
      entry = LogEntry::SourceIn;
      return true;
    case EventKind::SourceOut:
      entry = LogEntry::SourceOut;
      return true;
    case EventKind::ProfileEnded:
      entry = LogEntry::ProfileMeasured;
      value = e.value;
      return true;
    case EventKind::RodStep:
    case EventKind::ProfileStarted:
      break;
  }
  return false;
}

}  // namespace

void OperatingLog::Add(const SharedState& s, const Observer& observer, std::int64_t tick,
                       LogEntry entry, std::int32_t value) {
  // The figures are those at the time of the call, not of the event's tick, so events followed
  // together share them.
  LogRow row;
  row.tick = tick;
  row.entry = entry;
  row.value = value;
  row.rod_tenths = static_cast<std::int32_t>(std::lround(s.Form1.SpinButton1.Position * 10));
  row.range = s.Form1.Gauge1.MaxValue();
  row.source_in = s.SourceIn;
  const Average average = AverageCount(observer);
  row.mean_count = average.mean;
  row.spread = average.spread;
  row.averaged_seconds = average.seconds;
  row.power = s.PowerLevel;
  row.fissions = s.TotalFissions;
  const Period period = PeriodOf(observer);
  row.state = period.state;
  row.period_seconds = period.seconds;
  rows_.Push(row);
}

void OperatingLog::Follow(const SharedState& s, const Observer& observer) {
  const auto& events = observer.Events();
  // Starts at the oldest event still kept if more came than the ring holds; those overwritten are
  // passed over.
  for (std::int64_t n = std::max(events_seen_, events.Oldest()); n < events.Pushed(); ++n) {
    LogEntry entry;
    std::int32_t value;
    if (Kept(events.At(n), entry, value))
      Add(s, observer, events.At(n).tick, entry, value);
  }
  events_seen_ = events.Pushed();
}

void OperatingLog::NoteReading(const SharedState& s, const Observer& observer) {
  // Events still waiting get their rows before the reading; ApproachOf relies on a source row
  // standing ahead of the readings it governs.
  Follow(s, observer);
  Add(s, observer, observer.Ticks(), LogEntry::ReadingNoted, 0);
}

LogCells LogHeadings(const SharedState& s) {
  // The same order as the cells in LogCellsOf; change both together.
  static constexpr LessonWord kHeadings[kLogColumns] = {
      LessonWord::ColumnTime,     LessonWord::ColumnEvent, LessonWord::ColumnRod,
      LessonWord::ColumnRange,    LessonWord::ColumnCount, LessonWord::ColumnSpread,
      LessonWord::ColumnAveraged, LessonWord::ColumnPower, LessonWord::ColumnFissions,
      LessonWord::ColumnPeriod,   LessonWord::ColumnState};
  LogCells cells;
  for (int i = 0; i < kLogColumns; ++i)
    cells[i] = LessonTextOf(s, kHeadings[i]);
  return cells;
}

std::string LogEntryText(const SharedState& s, const LogRow& row) {
  switch (row.entry) {
    case LogEntry::Armed:
      return LessonTextOf(s, LessonWord::EventArmed);
    case LogEntry::Trip:
      return Filled(LessonTextOf(s, LessonWord::EventTrip),
                    CauseText(s, static_cast<TripKind>(row.value)));
    case LogEntry::ManualScram:
      return s.MsgManualScram;
    case LogEntry::Refused:
      return Filled(LessonTextOf(s, LessonWord::EventRefused), s.MsgNotLowestRange);
    case LogEntry::RangeChanged:
      // The range goes in as "%2", so the first text stays empty; 3 is shown as "10³".
      return Filled(LessonTextOf(s, LessonWord::EventRange), {}, RangeText(row.value));
    case LogEntry::SourceIn:
      return LessonTextOf(s, LessonWord::EventSourceIn);
    case LogEntry::SourceOut:
      return LessonTextOf(s, LessonWord::EventSourceOut);
    case LogEntry::ProfileMeasured:
      return Filled(LessonTextOf(s, LessonWord::EventProfile),
                    row.value == 0 ? s.Form1.Button1.Caption : s.Form1.Button2.Caption);
    case LogEntry::ReadingNoted:
      break;
  }
  return LessonTextOf(s, LessonWord::EventReading);
}

LogCells LogCellsOf(const SharedState& s, const LogRow& row) {
  return {Decimal(s, static_cast<double>(row.tick) * kSecondsPerTick, 2),
          LogEntryText(s, row),
          Decimal(s, row.rod_tenths / 10.0, 1),
          std::to_string(row.range),
          Decimal(s, row.mean_count, 1),
          Decimal(s, row.spread, 1),
          Decimal(s, row.averaged_seconds, 2),
          Decimal(s, row.power, 2),
          std::to_string(row.fissions),
          row.period_seconds != 0 ? Decimal(s, row.period_seconds, 1) : std::string(),
          LessonTextOf(s, WordOf(row.state))};
}

std::string LogAsTabSeparated(const SharedState& s, const OperatingLog& log) {
  std::string text;
  auto line = [&text](const LogCells& cells) {
    for (int i = 0; i < kLogColumns; ++i) {
      text += cells[i];
      text += i + 1 < kLogColumns ? '\t' : '\n';
    }
  };
  line(LogHeadings(s));
  const auto& rows = log.Rows();
  for (std::int64_t n = rows.Oldest(); n < rows.Pushed(); ++n)
    line(LogCellsOf(s, rows.At(n)));
  return text;
}

Approach ApproachOf(const OperatingLog& log) {
  Approach a;
  const auto& rows = log.Rows();
  // The series begins after the source last went in; with the source out there is none.
  std::int64_t first = rows.Oldest();
  // Searched from the newest row back, so the latest source row decides. If neither kind is still
  // kept, the series starts at the oldest row.
  for (std::int64_t n = rows.Pushed() - 1; n >= rows.Oldest(); --n) {
    const LogEntry entry = rows.At(n).entry;
    if (entry == LogEntry::SourceOut)
      return a;
    if (entry == LogEntry::SourceIn) {
      first = n + 1;
      break;
    }
  }
  std::int64_t readings[kApproachPoints];
  int kept = 0;
  for (std::int64_t n = first; n < rows.Pushed(); ++n) {
    const LogRow& row = rows.At(n);
    // A count of zero is passed over because the inverse multiplication divides by it.
    if (row.entry != LogEntry::ReadingNoted || !row.source_in || row.mean_count <= 0)
      continue;
    if (a.first_count == 0)
      a.first_count = row.mean_count;
    // Slots are reused in turn: of 70 readings, the 65th overwrites slot 0 and the loop below
    // begins at slot 6, the oldest left.
    readings[kept % kApproachPoints] = n;
    ++kept;
  }
  a.points = std::min(kept, kApproachPoints);
  for (int i = 0; i < a.points; ++i) {
    const LogRow& row = rows.At(readings[(kept - a.points + i) % kApproachPoints]);
    a.point[i] = {row.rod_tenths / 10.0, a.first_count / row.mean_count};
  }
  const int fitted = std::min(a.points, kCriticalFitPoints);
  if (fitted < 2)
    return a;
  // The least-squares line through the last points, and where it reaches zero.
  const ApproachPoint* last = &a.point[a.points - fitted];
  double mean_x = 0, mean_y = 0;
  for (int i = 0; i < fitted; ++i) {
    mean_x += last[i].rod_percent;
    mean_y += last[i].inverse_multiplication;
  }
  mean_x /= fitted;
  mean_y /= fitted;
  double sxx = 0, sxy = 0;
  for (int i = 0; i < fitted; ++i) {
    sxx += (last[i].rod_percent - mean_x) * (last[i].rod_percent - mean_x);
    sxy += (last[i].rod_percent - mean_x) * (last[i].inverse_multiplication - mean_y);
  }
  // With all points at one rod position sxx is 0 and no slope exists; a line that doesn't fall has
  // no zero further out. The negated test also turns away NaN.
  if (!(sxx > 0 && sxy < 0))
    return a;
  const double slope = sxy / sxx;
  a.has_critical_position = true;
  // Points (10, 1), (20, 0.75) and (30, 0.5) have means 20 and 0.75 and slope -5 / 200 = -0.025,
  // so zero is at 20 + 30 = 50 percent.
  a.critical_percent = mean_x - mean_y / slope;
  return a;
}

}  // namespace ostrel::lesson
