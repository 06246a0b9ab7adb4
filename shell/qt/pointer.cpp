#include "shell/qt/pointer.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

namespace ostrel {

std::optional<PointerNow> PointerOver(const QWidget& widget) {
  const auto* x11 =
      qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  const QWidget* window = widget.window();
  const QWindow* handle = window->windowHandle();
  if (x11 == nullptr || x11->connection() == nullptr || handle == nullptr)
    return std::nullopt;
  xcb_connection_t* connection = x11->connection();
  // Asked of the top-level window, which has a window of its own on the server: the server gives
  // the pointer in that window's coordinates as it stands now, moved or not.
  xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(
      connection, xcb_query_pointer(connection, static_cast<xcb_window_t>(handle->winId())),
      nullptr);
  if (reply == nullptr)
    return std::nullopt;
  std::optional<PointerNow> now;
  if (reply->same_screen != 0) {
    // Button 1 is the primary button after the server's button mapping, as Qt's left button is.
    const QPointF in_window = QPointF(reply->win_x, reply->win_y) / handle->devicePixelRatio();
    now = PointerNow{(reply->mask & XCB_BUTTON_MASK_1) != 0, widget.mapFrom(window, in_window)};
  }
  std::free(reply);
  return now;
}

}  // namespace ostrel
