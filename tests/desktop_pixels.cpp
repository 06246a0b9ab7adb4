// What the desktop shows of the pictures both shells take from the module, for the page's test to
// hold its own against, pixel for pixel: a short session from a seed, then the gauges (as shown,
// and as drawn before the font inverts the percent text's pixels), the spin button raised and
// with its upper half held, the horizontal plot window after a measurement, the trend in either
// language and 1/M after three noted readings, each as the window draws it. The session's steps go
// out with the pixels, so the page replays the very same; and every control of the table as the
// desktop shows it (its box, its place in the keyboard's round, its accessible name and role).
//   desktop_pixels SEED OUT.json

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "shell/commands.h"
#include "shell/qt/trend_window.h"
#include "tests/support/windows.h"

namespace ostrel {
namespace {

// The session: ticks, clicks by a control's name, and the pictures taken after them (a picture
// taken again later named after its control, a blank and when).
const char* const kSteps[][2] = {
    {"tick", "3"},           {"click", "SCR_UP"},
    {"click", "Sin"},        {"tick", "20"},
    {"click", "Button1"},    {"tick", "101"},
    {"take", "Gauge1"},      {"take", "Power"},
    {"take", "Power1"},      {"take", "SpinButton1"},
    {"take", "Form2"},       {"hold", "SpinButton1"},
    {"take", "Image1"},      {"take", "Image2"},
    {"click", "Button2"},    {"tick", "101"},
    {"take", "Form3"},       {"take", "Gauge1 later"},
    {"take", "Power later"}, {"key", "T"},
    {"tick", "25"},          {"take", "Trend"},
    {"click", "Language"},   {"tick", "10"},
    {"take", "Trend en"},    {"key", "M"},
    {"tick", "50"},          {"key", "M"},
    {"tick", "50"},          {"key", "M"},
    {"take", "Approach"},
};

QJsonObject Picture(const QImage& image) {
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  const QByteArray bytes(reinterpret_cast<const char*>(rgba.constBits()),
                         static_cast<qsizetype>(rgba.sizeInBytes()));
  return {{"width", rgba.width()},
          {"height", rgba.height()},
          {"rgba", QString::fromLatin1(bytes.toBase64())}};
}

QJsonObject Take(Program& p, const QString& name) {
  if (name == "Form2")
    return Picture(p.form2->grab().toImage());
  if (name == "Form3")
    return Picture(p.form3->grab().toImage());
  if (name == "Trend")
    return Picture(p.trend->findChild<QWidget*>(QStringLiteral("TrendPicture"))->grab().toImage());
  if (name == "Approach")
    return Picture(p.trend->findChild<QWidget*>(QStringLiteral("Approach"))->grab().toImage());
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

// What assistive tools take a control for, by the name both shells' tests give it.
QString RoleName(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  if (a == nullptr)
    return QStringLiteral("none");
  switch (a->role()) {
    case QAccessible::PushButton:
      return QStringLiteral("button");
    case QAccessible::CheckBox:
      return QStringLiteral("checkbox");
    case QAccessible::StaticText:
      return QStringLiteral("text");
    case QAccessible::Heading:
      return QStringLiteral("heading");
    case QAccessible::ProgressBar:
      return QStringLiteral("progressbar");
    case QAccessible::SpinBox:
      return QStringLiteral("spinbutton");
    case QAccessible::EditableText:
      return QStringLiteral("textbox");
    case QAccessible::Graphic:
      return QStringLiteral("image");
    case QAccessible::NoRole:  // a part of a text that another control reads whole
      return QStringLiteral("none");
    default:
      return QStringLiteral("role %1").arg(int(a->role()));
  }
}

// Every control of the table's windows as the desktop shows it, by the page's id: its box in its
// window's client area, whether it is shown, its place in the keyboard's round (0 where Tab
// passes it by), and what assistive tools read: its name, description and role.
QJsonObject Controls(Program& p) {
  QJsonObject controls;
  const QStringList round =
      test_support::TabRound(p.form1->Control(controls::FirstInTabOrder(controls::kForm1)->name));
  const auto add = [&](const QString& id, QWidget* w, const auto& row) {
    if (w == nullptr)
      return;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    const QRect box = w->geometry();
    controls[id] = QJsonObject{
        {"box", QJsonArray{box.x(), box.y(), box.width(), box.height()}},
        {"sized", row.kind() == controls::Kind::Label || row.auto_size},
        {"shown", w->isVisibleTo(w->window())},
        {"tab", static_cast<int>(round.indexOf(w->objectName()) + 1)},
        {"name", a != nullptr ? a->text(QAccessible::Name) : QString()},
        {"description", a != nullptr ? a->text(QAccessible::Description) : QString()},
        {"role", RoleName(w)},
    };
  };
  for (const auto& row : controls::kForm1)
    add(QString::fromLatin1(row.name), p.form1->Control(row.name), row);
  for (const auto& row : controls::kForm2)
    add(QStringLiteral("Form2") + QString::fromLatin1(row.name),
        p.form2->findChild<QWidget*>(QString::fromLatin1(row.name)), row);
  return controls;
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
    } else if (std::string_view(what) == "key") {
      // A command's key, as the main window takes it.
      for (const CommandRow& row : kCommands) {
        if (std::string_view(row.key) == arg)
          p->form1->Run(row.command);
      }
    } else if (std::string_view(what) == "take") {
      pictures[name] = Take(*p, name.section(QLatin1Char(' '), 0, 0));
    } else {
      // The upper half held down: one click, the face sunken until the release.
      auto* spin = p->form1->Control<SpinButton>(arg);
      const QPoint upper(spin->width() / 2, spin->height() / 4);
      QTest::mousePress(spin, Qt::LeftButton, {}, upper);
      pictures[name + " held"] = Picture(spin->grab().toImage());
      QTest::mouseRelease(spin, Qt::LeftButton, {}, upper);
    }
  }
  // What assistive tools read of a label or a gauge follows what it shows within a while.
  const auto read_as_shown = [](QWidget* window, const auto& rows) {
    return std::ranges::all_of(rows, [&](const auto& row) {
      const QString name = QString::fromLatin1(row.name);
      if (auto* gauge = dynamic_cast<GaugeWidget*>(window->findChild<QWidget*>(name)))
        return gauge->ReadingTold();
      auto* label = window->findChild<QLabel*>(name);
      return label == nullptr || row.spoken_name != nullptr || row.role == controls::Role::Hidden ||
             label->accessibleName() == label->text();
    });
  };
  const bool settled = QTest::qWaitFor(
      [&] {
        return read_as_shown(p->form1.get(), controls::kForm1) &&
               read_as_shown(p->form2, controls::kForm2);
      },
      10 * controls::kReadingsToldApartMs);
  if (!settled)
    return 3;
  QFile out(QString::fromLocal8Bit(out_path));
  if (!out.open(QIODevice::WriteOnly))
    return 2;
  out.write(QJsonDocument(
                QJsonObject{{"steps", steps}, {"pictures", pictures}, {"controls", Controls(*p)}})
                .toJson());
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
