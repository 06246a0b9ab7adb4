#include "shell/qt/plot_window.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QPainter>

#include "shell/qt/accessibility.h"
#include "shell/qt/frame_view.h"

namespace ostrel {

// A fixed-size dialog: a caption bar with a close button only, no resizing, no minimising. It is
// a window of its own, not one kept over the main window: a window manager that minimises such a
// kept window together with its owner (openbox does, whatever the window asks) would otherwise
// take the whole program down with a plot window. Closing it never ends the program.
PlotWindow::PlotWindow(PlotWindowModel& model, const char* name,
                       std::span<const controls::Row<PlotWindowModel>> rows)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      model_(model),
      controls_(this, model, rows, [](controls::Handler) {}) {
  setObjectName(QString::fromLatin1(name));
  setAttribute(Qt::WA_QuitOnClose, false);
  SetAccessibleRole(this, QAccessible::Window);
  setFont(FontOf(layout::kWindowFont));
  setAttribute(Qt::WA_OpaquePaintEvent);
  move(model_.Left, model_.Top);
  setFixedSize(model_.Width, model_.Height);
  CloseOnEscape(this);
  Mirror();
}

void PlotWindow::Mirror() {
  if (shown_.Changed(this, model_.Caption))
    setWindowTitle(QString::fromStdString(model_.Caption));
  // The curves in words, for assistive tools.
  if (shown_descriptions_.Changed(this, model_.CurvesInWords))
    setAccessibleDescription(QString::fromStdString(model_.CurvesInWords));
  controls_.Mirror();
  if (size() != QSize(model_.Width, model_.Height))
    setFixedSize(model_.Width, model_.Height);
  if (isVisible() != model_.Visible) {
    if (model_.Visible)
      move(model_.Left, model_.Top);
    setVisible(model_.Visible);
  }
  // The focus a rule gives it brings it back from a minimised state too.
  if (model_.FocusRequests != shown_focus_requests_) {
    shown_focus_requests_ = model_.FocusRequests;
    if (isMinimized())
      showNormal();
    raise();
    activateWindow();
  }
  if (model_.SurfaceChanges != shown_surface_changes_) {
    shown_surface_changes_ = model_.SurfaceChanges;
    update();
  }
}

void PlotWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(model_.Color));
  painter.drawImage(QPoint(0, 0), ImageOf(picture_.Of(model_)));
}

void PlotWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
  model_.Visible = false;
}

void PlotWindow::ForgetDestroyedWindow() {
  model_.Visible = false;
  hide();
  destroy();
}

void PlotWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  model_.Left = frameGeometry().left();
  model_.Top = frameGeometry().top();
}

}  // namespace ostrel
