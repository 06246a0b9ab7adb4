#include "shell/qt/form1.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLocale>
#include <QMoveEvent>

#include "shell/qt/accessibility.h"
#include "shell/qt/plot_window.h"
#include "shell/qt/qt_support.h"

namespace ostrel {

Form1::Form1(SharedState& state)
    : QWidget(nullptr),
      s_(state),
      controls_(this, state.Form1, controls::kForm1, [this](controls::Handler h) { Forward(h); }) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(layout::kForm1Caption));
  setFont(FontOf(layout::kWindowFont));
  SetBackground(this, ToQColor(kButtonFace));
  SetAccessibleRole(this, QAccessible::Window);
  move(s_.Form1.Left, s_.Form1.Top);
  resize(layout::kForm1OuterWidth, layout::kForm1OuterHeight);
  Mirror();
  if (QWidget* first = controls_.FirstInTabOrder())
    first->setFocus();
}

Form1::~Form1() = default;

void Form1::Forward(controls::Handler handler) {
  handler(s_);
  Mirror();
}

void Form1::AttachPlotWindows(PlotWindow* form2, PlotWindow* form3) {
  form2_ = form2;
  form3_ = form3;
  Mirror();
}

void Form1::Tick() {
  controls_.FireTimers();
}

void Form1::Mirror() {
  controls_.Mirror();
  // The program's locale is its texts' language: assistive tools ask the program for it.
  const std::string& language = s_.Form1.Accessible.LanguageTag;
  if (language != shown_language_) {
    shown_language_ = language;
    QLocale::setDefault(QLocale(QString::fromStdString(language)));
  }
  if (form2_ != nullptr)
    form2_->Mirror();
  if (form3_ != nullptr)
    form3_->Mirror();
}

// The outer size is fixed, frame and caption included; the client area is what the frame leaves.
// The window manager may report its frame only after the window is shown, and again later, so
// the size is made good whenever the frame changes, and at no other time: a user may resize.
void Form1::FitOuterSize() {
  if (!isVisible())
    return;
  const QSize frame = frameGeometry().size() - geometry().size();
  if (frame == fitted_frame_)
    return;
  fitted_frame_ = frame;
  resize(layout::kForm1OuterWidth - frame.width(), layout::kForm1OuterHeight - frame.height());
}

bool Form1::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
    case QEvent::Expose:
      FitOuterSize();
      break;
    default:
      break;
  }
  return handled;
}

// The program ends with its main window, whatever other windows are open. Exit, not quit: a
// quit first asks every window to close, and a plot window answers a close by hiding, which
// would cancel the quit.
void Form1::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted())
    QCoreApplication::exit(0);
}

void Form1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  s_.Form1.Left = frameGeometry().left();
  s_.Form1.Top = frameGeometry().top();
}

}  // namespace ostrel
