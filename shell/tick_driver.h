#pragma once

// The tick as both shells drive it, with time in the teacher's hand: the timer's event runs a
// tick unless time is paused, and a single step runs exactly one tick while paused. The lesson's
// observer sees every tick and every handler, and the operating log follows it. Nothing of this is
// in the shared state: the rules never learn of a pause, so a paused and stepped run is the same
// ticks as one without.

#include <cstdint>
#include <memory>

#include "lesson/observer.h"
#include "lesson/operating_log.h"
#include "lesson/sound.h"
#include "state/shared_state.h"

namespace ostrel {

class TickDriver {
 public:
  explicit TickDriver(SharedState& s);

  // The timer fired: a tick, unless paused.
  void TimerEvent();
  // A control's handler ran between two ticks (also while paused, where the controls act as they
  // do between any two ticks).
  void AfterHandler();

  void Pause() { paused_ = true; }
  void Resume() { paused_ = false; }
  void TogglePause() { paused_ = !paused_; }
  bool Paused() const { return paused_; }
  // While paused, exactly one tick; while running, nothing (the timer's ticks go on).
  void SingleStep();

  // "Messwert notieren": a row of the operating log with what the instruments read now.
  void NoteReading();

  std::int64_t TicksRun() const { return observer_->Ticks(); }
  const lesson::Observer& Observer() const { return *observer_; }
  // What the run sounds like, heard after each tick and handler (off at start).
  lesson::Sound& Sound() { return *sound_; }
  const lesson::Sound& Sound() const { return *sound_; }
  const lesson::OperatingLog& Log() const { return *log_; }
  const SharedState& State() const { return s_; }

 private:
  void Tick();

  SharedState& s_;
  std::unique_ptr<lesson::Observer> observer_;  // its rings are large: on the heap, once
  std::unique_ptr<lesson::Sound> sound_;        // so are its samples
  std::unique_ptr<lesson::OperatingLog> log_;   // the rows of the observer's events, and more
  bool paused_ = false;
};

}  // namespace ostrel
