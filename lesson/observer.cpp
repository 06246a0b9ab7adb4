/*
 * Turns the shared state into a tick-by-tick record by comparing snapshots. Watch takes a small
 * snapshot, Compare sets it against the previous one, and Note stores each difference as an event
 * stamped with the current tick count. AfterTick and AfterHandler both end in Compare, so a change
 * is noted once, at the first look that sees it.
 */
#include "lesson/observer.h"

#include <cmath>

namespace ostrel::lesson {

namespace {

// Which of the safety circuit's messages Memo1 shows, in whichever language it is.
enum MemoShows : int { kOther, kManualScram, kHighDensity, kLowDensity, kPowerHigh, kRefused };

int MemoShowsOf(const SharedState& s) {
  const std::string& text = s.Form1.Memo1.Text;
  // Ruled out first, so that a cleared Memo1 can't match a message that is itself empty.
  if (text.empty())
    return kOther;
  if (text == s.MsgManualScram)
    return kManualScram;
  if (text == s.MsgHighDensity)
    return kHighDensity;
  if (text == s.MsgLowDensity)
    return kLowDensity;
  if (text == s.MsgPowerHigh)
    return kPowerHigh;
  if (text == s.MsgNotLowestRange)
    return kRefused;
  return kOther;
}

TripCause CauseOf(int memo) {
  if (memo == kLowDensity)
    return TripCause::LowDensity;
  if (memo == kPowerHigh)
    return TripCause::PowerHigh;
  return TripCause::HighDensity;
}

}  // namespace

bool ChangesReactivity(EventKind kind) {
  switch (kind) {
    case EventKind::RodStep:
    case EventKind::Armed:
    case EventKind::Trip:
    case EventKind::ManualScram:
    case EventKind::SourceIn:
    case EventKind::SourceOut:
      return true;
    default:
      return false;
  }
}

Observer::Watched Observer::Watch(const SharedState& s) {
  Watched w;
  w.rendered = !s.FirstTick;
  w.rod_pos = s.RodPos;
  w.tripped = s.Tripped;
  w.memo = MemoShowsOf(s);
  w.range = s.RangeExponent;
  w.source_in = s.SourceIn;
  w.measuring[0] = s.HorizMeasuring;
  w.measuring[1] = s.VertMeasuring;
  return w;
}

void Observer::Note(EventKind kind, std::int32_t value) {
  events_.Push({Ticks(), kind, value});
  if (kind == EventKind::Trip || kind == EventKind::ManualScram)
    last_trip_ = events_.Newest();
  // Profile starts, refusals and range changes leave this alone, so the log's average runs on
  // across them.
  if (ChangesReactivity(kind))
    last_change_ = Ticks();
}

void Observer::Compare(const SharedState& s) {
  const Watched now = Watch(s);
  // The first look only sets the baseline: a run that starts tripped yields no trip event.
  if (!looked_) {
    last_ = now;
    looked_ = true;
    return;
  }
  const Watched& was = last_;
  const bool tripped_now = now.tripped && !was.tripped;
  // The flag alone can't tell a button press from an automatic trip; the message in Memo1 decides.
  if (tripped_now) {
    if (now.memo == kManualScram)
      Note(EventKind::ManualScram);
    else
      Note(EventKind::Trip, static_cast<std::int32_t>(CauseOf(now.memo)));
  }
  if (!now.tripped && was.tripped)
    Note(EventKind::Armed);
  // The first tick puts the rod where the map has it, and a trip drops it: neither is a step.
  if (now.rod_pos != was.rod_pos && was.rendered && !tripped_now)
    Note(EventKind::RodStep,
         static_cast<std::int32_t>(std::lround(s.Form1.SpinButton1.Position * 10)));
  if (now.memo == kRefused && was.memo != kRefused)
    Note(EventKind::InterlockRefused);
  if (now.range != was.range)
    Note(EventKind::RangeChanged, now.range);
  if (now.source_in != was.source_in)
    Note(now.source_in ? EventKind::SourceIn : EventKind::SourceOut);
  for (int axis = 0; axis < 2; ++axis) {
    if (now.measuring[axis] != was.measuring[axis])
      Note(now.measuring[axis] ? EventKind::ProfileStarted : EventKind::ProfileEnded, axis);
  }
  last_ = now;
}

void Observer::AfterTick(const SharedState& s) {
  // The reading goes in first because Ticks() counts readings: events from the first tick are then
  // stamped 1, not 0.
  readings_.Push(
      {s.NextFree - 1, s.PowerLevel, static_cast<std::int8_t>(s.RangeExponent), s.SourceIn});
  Compare(s);
}

void Observer::AfterHandler(const SharedState& s) {
  Compare(s);
}

}  // namespace ostrel::lesson
