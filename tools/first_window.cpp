// Writes the page's first window: what the module tells a page at its start, made from the same
// description at build time, so that the page shows its main window before the module has
// started. An ES module:
//   export default { design, changes, pictures }
// `design` and `changes` are the module's own texts after the start-up (ostrel_layout and the
// first ostrel_changes); `pictures` has, by id, each picture of the main window as it first stands
// (the core view, the legend, the gauges with their percent text in the page's font, the spin
// button's halves raised) as a PNG's data address.
//   first_window OUT.js FONT.ttf
// Drawn on Qt's offscreen platform, which gives the PNGs and the glyphs; no display is needed.

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/gauge.h"
#include "shell/pictures.h"
#include "shell/startup.h"
#include "shell/web/page_description.h"

namespace ostrel {
namespace {

QImage ImageOf(const Raster& picture) {
  return QImage(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
                picture.Width() * 4, QImage::Format_RGBA8888)
      .copy();
}

std::string DataAddress(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return "data:image/png;base64," + png.toBase64().toStdString();
}

// The percent text's coverage, drawn as the page draws it (shell/web/page/gauge.js): the font at
// the control's pixel size, the line its ascent and descent rounded, the text's left end and the
// top of its line where the gauge's rule puts them.
std::vector<std::uint8_t> TextCoverage(const Gauge& gauge, const QFont& font, int width,
                                       int height) {
  const QString text = QString::number(gauge.Percent()) + "%";
  const QFontMetricsF metrics(font);
  const int ascent = static_cast<int>(std::lround(metrics.ascent()));
  const int line = ascent + static_cast<int>(std::lround(metrics.descent()));
  const int advance = static_cast<int>(std::lround(metrics.horizontalAdvance(text)));
  const TextPlace place = GaugeTextPlace(width, height, advance, line);
  QImage glyphs(width, height, QImage::Format_Alpha8);
  glyphs.fill(0);
  QPainter painter(&glyphs);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPointF(place.left, place.top + ascent), text);
  painter.end();
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    std::copy_n(glyphs.constScanLine(y), width,
                coverage.begin() + static_cast<std::ptrdiff_t>(y) * width);
  return coverage;
}

QImage PictureOf(const Raster& picture, const controls::Row<MainWindowModel>&) {
  return ImageOf(picture);
}
QImage PictureOf(const Gauge& gauge, const controls::Row<MainWindowModel>& row, QFont font) {
  font.setPixelSize(row.font.pixels);
  Raster picture(row.box.width, row.box.height);
  DrawVerticalGauge(gauge, picture);
  if (gauge.ShowText()) {
    const std::vector<std::uint8_t> coverage =
        TextCoverage(gauge, font, row.box.width, row.box.height);
    InvertUnderGlyphs(picture, coverage.data());
  }
  return ImageOf(picture);
}
// Both halves raised, as the button stands until it is pressed.
QImage PictureOf(const SpinButtonModel&, const controls::Row<MainWindowModel>& row) {
  QImage image(row.box.width, row.box.height, QImage::Format_RGBA8888);
  QPainter painter(&image);
  for (SpinHalf half : {SpinHalf::Up, SpinHalf::Down}) {
    const SpinHalfArea area = SpinHalfAreaOf(half, row.box.height);
    Raster face(row.box.width, area.height);
    DrawSpinHalf(face, half, false);
    painter.drawImage(0, area.top, ImageOf(face));
  }
  return image;
}

// Each picture of the main window by its id, as a PNG's data address, in one JSON object.
void WritePictures(Json& j, const SharedState& s, const QFont& font) {
  j.Open('{');
  for (const auto& row : controls::kForm1) {
    std::visit(
        [&](auto member) {
          const auto& shown = s.Form1.*member;
          using Shown = std::remove_cvref_t<decltype(shown)>;
          if constexpr (std::is_same_v<Shown, Gauge>)
            j.Key(ControlId("Form1", row.name)).String(DataAddress(PictureOf(shown, row, font)));
          else if constexpr (std::is_same_v<Shown, Raster> ||
                             std::is_same_v<Shown, SpinButtonModel>)
            j.Key(ControlId("Form1", row.name)).String(DataAddress(PictureOf(shown, row)));
        },
        row.shows);
  }
  j.Close('}');
}

}  // namespace
}  // namespace ostrel

int main(int argc, char** argv) {
  using namespace ostrel;
  if (argc != 3) {
    std::fprintf(stderr, "usage: first_window OUT.js FONT.ttf\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int face = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[2]));
  const QStringList families = QFontDatabase::applicationFontFamilies(face);
  if (families.isEmpty()) {
    std::fprintf(stderr, "first_window: cannot load the font %s\n", argv[2]);
    return 1;
  }
  const QFont font(families.first());

  auto state = std::make_unique<SharedState>();
  StartUp(*state);
  Json design, pictures;
  DescribeWindows(design, *state);
  WritePictures(pictures, *state, font);
  const TickDriver driver(*state);
  ModelCrossing crossing;
  crossing.Begin();
  PageAssistive told;
  told.Update(*state, 0);
  CrossModels(crossing, *state, told);
  LessonCrossing().Cross(crossing, *state, driver, /*trend_shown=*/false);

  QFile out(QString::fromLocal8Bit(argv[1]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "first_window: cannot write %s\n", argv[1]);
    return 1;
  }
  const std::string text =
      "// The page's main window as it first stands, written at build time (tools/first_window).\n"
      "export default {\"design\":" +
      std::string(design.Text()) + ",\"changes\":" + crossing.End() +
      ",\"pictures\":" + pictures.Text() + "};\n";
  out.write(text.data(), static_cast<qint64>(text.size()));
  return out.error() == QFileDevice::NoError ? 0 : 1;
}
