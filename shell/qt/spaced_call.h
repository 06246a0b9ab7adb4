#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "shell/assistive.h"

namespace ostrel {

// A call made at most once in a while, as assistive::Spacing rules, on Qt's clock and timer: what
// changes on every tick is told to assistive tools so, a screen reader falling behind a program
// that tells it more.
class SpacedCall {
 public:
  // `call` says whether it told anything: one that found nothing new to tell (the reading back
  // where it was last told) leaves the next free to come at once.
  SpacedCall(int least_apart_ms, std::function<bool()> call);
  SpacedCall(const SpacedCall&) = delete;
  SpacedCall& operator=(const SpacedCall&) = delete;

  void Ask();
  void Cancel();

 private:
  void Call();
  double Now() const { return static_cast<double>(clock_.elapsed()); }

  assistive::Spacing spacing_;
  std::function<bool()> call_;
  QTimer due_;  // the call asked for too soon, when it is due
  QElapsedTimer clock_;
};

}  // namespace ostrel
