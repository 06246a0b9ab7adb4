/*
 * Makes the call at once when the spacing answers zero, otherwise from a single-shot timer, and
 * reports each result back.
 */
#include "shell/qt/spaced_call.h"

#include <cmath>

namespace ostrel {

SpacedCall::SpacedCall(int least_apart_ms, std::function<bool()> call)
    : spacing_(least_apart_ms), call_(std::move(call)) {
  clock_.start();
  due_.setSingleShot(true);
  QObject::connect(&due_, &QTimer::timeout, [this] { Call(); });
}

void SpacedCall::Ask() {
  const std::optional<double> wait = spacing_.Ask(Now());
  if (!wait)
    return;
  if (*wait == 0)
    Call();
  else
    due_.start(static_cast<int>(std::ceil(*wait)));
}

void SpacedCall::Cancel() {
  due_.stop();
  spacing_.Cancel();
}

void SpacedCall::Call() {
  spacing_.Made(Now(), call_());
}

}  // namespace ostrel
