#include <QApplication>
#include <memory>

#include "shell/qt/form1.h"
#include "shell/qt/plot_window.h"
#include "shell/qt/qt_support.h"
#include "shell/tick.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ostrel"));
  ostrel::InstallFontSubstitutes();
  // The one shared state of the run.
  auto state = std::make_unique<ostrel::SharedState>();
  ostrel::Form1 form1(*state);
  ostrel::CreateForm2(*state);
  ostrel::CreateForm3(*state);
  ostrel::PlotWindow form2(state->Form2, "Form2", &form1);
  ostrel::PlotWindow form3(state->Form3, "Form3", &form1);
  form1.AttachPlotWindows(&form2, &form3);
  form1.show();
  return QApplication::exec();
}
