#include "shell/qt/qt_support.h"

#include <QKeyEvent>
#include <QPalette>

namespace ostrel {

void InstallFontSubstitutes() {
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

QFont FontOf(layout::Font font) {
  QFont f(font.face == layout::Face::Arial ? QStringLiteral("Arial")
                                           : QStringLiteral("MS Sans Serif"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(font.pixels);
  return f;
}

void SetBackground(QWidget* w, const QColor& color) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, color);
  p.setColor(QPalette::Button, color);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

void Place(QWidget* w, const layout::Control& control, const char* accessible_name) {
  w->setObjectName(QString::fromLatin1(control.name));
  const layout::Box& b = control.box;
  w->setGeometry(b.left, b.top, b.width, b.height);
  if (control.font.face != layout::kWindowFont.face ||
      control.font.pixels != layout::kWindowFont.pixels)
    w->setFont(FontOf(control.font));
  if (accessible_name != nullptr)
    w->setAccessibleName(QString::fromUtf8(accessible_name));
}

QLabel* NewLabel(QWidget* parent, const layout::Control& control) {
  auto* label = new QLabel(parent);
  Place(label, control);
  label->setFont(FontOf(control.font));
  label->setAutoFillBackground(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

namespace {

// A push button that Enter presses as Space does, as on the platform the layout comes from.
class PushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      if (!event->isAutoRepeat())
        animateClick();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

}  // namespace

QPushButton* NewButton(QWidget* parent, const layout::Control& control) {
  auto* button = new PushButton(parent);
  Place(button, control);
  button->setAutoDefault(false);
  return button;
}

QCheckBox* NewCheckBox(QWidget* parent, const layout::Control& control) {
  auto* box = new QCheckBox(parent);
  Place(box, control);
  return box;
}

bool ShownTexts::Changed(const QObject* control, const std::string& text) {
  const auto it = shown_.find(control);
  if (it != shown_.end() && it->second == text)
    return false;
  shown_[control] = text;
  return true;
}

bool MirrorLabel(ShownTexts& shown, QLabel* label, const std::string& text) {
  if (!shown.Changed(label, text))
    return false;
  label->setText(QString::fromStdString(text));
  if (label->wordWrap()) {
    label->resize(label->width(), label->heightForWidth(label->width()));
  } else {
    label->adjustSize();
  }
  return true;
}

void MirrorButton(ShownTexts& shown, QPushButton* button, const ButtonModel& model) {
  if (shown.Changed(button, model.Caption))
    button->setText(QString::fromStdString(model.Caption));
  const QColor color = ToQColor(model.FontColor);
  if (button->palette().color(QPalette::ButtonText) != color) {
    QPalette p = button->palette();
    p.setColor(QPalette::ButtonText, color);
    button->setPalette(p);
  }
  if (button->isVisibleTo(button->parentWidget()) != model.Visible) {
    button->setVisible(model.Visible);
  }
}

void MirrorCheckBox(ShownTexts& shown, QCheckBox* box, const CheckBoxModel& model) {
  if (shown.Changed(box, model.Caption))
    box->setText(QString::fromStdString(model.Caption));
  if (box->isChecked() != model.Checked)
    box->setChecked(model.Checked);
  if (box->isVisibleTo(box->parentWidget()) != model.Visible)
    box->setVisible(model.Visible);
  if (box->isEnabled() != model.Enabled)
    box->setEnabled(model.Enabled);
}

}  // namespace ostrel
