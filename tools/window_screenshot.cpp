// Draws the main window as it stands a few seconds into a session, for the page's manifest (the
// screenshots an install dialogue shows): the circuit armed, the source in, a seed of its own.
// WIDE.png is the whole window, NARROW.png its core view with the legend and the reactor's name,
// as a phone shows it on top.
//   window_screenshot WIDE.png NARROW.png
// Drawn on Qt's offscreen platform, so that it needs no display.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <cstdio>

#include "shell/qt/program.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_screenshot WIDE.png NARROW.png\n");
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
  QRect core;
  for (const char* name : {"Image1", "Image2", "Label9"})
    core |= form.Control<QWidget>(name)->geometry();
  for (const auto& [picture, path] :
       {std::pair{form.grab(), argv[1]}, {form.grab(core), argv[2]}}) {
    if (!picture.save(QString::fromLocal8Bit(path), "PNG")) {
      std::fprintf(stderr, "window_screenshot: cannot write %s\n", path);
      return 1;
    }
  }
  return 0;
}
