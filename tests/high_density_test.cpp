// Run with QT_SCALE_FACTOR=2: the whole window scales and the core view stays crisp, each frame
// pixel a 2 x 2 block of one colour; a gauge's percent text is drawn at the screen's pixels, not
// enlarged with the bar.

#include <QTest>

#include "shell/qt/frame_view.h"
#include "shell/qt/gauge_widget.h"
#include "shell/qt/trend_window.h"
#include "shell/trend_picture.h"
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

  // The trend's picture, as the page's: each pixel of the drawing both shells share a 2 x 2 block
  // of its colour, labels and key included, with no smoothing between neighbours.
  void theTrendPictureIsEnlargedWithoutSmoothing() {
    auto p = test_support::NewProgram();
    QVERIFY(test_support::ShowAndWait(p->form1.get()));
    for (int tick = 0; tick < 3 * kTrendTicksBetweenDrawings; ++tick)
      p->form1->Tick();
    p->trend->show();
    QVERIFY(QTest::qWaitForWindowExposed(p->trend));
    p->trend->Mirror();
    Raster drawn(kTrendWidth, kTrendHeight);
    DrawTrend(drawn, p->form1->Driver().Observer());
    LabelTrend(drawn, *p->state);
    const QPixmap grabbed = p->trend->findChild<QWidget*>(QStringLiteral("TrendPicture"))->grab();
    QCOMPARE(grabbed.devicePixelRatio(), 2.0);
    const QImage view = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(view.size(), QSize(2 * kTrendWidth, 2 * kTrendHeight));
    int differing = 0, inked = 0;
    for (int y = 0; y < kTrendHeight; ++y) {
      for (int x = 0; x < kTrendWidth; ++x) {
        const QRgb block = view.pixel(2 * x, 2 * y);
        QCOMPARE(view.pixel(2 * x + 1, 2 * y), block);
        QCOMPARE(view.pixel(2 * x, 2 * y + 1), block);
        QCOMPARE(view.pixel(2 * x + 1, 2 * y + 1), block);
        const TColor c = drawn.Pixel(x, y);
        differing += block != qRgb(RedOf(c), GreenOf(c), BlueOf(c));
        inked += block == qRgb(0, 0, 0);
      }
    }
    QCOMPARE(differing, 0);
    QVERIFY2(inked > 100, qPrintable(QStringLiteral("%1 black pixels").arg(inked)));
  }

  // The gauge drawn at the screen's pixels: its text's glyphs at the font's size times the scale,
  // with strokes of single screen pixels, which at twice the size no enlarged picture has.
  void theGaugesTextIsDrawnAtTheScreensPixels() {
    auto p = test_support::NewProgram();
    QVERIFY(test_support::ShowAndWait(p->form1.get()));
    Gauge& g = p->state->Form1.Gauge1;
    g.SetProgress(37);
    p->form1->Mirror();
    auto* gauge = p->form1->Control<GaugeWidget>("Gauge1");
    const QImage shown = gauge->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = gauge->devicePixelRatioF();
    shown.save(QStringLiteral("gauge-at-%1x.png").arg(ratio));
    QCOMPARE(shown.size(), (QSizeF(gauge->size()) * ratio).toSize());
    int mixed_blocks = 0, ink = 0;
    for (int y = 0; y + 1 < shown.height(); y += 2) {
      for (int x = 0; x + 1 < shown.width(); x += 2) {
        const QRgb c = shown.pixel(x, y);
        mixed_blocks += c != shown.pixel(x + 1, y) || c != shown.pixel(x, y + 1) ||
                        c != shown.pixel(x + 1, y + 1);
      }
    }
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 1; x + 1 < shown.width(); ++x)
        ink += shown.pixel(x, y) == qRgb(0, 0, 0) && shown.pixel(x - 1, y) != qRgb(0, 0, 0) &&
               shown.pixel(x + 1, y) != qRgb(0, 0, 0);  // a stroke one screen pixel wide
    }
    // At twice the size an enlarged picture would be all 2 x 2 blocks.
    QVERIFY2(
        (ratio != 2 || mixed_blocks > 10) && ink > 10,
        qPrintable(
            QStringLiteral("%1 mixed blocks, %2 single-pixel strokes").arg(mixed_blocks).arg(ink)));
  }
};

}  // namespace ostrel

QTEST_MAIN(ostrel::HighDensityTest)
#include "high_density_test.moc"
