#pragma once

// The lesson's memory of a run: after every tick (and after every handler) it reads the shared
// state and keeps what the detector counted, the power and the range, tick by tick, and what
// happened, as events. It only reads: every function here takes the state as const. The
// trend picture, the period, the sound and the log are all read from one observer.

#include <cstdint>

#include "lesson/ring.h"
#include "state/shared_state.h"

namespace ostrel::lesson {

// What the instruments read at the end of one tick.
struct Reading {
  std::int32_t count = 0;  // live neutrons, NextFree - 1: what the detector counts
  float power = 0;         // PowerLevel, percent
  std::int8_t range = 0;   // RangeExponent: the detector's full scale is 10 to this power
  bool source_in = false;
};

enum class EventKind : std::uint8_t {
  RodStep,           // value: the rod's position as CRPos shows it, in tenths of a percent
  Armed,             // the safety rod up, the circuit armed
  Trip,              // value: the TripCause
  ManualScram,       // the Scram button
  InterlockRefused,  // the safety rod refused outside the lowest range
  RangeChanged,      // value: the new RangeExponent
  SourceIn,
  SourceOut,
  ProfileStarted,  // value: 0 horizontal, 1 vertical
  ProfileEnded,    // value: 0 horizontal, 1 vertical
};

enum class TripCause : std::int32_t { HighDensity, LowDensity, PowerHigh };

struct Event {
  std::int64_t tick = 0;  // the tick it followed (counted from 1), or during which it came
  EventKind kind = EventKind::RodStep;
  std::int32_t value = 0;
};

// Whether an event changes how the chain reaction multiplies, so that the period starts anew.
bool ChangesReactivity(EventKind kind);

// At 20 ms a tick, the readings of 5 minutes and a half; in slow motion (100 ms) of 27 minutes.
inline constexpr std::size_t kReadingsKept = 16384;
inline constexpr std::size_t kEventsKept = 1024;

class Observer {
 public:
  // After each tick: the tick's reading, then what changed since the last look.
  void AfterTick(const SharedState& s);
  // After a handler between two ticks (a click, also while paused): what it changed.
  void AfterHandler(const SharedState& s);

  // The ticks seen; the newest reading is that of tick Ticks(), reading number Ticks() - 1.
  std::int64_t Ticks() const { return readings_.Pushed(); }
  const Ring<Reading, kReadingsKept>& Readings() const { return readings_; }
  const Ring<Event, kEventsKept>& Events() const { return events_; }
  // The reading of tick `tick` (from 1), which must still be kept.
  const Reading& ReadingOfTick(std::int64_t tick) const { return readings_.At(tick - 1); }
  std::int64_t OldestTickKept() const { return readings_.Oldest() + 1; }
  // The last trip or manual scram, however long ago; kind Armed (never a trip) before the first.
  const Event& LastTrip() const { return last_trip_; }
  // The tick of the last event that changed how the chain reaction multiplies (0 before any).
  std::int64_t LastReactivityChange() const { return last_change_; }

 private:
  // What the events are read from: the state as last looked at.
  struct Watched {
    bool rendered = false;  // past the first tick, so the rod's place is the map's
    std::int32_t rod_pos = 0;
    bool tripped = false;
    int memo = 0;  // which message Memo1 shows (see MemoShows)
    std::int32_t range = 0;
    bool source_in = false;
    bool measuring[2] = {false, false};
  };
  static Watched Watch(const SharedState& s);
  void Note(EventKind kind, std::int32_t value = 0);
  void Compare(const SharedState& s);

  Ring<Reading, kReadingsKept> readings_;
  Ring<Event, kEventsKept> events_;
  Watched last_{};
  bool looked_ = false;
  Event last_trip_{0, EventKind::Armed, 0};
  std::int64_t last_change_ = 0;
};

}  // namespace ostrel::lesson
