#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>

namespace ostrel {

// Ends the program when the X server destroys the main window behind Qt's back (a window
// manager's kill, `xdotool windowclose`), as closing the window ends it. Qt itself would go on
// ticking with no window to show. On other platforms it does nothing.
class DestroyWatch : public QAbstractNativeEventFilter {
 public:
  explicit DestroyWatch(const QWidget* main_window) : main_window_(main_window) {}
  bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

 private:
  const QWidget* main_window_;
};

}  // namespace ostrel
