// The program's windows on a real X display (Xvfb), its timer running: the instruments move with
// the neutrons, and a measurement leaves both curves on screen in the two plot windows.

#include <QScreen>
#include <QTest>

#include "shell/qt/gauge_widget.h"
#include "tests/support/neutrons.h"
#include "tests/support/windows.h"

namespace ostrel {

class RunningProgramTest : public QObject {
  Q_OBJECT

 private:
  static QImage Screen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
  }
  static int Count(const QImage& screen, QRect area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x)
        n += screen.pixel(x, y) == colour;
    }
    return n;
  }

 private slots:
  void instrumentsMoveAndBothCurvesShowAfterAMeasurement() {
    auto state = std::make_unique<SharedState>();
    state->Clocks.RandomSeed = [] { return 31u; };
    Program program(std::move(state));
    SharedState& s = *program.state;
    Form1& f = *program.form1;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTRY_VERIFY(!s.FirstTick);  // the timer runs the ticks
    // 85 neutrons standing still in the air left of the pool keep the detector above 80 %, and
    // thermal neutrons in the fuel plates drive the power up and fission.
    test_support::AddStandingNeutrons(s, 85);
    test_support::AddThermalNeutronsInFuel(s, 600);
    QTest::mouseClick(f.Control<QPushButton>("Button1"), Qt::LeftButton);
    QTest::mouseClick(f.Control<QPushButton>("Button2"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!s.HorizMeasuring && !s.VertMeasuring, 30000);
    QTest::qWait(100);
    const QImage screen = Screen();
    screen.save(QStringLiteral(OSTREL_BINARY_DIR "/running-program.png"));

    QCOMPARE(s.Form1.Gauge1.ForeColor(), kRed);
    const QRect detector(f.mapToGlobal(f.Control<GaugeWidget>("Gauge1")->pos()),
                         f.Control<GaugeWidget>("Gauge1")->size());
    QVERIFY(Count(screen, detector, qRgb(255, 0, 0)) > 25 * 100);  // the red bar
    QVERIFY(s.TotalFissions > 0);
    QCOMPARE(f.Control<QLabel>("Label14")->text(), QString::number(s.TotalFissions));
    QVERIFY(s.PowerLevel > 0);
    const QRect power(f.mapToGlobal(f.Control<GaugeWidget>("Power")->pos()),
                      f.Control<GaugeWidget>("Power")->size());
    QVERIFY(Count(screen, power, qRgb(0, 0, 0)) > 150);  // frame and a bar

    // Both plot windows, each with a red and a black curve inside its frame.
    for (PlotWindow* w : {program.form2, program.form3}) {
      QVERIFY(w->isVisible());
      const PlotWindowModel& m = w == program.form2 ? s.Form2 : s.Form3;
      const QRect frame(w->mapToGlobal(QPoint(m.Bevel1.Left, m.Bevel1.Top)),
                        QSize(m.Bevel1.Width, m.Bevel1.Height));
      const int red = Count(screen, frame, qRgb(255, 0, 0));
      const int black = Count(screen, frame, qRgb(0, 0, 0));
      QVERIFY2(
          red > 100 && black > 100,
          qPrintable(w->objectName() + QStringLiteral(": red %1, black %2").arg(red).arg(black)));
    }
  }
};

}  // namespace ostrel

QTEST_MAIN(ostrel::RunningProgramTest)
#include "running_program_test.moc"
