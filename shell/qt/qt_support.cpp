#include "shell/qt/qt_support.h"

#include <QPalette>

namespace ostrel {

void InstallFontSubstitutes() {
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

QFont ArialFont(int pixels) {
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(pixels);
  return f;
}

QFont SansSerifFont(int pixels) {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixels);
  return f;
}

void SetBackground(QWidget* w, const QColor& color) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, color);
  p.setColor(QPalette::Button, color);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

void Place(QWidget* w, const char* name, QRect place, const char* accessible_name) {
  w->setObjectName(QString::fromLatin1(name));
  w->setGeometry(place);
  if (accessible_name != nullptr)
    w->setAccessibleName(QString::fromUtf8(accessible_name));
}

QLabel* NewLabel(QWidget* parent, const char* name, QRect place, const QFont& font) {
  auto* label = new QLabel(parent);
  Place(label, name, place);
  label->setFont(font);
  label->setAutoFillBackground(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QPushButton* NewButton(QWidget* parent, const char* name, QRect place) {
  auto* button = new QPushButton(parent);
  Place(button, name, place);
  button->setAutoDefault(false);
  return button;
}

QCheckBox* NewCheckBox(QWidget* parent, const char* name, QRect place) {
  auto* box = new QCheckBox(parent);
  Place(box, name, place);
  return box;
}

bool ShownTexts::Changed(const QObject* control, const std::string& text) {
  const auto it = shown_.find(control);
  if (it != shown_.end() && it->second == text)
    return false;
  shown_[control] = text;
  return true;
}

void MirrorLabel(ShownTexts& shown, QLabel* label, const std::string& text) {
  if (!shown.Changed(label, text))
    return;
  const QString caption = QString::fromStdString(text);
  label->setText(caption);
  label->setAccessibleName(caption);
  if (label->wordWrap()) {
    label->resize(label->width(), label->heightForWidth(label->width()));
  } else {
    label->adjustSize();
  }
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
