#include "shell/qt/qt_support.h"

#include <QKeyEvent>
#include <QPalette>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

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

void CloseOnEscape(QWidget* window) {
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  escape->setContext(Qt::WindowShortcut);
  QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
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

// A push button that Enter presses as Space does, as on the platform the layout comes from, with
// its caption in a colour of its own. The colour goes to the caption as it is painted, not into
// the button's palette: the style keeps the bevel it draws by the palette's key, and every palette
// a widget is given has a new key, so that each colour shown anew (the red Scram at every trip)
// left one more bevel in the style's cache, some 18 KB each, until the cache's 10 MB were full.
class PushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

  QColor TextColor() const {
    return text_color_.isValid() ? text_color_ : palette().color(QPalette::ButtonText);
  }
  void SetTextColor(const QColor& color) {
    if (color == TextColor())
      return;
    text_color_ = color;
    update();
  }

 protected:
  // As the common style paints a push button, the caption in its own colour.
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    QStyleOptionButton caption = option;
    caption.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    caption.palette.setColor(QPalette::ButtonText, TextColor());
    painter.drawControl(QStyle::CE_PushButtonLabel, caption);
    if (option.state & QStyle::State_HasFocus) {
      QStyleOptionFocusRect focus;
      focus.QStyleOption::operator=(option);
      focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
      painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
  }

  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      if (!event->isAutoRepeat())
        animateClick();
      return;
    }
    QPushButton::keyPressEvent(event);
  }

 private:
  QColor text_color_;  // none until a model gives one: the palette's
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
  if (auto* push = dynamic_cast<PushButton*>(button))
    push->SetTextColor(ToQColor(model.FontColor));
  if (button->isVisibleTo(button->parentWidget()) != model.Visible) {
    button->setVisible(model.Visible);
  }
}

QColor ButtonTextColor(const QPushButton* button) {
  auto* push = dynamic_cast<const PushButton*>(button);
  return push != nullptr ? push->TextColor() : button->palette().color(QPalette::ButtonText);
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
