#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace ostrel {

// A call made at most once in a while: asked for where the last is at least that long ago, it is
// made at once; asked for sooner, once that long after the last, however often it was asked for
// in between (so what it tells is the latest). What changes on every tick is told to assistive
// tools so, a screen reader falling behind a program that tells it more.
class SpacedCall {
 public:
  // `call` says whether it told anything: one that found nothing new to tell (the reading back
  // where it was last told) leaves the next free to come at once.
  SpacedCall(int least_apart_ms, std::function<bool()> call);
  SpacedCall(const SpacedCall&) = delete;
  SpacedCall& operator=(const SpacedCall&) = delete;

  void Ask();
  void Cancel() { due_.stop(); }

 private:
  void Call();

  int least_apart_ms_;
  std::function<bool()> call_;
  QTimer due_;           // the call asked for too soon, when it is due
  QElapsedTimer since_;  // since the last call that told; not started before the first
};

}  // namespace ostrel
