#pragma once

#include <QPointF>
#include <optional>

class QWidget;

namespace ostrel {

// The pointer at this moment, asked of the display server itself rather than taken from the
// events that have reached the program so far: those may come late or never (a window unmapped
// or moved to another desktop under a held button hears of its release only after a while; a
// window moved under a still pointer hears of no move at all).
struct PointerNow {
  bool primary_down = false;
  QPointF at;  // in the widget's own coordinates, wherever the widget's window now stands
};

// Empty where the platform cannot say (no X11 connection, the pointer on another screen).
std::optional<PointerNow> PointerOver(const QWidget& widget);

}  // namespace ostrel
