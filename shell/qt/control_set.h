#pragma once

#include <QObject>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "shell/control_table.h"
#include "shell/qt/qt_support.h"
#include "shell/qt/spaced_call.h"

class QTimer;

namespace ostrel {

class Announcement;

// One window's controls, built from its rows of the control table on the window: each control
// is made by its kind, bound to the model member its row names, forwards its events to its row's
// handlers and mirrors what that member shows, touching only what changed.
template <class Window>
class ControlSet {
 public:
  // Runs a handler of the rules for a control's event, then shows its effects.
  using Forward = std::function<void(controls::Handler)>;

  ControlSet(QWidget* window, Window& model, std::span<const controls::Row<Window>> rows,
             Forward forward);

  void Mirror();
  // Runs the timers' event, as their timeout does.
  void FireTimers();
  // The control of that name, null where the table has none.
  QObject* Named(std::string_view name) const;
  // The control the keyboard's order begins with, null where none is reached by Tab.
  QWidget* FirstInTabOrder() const;

 private:
  // A control and what it was last shown, beyond its texts.
  struct Bound {
    const controls::Row<Window>* row;
    QObject* object = nullptr;
    Announcement* alarm = nullptr;  // a memo's announcement of the alarms written into it
    std::uint64_t shown_count = 0;  // a picture's changes, a button's hidings, as last shown
    TColor shown_color = kNoColor;  // a label's text colour, a memo's background
    // A label's text as assistive tools read it, told of its changes at most once in a while
    // (a label that has no spoken name of its own).
    std::unique_ptr<SpacedCall> reading = nullptr;
  };

  void Create(Bound& b, LabelModel& m);
  void Create(Bound& b, ButtonModel& m);
  void Create(Bound& b, CheckBoxModel& m);
  void Create(Bound& b, Gauge& m);
  void Create(Bound& b, Raster& m);
  void Create(Bound& b, SpinButtonModel& m);
  void Create(Bound& b, MemoModel& m);
  void Create(Bound& b, TimerModel& m);
  void Mirror(Bound& b, const LabelModel& m);
  void Mirror(Bound& b, const ButtonModel& m);
  void Mirror(Bound& b, const CheckBoxModel& m);
  void Mirror(Bound& b, const Gauge& m);
  void Mirror(Bound& b, const Raster& m);
  void Mirror(Bound& b, const SpinButtonModel& m);
  void Mirror(Bound& b, const MemoModel& m);
  void Mirror(Bound& b, const TimerModel& m);
  void MirrorSpokenTexts(Bound& b);
  void Present(Bound& b);
  void OrderTabs();
  void Connect(auto* sender, auto signal, const controls::Row<Window>& row,
               controls::Handler handler);

  QWidget* window_;
  Window& model_;
  std::span<const controls::Row<Window>> rows_;
  Forward forward_;
  std::vector<Bound> bound_;
  // What a click changed in what the control clicked is called, described or set to
  // (assistive::ClickTelling).
  Announcement* changed_by_click_ = nullptr;
  ShownTexts shown_;
  ShownTexts spoken_names_;
  ShownTexts spoken_descriptions_;
};

extern template class ControlSet<MainWindowModel>;
extern template class ControlSet<PlotWindowModel>;

}  // namespace ostrel
