// Draws the two pictures that ship with the main window and writes them as 24-bit bitmaps:
//   paint_pictures CORE.bmp LEGEND.bmp
// The core picture comes from the painting list alone. The legend's labels are set in Liberation
// Sans (metric-compatible with Arial) at 16 pixels, fully hinted and without anti-aliasing; only
// their ink, in black, goes into the picture, each label's ink box where the legend's table puts
// it: tops level with the swatch's top, standing on its bottom row.

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <vector>

#include "platform/bmp.h"
#include "tools/painting_list.h"

namespace {

using ostrel::Raster;

struct LabelPiece {
  const char* text;
  int drop;  // rows below the line: the lowered 2 of H2O and D2O
};

struct Label {
  std::vector<LabelPiece> pieces;
  int ink_left;  // first column of ink
  int top;       // row of the swatch's top; the label stands on the swatch's bottom row
  // Where the face at 16 pixels misses the table's ink box: H, D and O are 11 pixels tall there
  // (the table's capitals are 12), and three words come out a pixel too wide or too narrow.
  int pixels = 16;
  double letter_spacing = 0;
};

const std::vector<Label> kLabels = {
    {{{"air", 0}}, 32, 8},
    {{{"H", 0}, {"2", 5}, {"O", 0}}, 80, 8, 17},
    {{{"control rod", 0}}, 154, 8},
    {{{"steel", 0}}, 258, 8},
    {{{"absorber", 0}}, 329, 8},
    {{{"neutron source", 0}}, 422, 8, 16, -0.05},
    {{{"D", 0}, {"2", 5}, {"O", 0}}, 80, 30, 17},
    {{{"safety rod", 0}}, 154, 30},
    {{{"Al", 0}}, 258, 30, 16, -0.05},
    {{{"fuel", 0}}, 323, 31},
    {{{"waste", 0}}, 422, 30, 16, 0.25},
};

constexpr int kScratchBaseline = 40;

QImage RenderPieces(const Label& label, const QFont& font) {
  QImage scratch(640, 80, QImage::Format_RGB32);
  scratch.fill(Qt::white);
  QPainter painter(&scratch);
  painter.setFont(font);
  painter.setPen(Qt::black);
  QFontMetrics metrics(font);
  int x = 100;
  for (const LabelPiece& piece : label.pieces) {
    painter.drawText(x, kScratchBaseline + piece.drop, QString::fromUtf8(piece.text));
    x += metrics.horizontalAdvance(QString::fromUtf8(piece.text));
  }
  return scratch;
}

bool Ink(const QImage& image, int x, int y) {
  return qGray(image.pixel(x, y)) < 128;
}

// The first column and the last row holding ink.
QPoint InkLeftBottom(const QImage& image) {
  int left = image.width(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Ink(image, x, y)) {
        left = std::min(left, x);
        bottom = std::max(bottom, y);
      }
    }
  }
  return {left, bottom};
}

void DrawLabels(Raster& legend) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(16);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  const int baseline = InkLeftBottom(RenderPieces(Label{{{"H", 0}}, 0, 0}, font)).y();
  for (const Label& label : kLabels) {
    QFont label_font = font;
    label_font.setPixelSize(label.pixels);
    label_font.setLetterSpacing(QFont::AbsoluteSpacing, label.letter_spacing);
    const QImage scratch = RenderPieces(label, label_font);
    const int dx = label.ink_left - InkLeftBottom(scratch).x();
    const int dy = label.top + ostrel::pictures::kSwatchSize - 1 - baseline;
    for (int y = 0; y < scratch.height(); ++y) {
      for (int x = 0; x < scratch.width(); ++x) {
        if (Ink(scratch, x, y))
          legend.SetPixel(x + dx, y + dy, ostrel::kBlack);
      }
    }
  }
}

bool Save(const Raster& picture, const char* path) {
  const std::vector<std::uint8_t> bytes = ostrel::WriteBmp(picture);
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::WriteOnly))
    return false;
  return file.write(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: paint_pictures CORE.bmp LEGEND.bmp\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  Raster legend = ostrel::pictures::PaintLegendSwatches();
  DrawLabels(legend);
  if (!Save(ostrel::pictures::PaintCorePicture(), argv[1]) || !Save(legend, argv[2])) {
    std::fprintf(stderr, "paint_pictures: cannot write the pictures\n");
    return 1;
  }
  return 0;
}
