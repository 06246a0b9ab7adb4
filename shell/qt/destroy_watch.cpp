#include "shell/qt/destroy_watch.h"

#include <xcb/xcb.h>

#include <QCoreApplication>

#include "shell/qt/plot_window.h"

namespace ostrel {
namespace {

// Only a window that Qt still holds as created was destroyed from outside; Qt's own
// destruction of a window clears that first.
bool IsWindowOf(const QWidget* widget, xcb_window_t window) {
  return widget->testAttribute(Qt::WA_WState_Created) &&
         window == static_cast<xcb_window_t>(widget->internalWinId());
}

}  // namespace

bool DestroyWatch::nativeEventFilter(const QByteArray& event_type, void* message, qintptr*) {
  if (event_type != "xcb_generic_event_t")
    return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
    return false;
  const xcb_window_t window = static_cast<const xcb_destroy_notify_event_t*>(message)->window;
  // Exit, not quit: a quit first asks every window to close, and a plot window answers a close
  // by hiding, which would cancel the quit.
  if (IsWindowOf(main_window_, window))
    QCoreApplication::exit(0);
  for (PlotWindow* plot : plot_windows_) {
    // After Qt has handled this event, not inside its handling.
    if (IsWindowOf(plot, window))
      QMetaObject::invokeMethod(
          plot, [plot] { plot->ForgetDestroyedWindow(); }, Qt::QueuedConnection);
  }
  return false;
}

}  // namespace ostrel
