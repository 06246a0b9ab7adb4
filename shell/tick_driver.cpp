/*
 * Runs a tick and passes its result on in a fixed order: the observer reads the state first,
 * because the sound and the log work from the observer.
 */
#include "shell/tick_driver.h"

#include "shell/tick.h"

namespace ostrel {

TickDriver::TickDriver(SharedState& s)
    : s_(s),
      observer_(std::make_unique<lesson::Observer>()),
      sound_(std::make_unique<lesson::Sound>()),
      log_(std::make_unique<lesson::OperatingLog>()) {
  // Shows the observer the starting state before the first tick.
  observer_->AfterHandler(s_);
}

void TickDriver::Tick() {
  Timer1Timer(s_);
  observer_->AfterTick(s_);
  sound_->AfterTick(*observer_);
  log_->Follow(s_, *observer_);
}

void TickDriver::NoteReading() {
  log_->NoteReading(s_, *observer_);
}

void TickDriver::TimerEvent() {
  if (!paused_)
    Tick();
}

void TickDriver::SingleStep() {
  if (paused_)
    Tick();
}

void TickDriver::AfterHandler() {
  observer_->AfterHandler(s_);
  sound_->AfterHandler(*observer_);
  log_->Follow(s_, *observer_);
}

}  // namespace ostrel
