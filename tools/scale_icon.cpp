// Writes the program's icon at the sizes the desktop's icon theme and the page's manifest ask for:
//   scale_icon ICON.png SIZE OUT.png [SIZE OUT.png ...]
// The drawing's background (its corner's colour, as far as it reaches from the edges) becomes
// transparent. A SIZE written as maskable:SIZE:#RRGGBB makes a maskable icon, as a launcher may
// cut it to any shape: the icon at half the size in the middle, inside the circle every shape
// keeps, on that colour to the edges. Sizes that are whole multiples of the drawing stay crisp;
// others are smoothed. The SIZE `svg` writes the drawing as a scalable picture, a square a pixel.

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <vector>

namespace {

QImage Scaled(const QImage& icon, int size) {
  const bool whole = size % icon.width() == 0;
  return icon.scaled(size, size, Qt::IgnoreAspectRatio,
                     whole ? Qt::FastTransformation : Qt::SmoothTransformation);
}

// The icon at half the size, centred on the colour: a square of half the side lies wholly inside
// the circle of four fifths of it that a maskable icon's every shape keeps.
QImage Maskable(const QImage& icon, int size, const QColor& background) {
  QImage picture(size, size, QImage::Format_RGB32);
  picture.fill(background);
  QPainter painter(&picture);
  painter.drawImage(size / 4, size / 4, Scaled(icon, size / 2));
  return picture;
}

// The drawing with its background transparent: the pixels of the corner's colour that the edges
// reach through pixels of that colour (a flood fill from every edge pixel).
QImage WithoutBackground(const QImage& drawing) {
  QImage icon = drawing.convertToFormat(QImage::Format_ARGB32);
  const QRgb background = icon.pixel(0, 0);
  const int width = icon.width(), height = icon.height();
  std::vector<QPoint> open;
  for (int x = 0; x < width; ++x)
    open.insert(open.end(), {{x, 0}, {x, height - 1}});
  for (int y = 0; y < height; ++y)
    open.insert(open.end(), {{0, y}, {width - 1, y}});
  while (!open.empty()) {
    const QPoint p = open.back();
    open.pop_back();
    if (p.x() < 0 || p.y() < 0 || p.x() >= width || p.y() >= height)
      continue;
    if (icon.pixel(p) != background)
      continue;  // a transparent pixel is no longer the colour
    icon.setPixel(p, qRgba(0, 0, 0, 0));
    open.insert(open.end(),
                {{p.x() + 1, p.y()}, {p.x() - 1, p.y()}, {p.x(), p.y() + 1}, {p.x(), p.y() - 1}});
  }
  return icon;
}

// The drawing as SVG: each row's runs of one colour as a rectangle, the transparent ones left out.
QByteArray Svg(const QImage& icon) {
  QByteArray svg = QStringLiteral(
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                       "viewBox=\"0 0 %1 %2\" shape-rendering=\"crispEdges\">\n")
                       .arg(icon.width())
                       .arg(icon.height())
                       .toUtf8();
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width();) {
      const QRgb colour = icon.pixel(x, y);
      int end = x + 1;
      while (end < icon.width() && icon.pixel(end, y) == colour)
        ++end;
      if (qAlpha(colour) > 0)
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" fill=\"%4\"/>\n")
                   .arg(x)
                   .arg(y)
                   .arg(end - x)
                   .arg(QColor(colour).name())
                   .toUtf8();
      x = end;
    }
  }
  return svg + "</svg>\n";
}

bool WriteSvg(const QImage& icon, const QString& path) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(Svg(icon)) >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: scale_icon ICON.png SIZE OUT.png [SIZE OUT.png ...]\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QImage drawing(QString::fromLocal8Bit(argv[1]));
  if (drawing.isNull()) {
    std::fprintf(stderr, "scale_icon: cannot read %s\n", argv[1]);
    return 1;
  }
  const QImage icon = WithoutBackground(drawing);
  for (int i = 2; i + 1 < argc; i += 2) {
    if (QLatin1String(argv[i]) == QLatin1String("svg")) {
      if (!WriteSvg(icon, QString::fromLocal8Bit(argv[i + 1]))) {
        std::fprintf(stderr, "scale_icon: cannot write %s\n", argv[i + 1]);
        return 1;
      }
      continue;
    }
    const QStringList size = QString::fromLocal8Bit(argv[i]).split(QLatin1Char(':'));
    const bool maskable = size.size() == 3 && size[0] == QLatin1String("maskable");
    const int side = (maskable ? size[1] : size[0]).toInt();
    const QColor background(maskable ? size[2] : QString());
    if (side <= 0 || (maskable && !background.isValid())) {
      std::fprintf(stderr, "scale_icon: no size of an icon: %s\n", argv[i]);
      return 2;
    }
    const QImage picture = maskable ? Maskable(icon, side, background) : Scaled(icon, side);
    if (!picture.save(QString::fromLocal8Bit(argv[i + 1]), "PNG")) {
      std::fprintf(stderr, "scale_icon: cannot write %s\n", argv[i + 1]);
      return 1;
    }
  }
  return 0;
}
