// The program as a user starts it, on a real X display (Xvfb): after about two seconds the core
// view shows the map with neutrons on it, and the German captions are on screen.
//   screenshot_check OSTREL_BINARY SCREENSHOT.png

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "shell/qt/qt_support.h"
#include "shell/startup.h"
#include "shell/tick.h"

namespace {

using namespace ostrel;

QRgb Rgb(TColor c) {
  return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}

Raster ExpectedMap() {
  auto s = std::make_unique<SharedState>();
  StartUp(*s);
  Timer1Timer(*s);
  return s->MapBitmap;
}

// Where the core view's top left corner stands on the screen: the offset whose pixels agree most
// with the map, sampled every 16 pixels (33 x 33 samples).
constexpr int kViewFound = 33 * 33 * 9 / 10;
QPoint FindView(const QImage& screen, const Raster& map, int* score_out = nullptr) {
  QPoint best;
  int best_score = -1;
  for (int oy = 0; oy <= 80; ++oy) {
    for (int ox = 0; ox <= 80; ++ox) {
      int score = 0;
      for (int y = 0; y < 524; y += 16) {
        for (int x = 0; x < 524; x += 16) {
          score += screen.pixel(ox + x, oy + y) == Rgb(map.Pixel(x, y));
        }
      }
      if (score > best_score) {
        best_score = score;
        best = {ox, oy};
      }
    }
  }
  if (score_out != nullptr)
    *score_out = best_score;
  return best;
}

int FindViewScore(const QImage& screen, const Raster& map) {
  int score = 0;
  FindView(screen, map, &score);
  return score;
}

// A label as the main window draws it, to be found on the screen.
QImage RenderLabel(const char* text, int pixels) {
  QWidget parent;
  SetBackground(&parent, ToQColor(kButtonFace));
  QLabel* label = NewLabel(&parent, {"probe", {0, 0, 10, 10}, {layout::Face::Arial, pixels}});
  ShownTexts shown;
  MirrorLabel(shown, label, text);
  return label->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool Fail(const char* what) {
  std::fprintf(stderr, "screenshot check: %s\n", what);
  return false;
}

bool Check(const QImage& screen, const Raster& map) {
  const QPoint view = FindView(screen, map);
  int agree = 0, neutron_pixels = 0;
  for (int y = 0; y < 524; ++y) {
    for (int x = 0; x < 524; ++x) {
      const QRgb shown = screen.pixel(view.x() + x, view.y() + y);
      if (shown == Rgb(map.Pixel(x, y))) {
        ++agree;
      } else if (shown == qRgb(255, 0, 0) || shown == qRgb(0, 0, 0) ||
                 shown == qRgb(255, 255, 255)) {
        ++neutron_pixels;  // a neutron's square: red or black border, white centre
      } else {
        std::fprintf(stderr, "pixel %d,%d of the view is %08x, the map has %06x\n", x, y, shown,
                     map.Pixel(x, y));
        return Fail("the core view shows something that is neither the map nor a neutron");
      }
    }
  }
  std::printf("core view at %d,%d: %d pixels as the map, %d of neutron squares\n", view.x(),
              view.y(), agree, neutron_pixels);
  if (agree < 524 * 524 * 9 / 10)
    return Fail("the core view is not the map");
  // The main window's client area starts 16, 8 before the view.
  const QPoint client = view - QPoint(16, 8);
  const struct {
    const char* text;
    QPoint at;
    int pixels;
  } captions[] = {{"Steuerstäbe", {576, 280}, 19},
                  {"Neutronenquelle", {728, 280}, 19},
                  {"Sicherheitskreis", {576, 384}, 19}};
  for (const auto& c : captions) {
    const QImage expected = RenderLabel(c.text, c.pixels);
    const QImage shown = screen.copy(QRect(client + c.at, expected.size()));
    if (shown != expected) {
      std::fprintf(stderr, "caption \"%s\" not found on screen\n", c.text);
      return false;
    }
  }
  std::printf("German captions on screen\n");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: screenshot_check OSTREL_BINARY SCREENSHOT.png\n");
    return 2;
  }
  QApplication app(argc, argv);
  InstallFontSubstitutes();
  QProcess program;
  program.start(QString::fromLocal8Bit(argv[1]), {});
  if (!program.waitForStarted(10000))
    return Fail("the program did not start"), 1;
  // About two seconds, as a user would look; a slow start (a sanitized build, a loaded machine)
  // is waited for until the view shows, up to a minute.
  QTest::qWait(2000);
  const Raster map = ExpectedMap();
  QImage screen;
  const QDeadlineTimer deadline(60000);
  for (;;) {
    screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
    if (FindViewScore(screen, map) > kViewFound || deadline.hasExpired())
      break;
    QTest::qWait(200);
  }
  screen.save(QString::fromLocal8Bit(argv[2]));
  std::printf("screenshot: %s\n", argv[2]);
  const bool ok = program.state() == QProcess::Running && Check(screen, map);
  program.kill();
  program.waitForFinished(5000);
  return ok ? 0 : 1;
}
