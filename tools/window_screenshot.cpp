// Draws the main window as it stands a few seconds into a session, for the page's manifest (the
// screenshot an install dialogue shows): the circuit armed, the source in, a seed of its own.
//   window_screenshot OUT.png
// Drawn on Qt's offscreen platform, so that it needs no display.

#include <QApplication>
#include <QPushButton>
#include <cstdio>

#include "shell/qt/program.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_screenshot OUT.png\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  auto state = std::make_unique<ostrel::SharedState>();
  state->Clocks.RandomSeed = [] { return 1u; };
  ostrel::Program program(std::move(state));
  program.state->Form1.Timer1.Enabled = false;  // the ticks are this tool's
  ostrel::Form1& form = *program.form1;
  form.Tick();
  form.Control<QPushButton>("SCR_UP")->click();
  form.Control<QPushButton>("Sin")->click();
  constexpr int kTicks = 250;  // five seconds at the timer's pace: the source's neutrons spread
  for (int tick = 0; tick < kTicks; ++tick)
    form.Tick();
  if (!form.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "window_screenshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
