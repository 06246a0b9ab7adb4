// Writes the program's icon at the sizes the desktop's icon theme and the page's manifest ask for:
//   scale_icon ICON.png SIZE OUT.png [SIZE OUT.png ...]
// A SIZE written as maskable:SIZE:#RRGGBB makes a maskable icon, as a launcher may cut it to any
// shape: the icon at half the size in the middle, inside the circle every shape keeps, on that
// colour to the edges. Sizes that are whole multiples of the drawing stay crisp; others are
// smoothed.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <cstdio>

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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: scale_icon ICON.png SIZE OUT.png [SIZE OUT.png ...]\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QImage icon(QString::fromLocal8Bit(argv[1]));
  if (icon.isNull()) {
    std::fprintf(stderr, "scale_icon: cannot read %s\n", argv[1]);
    return 1;
  }
  for (int i = 2; i + 1 < argc; i += 2) {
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
