/*
 * Builds the program's windows over one shared state and takes them down again. The constructor
 * starts the state up, makes the windows on it, links the plot and trend windows to Form1, and
 * last installs the destroy watch as native event filter. Teardown begins with that filter.
 */
#include "shell/qt/program.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "shell/qt/accessibility.h"
#include "shell/qt/destroy_watch.h"
#include "shell/qt/qt_support.h"
#include "shell/qt/trend_window.h"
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
  trend = new TrendWindow(*state, form1->Driver(), [this] { form1->Mirror(); });
  form1->AttachTrendWindow(trend);
  destroy_watch = std::make_unique<DestroyWatch>(form1.get(), std::vector{form2, form3});
  QCoreApplication::instance()->installNativeEventFilter(destroy_watch.get());
}

Program::~Program() {
  // Out before the deletes, so that no native event reaches the watch while the windows it was
  // given are going.
  QCoreApplication::instance()->removeNativeEventFilter(destroy_watch.get());
  delete form2;
  delete form3;
  // Its callback uses form1, which still lives here: members are destroyed only after this body,
  // form1 before state.
  delete trend;
}

void Program::ShowTrendWhereThereIsRoom() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr)
    return;
  const QRect room = screen->availableGeometry();
  const QPoint beside(state->Form1.Left + layout::kForm1OuterWidth, state->Form1.Top);
  // Its frame is the window manager's: a caption's height and a border's width are left for it.
  constexpr int kFrameRoom = 40;
  if (beside.x() + TrendWindow::kWidth + kFrameRoom > room.right() ||
      beside.y() + TrendWindow::kHeight + kFrameRoom > room.bottom())
    return;
  trend->move(beside);
  trend->setAttribute(Qt::WA_ShowWithoutActivating);
  trend->show();
}

}  // namespace ostrel
