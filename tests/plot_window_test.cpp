// The plot windows on the offscreen platform: they show what was drawn on them, keep it when
// covered, and come back cleared after being closed.

#include <QTest>

#include "instruments/distributions.h"
#include "tests/support/windows.h"

namespace ostrel {

// Qt Test runs the private slots as tests, calling init before and cleanup after each one, so no
// window or count carries over to the next.
class PlotWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Program> p_;
  // Refers into the program p_ owns, so it must not be kept past cleanup.
  SharedState& s() { return *p_->state; }
  // Converting to RGB32 lets pixels be compared directly with qRgb values.
  QImage Shown(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // With both countdowns at 1, a single Tick ends the measurements, and the tests look for the
  // curves right after it.
  void EndMeasurementsNow() {
    s().HorizCountdown = 1;
    s().VertCountdown = 1;
    p_->form1->Tick();
  }

 private slots:
  void init() {
    p_ = test_support::NewProgram();
    QVERIFY(test_support::ShowAndWait(p_->form1.get()));
    p_->form1->Tick();
  }
  void cleanup() { p_.reset(); }

  void buttonsShowTheWindowsWithTheirCurves() {
    p_->form1->Control<QPushButton>("Button1")->click();
    p_->form1->Control<QPushButton>("Button2")->click();
    QVERIFY(QTest::qWaitForWindowExposed(p_->form2));
    QVERIFY(QTest::qWaitForWindowExposed(p_->form3));
    QCOMPARE(p_->form2->size(), QSize(572, 166));
    QCOMPARE(p_->form3->size(), QSize(134, 572));
    QCOMPARE(Shown(p_->form2).pixel(16, 8), qRgb(160, 160, 160));  // the frame, placed anew
    QCOMPARE(Shown(p_->form2).pixel(16 + 523, 8 + 101), qRgb(255, 255, 255));
    QCOMPARE(p_->form2->Control<QLabel>("Label1")->text(),
             QStringLiteral("rot - schnelle Neutronen"));
    // Set after the clicks and before the ending tick. An index is an offset from the frame's
    // corner at (16, 8): 100 lands on x = 116 in the horizontal plot, and 60 on y = 68 in the
    // vertical one.
    s().HorizFast[100] = 2;
    s().VertThermal[60] = 2;
    EndMeasurementsNow();
    QCOMPARE(Shown(p_->form2).pixel(116, 8), qRgb(255, 0, 0));
    QCOMPARE(Shown(p_->form2).pixel(300, 30), qRgb(232, 232, 232));
    QCOMPARE(Shown(p_->form3).pixel(116, 68), qRgb(0, 0, 0));
  }

  // Fixed-size dialogs: a close button and no other; minimised anyway, their button brings them
  // back, raised and focused.
  void plotWindowsAreFixedDialogsThatTheirButtonRestores() {
    for (PlotWindow* w : {p_->form2, p_->form3}) {
      const Qt::WindowFlags flags = w->windowFlags();
      QVERIFY(flags & Qt::WindowCloseButtonHint);
      QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
      QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    }
    p_->form1->Control<QPushButton>("Button1")->click();
    QVERIFY(QTest::qWaitForWindowExposed(p_->form2));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(p_->form2->minimumSize(), p_->form2->maximumSize());
    p_->form2->showMinimized();
    // The window system may apply a state change later, so this waits for it instead of checking
    // once.
    QTRY_VERIFY(p_->form2->isMinimized());
    p_->form1->Control<QPushButton>("Button1")->click();
    QTRY_VERIFY(!p_->form2->isMinimized());
    QVERIFY(p_->form2->isVisible());
  }

  void curvesSurviveBeingCoveredAndAreClearedAfterAClose() {
    p_->form1->Control<QPushButton>("Button1")->click();
    QVERIFY(QTest::qWaitForWindowExposed(p_->form2));
    s().HorizFast[200] = 5;
    EndMeasurementsNow();
    // Index 200 stands at x = 16 + 200 = 216, and its count of 5 reaches the frame's top row, y =
    // 8.
    QCOMPARE(Shown(p_->form2).pixel(216, 8), qRgb(255, 0, 0));
    // Covered and uncovered: the window paints from its surface again.
    p_->form2->repaint();
    QCOMPARE(Shown(p_->form2).pixel(216, 8), qRgb(255, 0, 0));
    p_->form2->close();
    QVERIFY(!p_->form2->isVisible());
    // Closing the window must also reach the model.
    QVERIFY(!s().Form2.Visible);
    p_->form1->Control<QPushButton>("Button1")->click();
    QVERIFY(QTest::qWaitForWindowExposed(p_->form2));
    const QImage again = Shown(p_->form2);
    // Row 108 is where a curve without counts runs, so background here shows that not even a flat
    // line was left.
    QCOMPARE(again.pixel(216, 108), qRgb(232, 232, 232));
    QCOMPARE(again.pixel(216, 8), qRgb(160, 160, 160));  // only the frame is left
    int red = 0;  // within the plot, above the red legend text
    for (int y = 0; y < 112; ++y) {
      for (int x = 0; x < again.width(); ++x)
        red += again.pixel(x, y) == qRgb(255, 0, 0);
    }
    QCOMPARE(red, 0);
  }

  // No counts are put in, so the curve is looked for on its zero line, y = 108. The second click
  // alone must turn red into pale red, as no Tick follows it.
  void aSecondClickTurnsThePreviousCurvesPale() {
    p_->form1->Control<QPushButton>("Button1")->click();
    QVERIFY(QTest::qWaitForWindowExposed(p_->form2));
    EndMeasurementsNow();
    QCOMPARE(Shown(p_->form2).pixel(216, 108), qRgb(255, 0, 0));
    p_->form1->Control<QPushButton>("Button1")->click();
    QCOMPARE(Shown(p_->form2).pixel(216, 108), qRgb(255, 176, 176));
  }
};

}  // namespace ostrel

// Supplies main, which creates the Qt application before the tests run. The moc include after it
// is needed because a Q_OBJECT class is defined in a source file.
QTEST_MAIN(ostrel::PlotWindowTest)
#include "plot_window_test.moc"
