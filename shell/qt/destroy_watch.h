#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>
#include <vector>

namespace ostrel {

class PlotWindow;

// Watches for the X server destroying one of the program's windows behind Qt's back (a window
// manager's kill, `xdotool windowclose`); Qt itself would go on as if the window were there.
// The main window's end ends the program, as closing it does; a plot window's end is a close,
// and its button brings up a new one. On other platforms it does nothing.
class DestroyWatch : public QAbstractNativeEventFilter {
 public:
  DestroyWatch(const QWidget* main_window, std::vector<PlotWindow*> plot_windows)
      : main_window_(main_window), plot_windows_(std::move(plot_windows)) {}
  bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

 private:
  const QWidget* main_window_;
  std::vector<PlotWindow*> plot_windows_;
};

}  // namespace ostrel
