#pragma once

#include <QAction>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/period.h"
#include "lesson/state_line.h"
#include "shell/commands.h"
#include "shell/qt/control_set.h"
#include "shell/tick_driver.h"
#include "state/shared_state.h"

namespace ostrel {

class Announcement;
class PlotWindow;
class SoundOutput;
class TrendWindow;

// The main window: the core view and every control, built from the control table and bound to
// their models, forwarding their events to the rules and showing what the models say they show.
class Form1 : public QWidget {
 public:
  // Builds the window on a state that has been started up (StartUp).
  explicit Form1(SharedState& state);
  ~Form1() override;

  // The two plot windows, created after this window; the main window tells them to mirror too.
  void AttachPlotWindows(PlotWindow* form2, PlotWindow* form3);
  // The trend window, which the main window's keys and menu show and hide, and mirrors too.
  void AttachTrendWindow(TrendWindow* trend);

  // What runs the tick: the timer's events go through it, so time can be paused and stepped.
  TickDriver& Driver() { return *driver_; }
  // The commands' actions, each with its key, as the context menu lists them.
  const std::vector<QAction*>& CommandActions() const { return command_actions_; }
  void Run(Command command);

  // Copies the models into the widgets, touching only what changed.
  void Mirror();
  // Runs one tick as Timer1 does, then mirrors.
  void Tick();

  // The control of that name in the control table, as the class it is made of; null where there
  // is none of that name and class.
  template <class W = QWidget>
  W* Control(std::string_view name) const {
    return dynamic_cast<W*>(controls_.Named(name));
  }

 protected:
  bool event(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  // Runs a handler of the rules, then shows its effects.
  void Forward(controls::Handler handler);
  void FitOuterSize();

  void MirrorCommands();
  void TellTheLesson();
  // The sound heard only while this window is shown and not minimised.
  void HearWhileShown();
  void ShowKeyboardHelp();

  SharedState& s_;
  std::unique_ptr<TickDriver> driver_;         // before the controls, whose timer it drives
  std::unique_ptr<SoundOutput> sound_output_;  // after the driver, whose sound it plays
  ControlSet<MainWindowModel> controls_;
  TrendWindow* trend_ = nullptr;
  std::vector<QAction*> command_actions_;  // in the order of kCommands
  // The reactor's state told to assistive tools when it changes, and time paused or stepped.
  Announcement* state_told_ = nullptr;
  Announcement* time_told_ = nullptr;
  Announcement* sound_told_ = nullptr;  // the sound's switch turned on or off
  bool told_sound_on_ = false;
  Announcement* line_told_ = nullptr;
  std::optional<lesson::StateLine> told_line_;
  lesson::ReactorState told_state_ = lesson::ReactorState::CannotTellYet;
  std::int64_t state_read_at_ = -1;  // the tick the state was last read after
  PlotWindow* form2_ = nullptr;
  PlotWindow* form3_ = nullptr;
  QSize fitted_frame_{-1, -1};  // the frame the client size was last fitted to
  std::string shown_language_;  // the language the program's locale was last set to
};

}  // namespace ostrel
