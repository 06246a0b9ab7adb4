#include <QApplication>
#include <QIcon>

#include "shell/qt/program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ostrel"));
  QApplication::setDesktopFileName(QStringLiteral("ostrel"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/ostrel/icon.png")));
  ostrel::Program program;
  program.form1->show();
  return QApplication::exec();
}
