#pragma once

#include <QLabel>
#include <QWidget>

#include "shell/pictures.h"
#include "shell/qt/control_set.h"
#include "shell/qt/qt_support.h"
#include "state/controls.h"

namespace ostrel {

// A plot window, horizontal (Form2) or vertical (Form3): shows its picture (the surface the rules
// draw the curves on, with its frame under them) and, in the horizontal one, the legend. Closing
// only hides it.
class PlotWindow : public QWidget {
 public:
  PlotWindow(PlotWindowModel& model, const char* name,
             std::span<const controls::Row<PlotWindowModel>> rows);
  void Mirror();
  // The window system destroyed the window from outside: it counts as closed, and the next show
  // creates a new one.
  void ForgetDestroyedWindow();

  // The control of that name in the window's rows of the control table, as the class it is made
  // of; null where there is none of that name and class.
  template <class W = QWidget>
  W* Control(std::string_view name) const {
    return dynamic_cast<W*>(controls_.Named(name));
  }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  PlotWindowModel& model_;
  ControlSet<PlotWindowModel> controls_;
  PlotPicture picture_;
  int shown_focus_requests_ = 0;
  std::uint64_t shown_surface_changes_ = 0;
  ShownTexts shown_;
  ShownTexts shown_descriptions_;
};

}  // namespace ostrel
