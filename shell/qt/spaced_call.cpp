#include "shell/qt/spaced_call.h"

#include <algorithm>

namespace ostrel {

SpacedCall::SpacedCall(int least_apart_ms, std::function<bool()> call)
    : least_apart_ms_(least_apart_ms), call_(std::move(call)) {
  due_.setSingleShot(true);
  QObject::connect(&due_, &QTimer::timeout, [this] { Call(); });
}

void SpacedCall::Ask() {
  if (due_.isActive())
    return;
  const qint64 since = since_.isValid() ? since_.elapsed() : least_apart_ms_;
  if (since >= least_apart_ms_)
    Call();
  else
    due_.start(static_cast<int>(std::max<qint64>(0, least_apart_ms_ - since)));
}

void SpacedCall::Call() {
  if (call_())
    since_.start();
}

}  // namespace ostrel
