#pragma once

// The control table as a user meets it: which controls are shown, and what a press of each does,
// read from the rows alone, so that the tests that go through the table meet a new row unedited.

#include <type_traits>
#include <variant>
#include <vector>

#include "shell/control_table.h"
#include "state/shared_state.h"

namespace ostrel::test_support {

// Whether the control of a row is shown in the model: a button, check box or gauge as its model
// says, every other kind always.
template <class Window>
bool Shown(const controls::Row<Window>& row, const Window& model) {
  return std::visit(
      [&](auto member) {
        const auto& shown = model.*member;
        using Model = std::decay_t<decltype(shown)>;
        if constexpr (std::is_same_v<Model, ButtonModel> || std::is_same_v<Model, CheckBoxModel>)
          return shown.Visible;
        else if constexpr (std::is_same_v<Model, Gauge>)
          return shown.Visible();
        else
          return true;
      },
      row.shows);
}

// One thing a user can press on the main window: a button, a check box, a half of the spin button.
struct Press {
  const controls::Row<MainWindowModel>* row;
  bool lower_half = false;
};

// Every press the main window's table offers, in the table's order; the timer's event is the
// tick, not a press.
inline std::vector<Press> PressesOfTheMainWindow() {
  std::vector<Press> presses;
  for (const auto& row : controls::kForm1) {
    const controls::Kind kind = row.kind();
    if (kind == controls::Kind::Button || kind == controls::Kind::CheckBox ||
        kind == controls::Kind::SpinButton)
      presses.push_back({&row});
    if (row.on_down_click != nullptr)
      presses.push_back({&row, true});
  }
  return presses;
}

// A press as the window takes it: nothing where the control is hidden or disabled; a check box
// toggles before its click. True where it was pressed.
inline bool PressAsAUser(SharedState& s, const Press& press) {
  const controls::Row<MainWindowModel>& row = *press.row;
  if (!Shown(row, s.Form1))
    return false;
  if (row.kind() == controls::Kind::CheckBox) {
    CheckBoxModel& box = s.Form1.*std::get<CheckBoxModel MainWindowModel::*>(row.shows);
    if (!box.Enabled)
      return false;
    box.Checked = !box.Checked;
  }
  const controls::Handler handler = press.lower_half ? row.on_down_click : row.on_click;
  if (handler != nullptr)
    handler(s);
  return true;
}

}  // namespace ostrel::test_support
