#pragma once

#include <memory>

#include "shell/qt/form1.h"
#include "shell/qt/plot_window.h"
#include "state/shared_state.h"

namespace ostrel {

class DestroyWatch;
class TrendWindow;

// The program's windows on a started-up state: Form1, then the two plot windows, hidden. The
// state outlives the windows that show it. The program ends when Form1 is closed or destroyed.
struct Program {
  explicit Program(std::unique_ptr<SharedState> shared_state = std::make_unique<SharedState>());
  ~Program();

  // The trend window beside the main window, at its right, where the screen has room for both;
  // elsewhere it stays closed (its key and the main window's menu open it). Before the main
  // window is shown, so that the main window comes up last, with the focus.
  void ShowTrendWhereThereIsRoom();

  std::unique_ptr<SharedState> state;
  std::unique_ptr<Form1> form1;
  PlotWindow* form2 = nullptr;  // windows of their own, owned here
  PlotWindow* form3 = nullptr;
  TrendWindow* trend = nullptr;  // a window of its own too, owned here
  std::unique_ptr<DestroyWatch> destroy_watch;
};

}  // namespace ostrel
