// Writes the program's icon at the sizes the desktop's icon theme asks for:
//   scale_icon ICON.png SIZE OUT.png [SIZE OUT.png ...]
// Sizes that are whole multiples of the drawing stay crisp; others are smoothed.

#include <QGuiApplication>
#include <QImage>
#include <cstdio>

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
    const int size = std::atoi(argv[i]);
    const bool whole = size % icon.width() == 0;
    const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio,
                                      whole ? Qt::FastTransformation : Qt::SmoothTransformation);
    if (!scaled.save(QString::fromLocal8Bit(argv[i + 1]), "PNG")) {
      std::fprintf(stderr, "scale_icon: cannot write %s\n", argv[i + 1]);
      return 1;
    }
  }
  return 0;
}
