#include "shell/qt/program.h"

#include <QCoreApplication>

#include "shell/qt/accessibility.h"
#include "shell/qt/destroy_watch.h"
#include "shell/qt/qt_support.h"
#include "shell/startup.h"

namespace ostrel {

Program::Program(std::unique_ptr<SharedState> shared_state) : state(std::move(shared_state)) {
  InstallFontSubstitutes();
  InstallAccessibility();
  StartUp(*state);
  form1 = std::make_unique<Form1>(*state);
  form2 = new PlotWindow(state->Form2, "Form2", controls::kForm2);
  form3 = new PlotWindow(state->Form3, "Form3", controls::kForm3);
  form1->AttachPlotWindows(form2, form3);
  destroy_watch = std::make_unique<DestroyWatch>(form1.get(), std::vector{form2, form3});
  QCoreApplication::instance()->installNativeEventFilter(destroy_watch.get());
}

Program::~Program() {
  QCoreApplication::instance()->removeNativeEventFilter(destroy_watch.get());
  delete form2;
  delete form3;
}

}  // namespace ostrel
