#pragma once

// The operating log: a row for each arming, trip (with its cause), manual scram, interlock
// refusal, range change, source in or out, finished profile measurement, and each reading the
// class notes, with what the instruments read then. The rows keep figures, not words: they are
// put into words in the current language whenever they are shown or copied, so a language toggle
// changes their words and keeps every row. From the readings noted with the source in comes the
// approach to criticality: the inverse multiplication 1/M against the rod's position, and where
// it would reach zero.

#include <array>
#include <cstdint>
#include <string>

#include "lesson/observer.h"
#include "lesson/period.h"
#include "lesson/ring.h"
#include "state/shared_state.h"

namespace ostrel::lesson {

enum class LogEntry : std::uint8_t {
  Armed,
  Trip,  // value: the TripKind
  ManualScram,
  Refused,       // the safety rod refused outside the lowest range
  RangeChanged,  // value: the new RangeExponent
  SourceIn,
  SourceOut,
  ProfileMeasured,  // value: 0 horizontal, 1 vertical
  ReadingNoted,
};

struct LogRow {
  std::int64_t tick = 0;  // the tick it followed (from 1): the time since start is tick x 20 ms
  LogEntry entry = LogEntry::ReadingNoted;
  std::int32_t value = 0;
  std::int32_t rod_tenths = 0;  // the rod's position as CRPos shows it, in tenths of a percent
  std::int32_t range = 0;       // the detector's full scale, Gauge1's MaxValue
  bool source_in = false;
  double mean_count = 0;  // the count averaged over the ticks below
  double spread = 0;      // its standard deviation over them
  double averaged_seconds = 0;
  float power = 0;  // PowerLevel, percent
  std::int32_t fissions = 0;
  ReactorState state = ReactorState::CannotTellYet;
  double period_seconds = 0;  // 0 where the count neither grows nor falls for sure
};

// The count is averaged over the last 5 s, but never across the last change of the rods, the
// circuit or the source: after a rod step it is the count since.
inline constexpr std::int64_t kAverageTicks = 250;
inline constexpr std::size_t kLogRowsKept = 1024;

class OperatingLog {
 public:
  // After the observer has looked at a tick or a handler: a row for each event it noted since
  // that the log keeps. Allocates nothing.
  void Follow(const SharedState& s, const Observer& observer);
  // "Messwert notieren": a row of what the instruments read now.
  void NoteReading(const SharedState& s, const Observer& observer);

  const Ring<LogRow, kLogRowsKept>& Rows() const { return rows_; }

 private:
  void Add(const SharedState& s, const Observer& observer, std::int64_t tick, LogEntry entry,
           std::int32_t value);

  Ring<LogRow, kLogRowsKept> rows_;
  std::int64_t events_seen_ = 0;
};

// The log as shown: its columns' headings and each row's cells, in the current language.
inline constexpr int kLogColumns = 11;
using LogCells = std::array<std::string, kLogColumns>;
LogCells LogHeadings(const SharedState& s);
LogCells LogCellsOf(const SharedState& s, const LogRow& row);
std::string LogEntryText(const SharedState& s, const LogRow& row);
// The whole log as tab-separated text, the headings first, a line a row: what "Kopieren" copies.
std::string LogAsTabSeparated(const SharedState& s, const OperatingLog& log);

// The approach to criticality from the readings noted since the source last went in.
inline constexpr int kApproachPoints = 64;    // the newest readings of a series, the first kept
inline constexpr int kCriticalFitPoints = 3;  // the line to zero runs through the last three
struct ApproachPoint {
  double rod_percent = 0;
  double inverse_multiplication = 0;  // the first noted count over this one's
};
struct Approach {
  double first_count = 0;  // the reference, the series' first noted count
  int points = 0;
  std::array<ApproachPoint, kApproachPoints> point{};
  // Where a line through the last points reaches 1/M = 0, while 1/M falls as the rod comes out.
  bool has_critical_position = false;
  double critical_percent = 0;
};
Approach ApproachOf(const OperatingLog& log);

}  // namespace ostrel::lesson
