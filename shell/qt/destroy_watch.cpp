#include "shell/qt/destroy_watch.h"

#include <xcb/xcb.h>

#include <QCoreApplication>

namespace ostrel {

bool DestroyWatch::nativeEventFilter(const QByteArray& event_type, void* message, qintptr*) {
  if (event_type != "xcb_generic_event_t")
    return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
    return false;
  const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
  // Only a window that Qt still holds as created was destroyed from outside; Qt's own
  // destruction of the window clears it first.
  if (main_window_->testAttribute(Qt::WA_WState_Created) &&
      destroyed->window == static_cast<xcb_window_t>(main_window_->internalWinId()))
    QCoreApplication::quit();
  return false;
}

}  // namespace ostrel
