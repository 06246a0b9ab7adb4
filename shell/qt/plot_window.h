#pragma once

#include <QLabel>
#include <QWidget>

#include "shell/qt/qt_support.h"
#include "state/controls.h"

namespace ostrel {

class Bevel;

// A plot window, horizontal (Form2) or vertical (Form3): shows the surface the rules draw the
// curves on, with its frame and, in the horizontal one, the legend. Closing only hides it.
class PlotWindow : public QWidget {
 public:
  // `profile_text` and `no_profile_text` put the curves into words for assistive tools, in the
  // current language (AccessibleTexts).
  PlotWindow(PlotWindowModel& model, const char* name, const std::string& profile_text,
             const std::string& no_profile_text);
  void Mirror();
  // The window system destroyed the window from outside: it counts as closed, and the next show
  // creates a new one.
  void ForgetDestroyedWindow();

  Bevel* Bevel1;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  PlotWindowModel& model_;
  const std::string& profile_text_;
  const std::string& no_profile_text_;
  int shown_focus_requests_ = 0;
  std::uint64_t shown_surface_changes_ = 0;
  ShownTexts shown_;
  ShownTexts shown_descriptions_;  // the words the curves were last put into
  int shown_peaks_[2] = {-2, -2};  // and the peaks they were put together from
};

}  // namespace ostrel
