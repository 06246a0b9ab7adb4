#include "shell/qt/pointer.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>

namespace ostrel {

std::optional<bool> PrimaryButtonDownNow() {
  const auto* x11 =
      qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr)
    return std::nullopt;
  xcb_connection_t* connection = x11->connection();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (screen == nullptr)
    return std::nullopt;
  xcb_query_pointer_reply_t* reply =
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
  if (reply == nullptr)
    return std::nullopt;
  // Button 1 is the primary button after the server's button mapping, as Qt's left button is.
  const bool down = (reply->mask & XCB_BUTTON_MASK_1) != 0;
  std::free(reply);
  return down;
}

}  // namespace ostrel
