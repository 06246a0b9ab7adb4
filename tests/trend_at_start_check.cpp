// The program's windows at start under a real window manager (openbox on Xvfb), as the program
// starts them: the trend window opens beside the main window, at its right, where the screen has
// room for both (OSTREL_TREND_ROOM=yes, a 1920 x 1080 screen), and starts closed where it has not
// (no, 1280 x 1024); either way the main window stands at its place and outer size with the focus
// on Button3 and the keyboard's round of the table, and the plot windows keep their places and
// sizes.

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <vector>

#include "shell/control_table.h"
#include "shell/qt/trend_window.h"
#include "tests/support/windows.h"

namespace ostrel {

class TrendAtStartCheck : public QObject {
  Q_OBJECT

 private slots:
  void theTrendWindowOpensWhereThereIsRoomAndMovesNothingElse() {
    const bool room = qEnvironmentVariable("OSTREL_TREND_ROOM") == QStringLiteral("yes");
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // As the program starts: the trend window first, then the main window.
    auto p = test_support::NewProgram();
    p->ShowTrendWhereThereIsRoom();
    p->form1->show();
    QVERIFY(QTest::qWaitForWindowActive(p->form1.get()));
    QTRY_COMPARE(p->form1->frameGeometry(), QRect(18, 12, 897, 643));
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button3"));
    QCOMPARE(QApplication::activeWindow(), p->form1.get());

    // The round the table gives, of the controls shown at start.
    std::vector<const controls::Row<MainWindowModel>*> tabbed;
    for (const auto& row : controls::kForm1) {
      if (row.tab > 0 && p->form1->Control(row.name)->isVisible())
        tabbed.push_back(&row);
    }
    std::ranges::sort(tabbed, {}, [](const auto* row) { return row->tab; });
    QStringList table;
    for (const auto* row : tabbed)
      table << QString::fromLatin1(row->name);
    QCOMPARE(test_support::TabRound(p->form1->Control(tabbed.front()->name)), table);

    QCOMPARE(p->form2->geometry(), QRect(28, 163, 535, 220));
    QCOMPARE(p->form3->geometry(), QRect(192, 106, 204, 421));
    QVERIFY(!p->form2->isVisible() && !p->form3->isVisible());

    if (!room) {
      QTest::qWait(500);  // the manager has had its say
      QVERIFY2(!p->trend->isVisible(),
               qPrintable(
                   QStringLiteral("no room on %1 x %2").arg(screen.width()).arg(screen.height())));
      return;
    }
    QTRY_VERIFY(p->trend->isVisible());
    const QRect main = p->form1->frameGeometry();
    QTRY_COMPARE(p->trend->frameGeometry().top(), main.top());
    const QRect trend = p->trend->frameGeometry();
    QVERIFY2(trend.left() > main.right(), "beside the main window, at its right");
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(trend),
             "whole on the screen");
    QVERIFY2(!p->trend->isActiveWindow(), "shown without taking the focus");
  }
};

}  // namespace ostrel

QTEST_MAIN(ostrel::TrendAtStartCheck)
#include "trend_at_start_check.moc"
