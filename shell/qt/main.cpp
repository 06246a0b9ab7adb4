#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>

#include "shell/qt/display.h"
#include "shell/qt/program.h"

namespace {

QtMessageHandler qt_handler = nullptr;

// Should Qt still find no window system (one that goes away between the check and the start),
// it gives up with a fatal message and aborts, leaving a core dump. The program says instead
// what is missing and ends with a plain failure.
void SayWhenNoWindowCanBeShown(QtMsgType type, const QMessageLogContext& context,
                               const QString& message) {
  qt_handler(type, context, message);
  if (type != QtFatalMsg)
    return;
  std::fputs(ostrel::kNoDisplayMessage, stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (!ostrel::DisplayCanBeHad()) {
    std::fputs(ostrel::kNoDisplayMessage, stderr);
    return 1;
  }
  qt_handler = qInstallMessageHandler(SayWhenNoWindowCanBeShown);
  QApplication app(argc, argv);
  qInstallMessageHandler(qt_handler);
  QApplication::setApplicationName(QStringLiteral("Ostrel"));
  QApplication::setDesktopFileName(QStringLiteral("org.example.ostrel"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/ostrel/icon.png")));
  ostrel::Program program;
  program.ShowTrendWhereThereIsRoom();
  program.form1->show();
  return QApplication::exec();
}
