/*
 * Judges by environment variables where they suffice, and opens a trial X connection only where
 * X11 would be used.
 */
#include "shell/qt/display.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace ostrel {

const char kNoDisplayMessage[] =
    "ostrel: no window can be shown here: there is no display to show it on.\n"
    "Start it on a desktop, set DISPLAY to a running X server, or use `make run`, which starts\n"
    "it under Xvfb and saves a screenshot.\n";

namespace {

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

bool XServerAnswers() {
  if (!Set("DISPLAY"))
    return false;
  // A failed xcb_connect still returns an object, never null, so it is asked for its error and
  // disconnected either way.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

}  // namespace

bool DisplayCanBeHad() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  // Matched by prefix, so xcb followed by options still has its server tried.
  if (platform != nullptr && *platform != '\0')
    return std::string_view(platform).starts_with("xcb") ? XServerAnswers() : true;
  // Without a platform named, Qt takes Wayland where a compositor runs and X11 elsewhere.
  return Set("WAYLAND_DISPLAY") || XServerAnswers();
}

}  // namespace ostrel
