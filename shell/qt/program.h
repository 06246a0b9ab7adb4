#pragma once

#include <memory>

#include "shell/qt/form1.h"
#include "shell/qt/plot_window.h"
#include "state/shared_state.h"

namespace ostrel {

// The program's windows in the order of its start-up: Form1 (whose creation runs FormCreate),
// then the two plot windows, hidden. The state outlives the windows that show it.
struct Program {
  explicit Program(std::unique_ptr<SharedState> shared_state = std::make_unique<SharedState>());
  ~Program();

  std::unique_ptr<SharedState> state;
  std::unique_ptr<Form1> form1;
  PlotWindow* form2 = nullptr;  // owned by form1
  PlotWindow* form3 = nullptr;
};

}  // namespace ostrel
