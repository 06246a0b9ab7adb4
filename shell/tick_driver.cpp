#include "shell/tick_driver.h"

#include "shell/tick.h"

namespace ostrel {

TickDriver::TickDriver(SharedState& s) : s_(s), observer_(std::make_unique<lesson::Observer>()) {
  observer_->AfterHandler(s_);
}

void TickDriver::Tick() {
  Timer1Timer(s_);
  observer_->AfterTick(s_);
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
}

}  // namespace ostrel
