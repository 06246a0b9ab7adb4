// Run with QT_SCALE_FACTOR=2: the whole window scales and the core view stays crisp, each frame
// pixel a 2 x 2 block of one colour.

#include <QTest>

#include "shell/qt/frame_view.h"
#include "tests/support/windows.h"

namespace ostrel {

class HighDensityTest : public QObject {
  Q_OBJECT

 private slots:
  void theCoreViewIsEnlargedWithoutSmoothing() {
    auto p = test_support::NewProgram();
    QVERIFY(test_support::ShowAndWait(p->form1.get()));
    p->form1->Tick();
    p->form1->Tick();
    const QPixmap grabbed = p->form1->Control<FrameView>("Image1")->grab();
    QCOMPARE(grabbed.devicePixelRatio(), 2.0);
    const QImage view = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(view.size(), QSize(1048, 1048));
    const Raster& map = p->state->MapBitmap;
    int matching = 0;
    for (int y = 0; y < 524; ++y) {
      for (int x = 0; x < 524; ++x) {
        const QRgb block = view.pixel(2 * x, 2 * y);
        QCOMPARE(view.pixel(2 * x + 1, 2 * y), block);
        QCOMPARE(view.pixel(2 * x, 2 * y + 1), block);
        QCOMPARE(view.pixel(2 * x + 1, 2 * y + 1), block);
        const TColor c = map.Pixel(x, y);
        matching += block == qRgb(RedOf(c), GreenOf(c), BlueOf(c));
      }
    }
    QVERIFY(matching > 524 * 524 - 200);
    // The window itself is twice as large in device pixels.
    QCOMPARE(p->form1->grab().size(), 2 * p->form1->size());
  }
};

}  // namespace ostrel

QTEST_MAIN(ostrel::HighDensityTest)
#include "high_density_test.moc"
