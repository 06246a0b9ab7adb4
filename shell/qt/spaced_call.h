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
  SpacedCall(int least_apart_ms, std::function<void()> call);
  SpacedCall(const SpacedCall&) = delete;
  SpacedCall& operator=(const SpacedCall&) = delete;

  void Ask();
  void Cancel() { due_.stop(); }

 private:
  void Call();

  int least_apart_ms_;
  std::function<void()> call_;
  QTimer due_;           // the call asked for too soon, when it is due
  QElapsedTimer since_;  // since the last call; not started before the first
};

}  // namespace ostrel
