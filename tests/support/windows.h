#pragma once

// A program of our own for each window test: its windows created as at start-up, with a fixed
// seed, and Timer1 held so that the test runs the ticks itself.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "shell/qt/accessibility.h"
#include "shell/qt/frame_view.h"
#include "shell/qt/gauge_widget.h"
#include "shell/qt/program.h"
#include "shell/qt/spin_button.h"
#include "shell/tick.h"

namespace ostrel::test_support {

inline std::unique_ptr<Program> NewProgram(std::uint32_t seed = 1) {
  auto state = std::make_unique<SharedState>();
  state->Clocks.RandomSeed = [seed] { return seed; };
  auto program = std::make_unique<Program>(std::move(state));
  program->state->Form1.Timer1.Enabled = false;
  program->form1->Mirror();
  return program;
}

// The keyboard's round from `first`: the names of the controls Tab reaches, in its order.
inline QStringList TabRound(QWidget* first) {
  QStringList round;
  for (QWidget* w = first; w != nullptr;) {
    round << w->objectName();
    do
      w = w->nextInFocusChain();
    while (w != first && !(w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)));
    if (w == first)
      break;
  }
  return round;
}

inline bool ShowAndWait(QWidget* w) {
  w->show();
  w->activateWindow();
  return QTest::qWaitForWindowExposed(w);
}

}  // namespace ostrel::test_support
