#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>

#include "shell/qt/program.h"

namespace {

QtMessageHandler qt_handler = nullptr;

// Where no window can be shown, Qt gives up with a fatal message and aborts, leaving a core
// dump. The program says instead what is missing and ends with a plain failure.
void SayWhenNoWindowCanBeShown(QtMsgType type, const QMessageLogContext& context,
                               const QString& message) {
  qt_handler(type, context, message);
  if (type != QtFatalMsg)
    return;
  std::fputs(
      "ostrel: no window can be shown here: there is no display to show it on.\n"
      "Start it on a desktop, set DISPLAY to a running X server, or use `make run`, which starts\n"
      "it under Xvfb and saves a screenshot.\n",
      stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  qt_handler = qInstallMessageHandler(SayWhenNoWindowCanBeShown);
  QApplication app(argc, argv);
  qInstallMessageHandler(qt_handler);
  QApplication::setApplicationName(QStringLiteral("Ostrel"));
  QApplication::setDesktopFileName(QStringLiteral("ostrel"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/ostrel/icon.png")));
  ostrel::Program program;
  program.form1->show();
  return QApplication::exec();
}
