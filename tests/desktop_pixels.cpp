// What the desktop shows of the pictures both shells take from the module, for the page's test to
// hold its own against, pixel for pixel: a short session from a seed, then the gauges (as shown,
// and as drawn before the font inverts the percent text's pixels), the spin button raised and
// with its upper half held, and the horizontal plot window after a measurement, each as the
// window draws it. The session's steps go out with the pixels, so the
// page replays the very same.
//   desktop_pixels SEED OUT.json

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <cstdlib>

#include "tests/support/windows.h"

namespace ostrel {
namespace {

// The session: ticks, clicks by a control's name, and the pictures taken after them.
const char* const kSteps[][2] = {
    {"tick", "3"},        {"click", "SCR_UP"},  {"click", "Sin"},    {"tick", "20"},
    {"click", "Button1"}, {"tick", "101"},      {"take", "Gauge1"},  {"take", "Power"},
    {"take", "Power1"},   {"take", "SpinButton1"}, {"take", "Form2"}, {"hold", "SpinButton1"},
};

QJsonObject Picture(const QImage& image) {
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  const QByteArray bytes(reinterpret_cast<const char*>(rgba.constBits()),
                         static_cast<qsizetype>(rgba.sizeInBytes()));
  return {{"width", rgba.width()}, {"height", rgba.height()},
          {"rgba", QString::fromLatin1(bytes.toBase64())}};
}

QJsonObject Take(Program& p, const QString& name) {
  if (name == "Form2")
    return Picture(p.form2->grab().toImage());
  if (auto* gauge = p.form1->Control<GaugeWidget>(name.toStdString())) {
    Raster bare(gauge->width(), gauge->height());
    const Gauge* model = nullptr;
    for (const auto& row : controls::kForm1) {
      if (name == row.name)
        model = &(p.state->Form1.*std::get<Gauge MainWindowModel::*>(row.shows));
    }
    DrawVerticalGauge(*model, bare);
    // As shown, and as the gauge's rules draw it before the font inverts the text's pixels.
    QJsonObject picture = Picture(gauge->Rendered());
    picture["bare"] = Picture(ImageOf(bare))["rgba"];
    return picture;
  }
  return Picture(p.form1->Control(name.toStdString())->grab().toImage());
}

int Run(std::uint32_t seed, const char* out_path) {
  auto p = test_support::NewProgram(seed);
  p->form1->show();
  QJsonArray steps;
  QJsonObject pictures;
  for (const auto& [what, arg] : kSteps) {
    const QString name = QString::fromLatin1(arg);
    steps.append(QJsonArray{what, arg});
    if (std::string_view(what) == "tick") {
      for (int i = 0; i < name.toInt(); ++i)
        p->form1->Tick();
    } else if (std::string_view(what) == "click") {
      p->form1->Control<QPushButton>(arg)->click();
    } else if (std::string_view(what) == "take") {
      pictures[name] = Take(*p, name);
    } else {
      // The upper half held down: one click, the face sunken until the release.
      auto* spin = p->form1->Control<SpinButton>(arg);
      const QPoint upper(spin->width() / 2, spin->height() / 4);
      QTest::mousePress(spin, Qt::LeftButton, {}, upper);
      pictures[name + " held"] = Picture(spin->grab().toImage());
      QTest::mouseRelease(spin, Qt::LeftButton, {}, upper);
    }
  }
  QFile out(QString::fromLocal8Bit(out_path));
  if (!out.open(QIODevice::WriteOnly))
    return 2;
  out.write(QJsonDocument(QJsonObject{{"steps", steps}, {"pictures", pictures}}).toJson());
  return 0;
}

}  // namespace
}  // namespace ostrel

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: desktop_pixels SEED OUT.json\n");
    return 2;
  }
  QApplication app(argc, argv);
  return ostrel::Run(static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)), argv[2]);
}
