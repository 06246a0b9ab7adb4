#include "shell/qt/spin_button.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

#include "shell/qt/pointer.h"

namespace ostrel {
namespace {

const QColor kOlive(128, 128, 0);

// The face fills the whole half, its edge on the half's outermost pixels.
void DrawButtonFace(QPainter& p, const QRect& r, bool sunken) {
  p.fillRect(r, QColor(240, 240, 240));
  const QColor light = sunken ? QColor(105, 105, 105) : Qt::white;
  const QColor dark = sunken ? Qt::white : QColor(105, 105, 105);
  p.setPen(light);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(dark);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

QImage SpinGlyph(bool pointing_up) {
  QImage glyph(9, 6, QImage::Format_ARGB32);
  glyph.fill(kOlive);
  const int widths[4] = {7, 5, 3, 1};  // rows 1..4 of the downward arrow
  for (int i = 0; i < 4; ++i) {
    const int row = pointing_up ? 4 - i : 1 + i;
    const int first = (9 - widths[i]) / 2;
    for (int x = first; x < first + widths[i]; ++x)
      glyph.setPixel(x, row, qRgb(0, 0, 0));
  }
  // The bottom left pixel names the transparent colour.
  const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
  for (int y = 0; y < glyph.height(); ++y) {
    for (int x = 0; x < glyph.width(); ++x) {
      if (glyph.pixel(x, y) == transparent)
        glyph.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
  }
  return glyph;
}

SpinButton::SpinButton(QWidget* parent)
    : SpinButton(parent, {[this](int ms) { repeat_.start(ms); }, [this] { repeat_.stop(); }}) {
  repeat_.setSingleShot(true);
  connect(&repeat_, &QTimer::timeout, this, &SpinButton::RepeatWaitOver);
}

SpinButton::SpinButton(QWidget* parent, RepeatTimer timer, ButtonDownNow button_down_now)
    : QWidget(parent),
      timer_(std::move(timer)),
      button_down_now_(button_down_now ? std::move(button_down_now) : PrimaryButtonDownNow) {
  setFocusPolicy(Qt::NoFocus);
}

QRect SpinButton::HalfRect(Half half) const {
  const int top_height = height() / 2;
  return half == Half::Up ? QRect(0, 0, width(), top_height)
                          : QRect(0, top_height, width(), height() - top_height);
}

SpinButton::Half SpinButton::HalfAt(QPoint p) const {
  if (!rect().contains(p))
    return Half::None;
  return HalfRect(Half::Up).contains(p) ? Half::Up : Half::Down;
}

void SpinButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (Half half : {Half::Up, Half::Down}) {
    const QRect r = HalfRect(half);
    const bool sunken = pressed_ == half && over_pressed_;
    DrawButtonFace(p, r, sunken);
    const QImage glyph = SpinGlyph(half == Half::Up);
    const int shift = sunken ? 1 : 0;
    p.drawImage(r.left() + (r.width() - glyph.width()) / 2 + shift,
                r.top() + (r.height() - glyph.height()) / 2 + shift, glyph);
  }
}

void SpinButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton)
    return;
  pressed_ = HalfAt(event->position().toPoint());
  if (pressed_ == Half::None)
    return;
  over_pressed_ = true;
  update();
  Click();
  timer_.start(kFirstRepeatMs);
}

// While held, the button follows the pointer: off the pressed half it stands raised and clicks
// no more; back on it, it goes on.
void SpinButton::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_ == Half::None)
    return;
  const bool over = HalfAt(event->position().toPoint()) == pressed_;
  if (over != over_pressed_) {
    over_pressed_ = over;
    update();
  }
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    EndPress();
}

// The press ends however it ends; a press that the button never hears end would otherwise go on
// clicking: the window deactivated (another window, another desktop), hidden or minimised, or
// the mouse grab taken away.
bool SpinButton::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
    case QEvent::UngrabMouse:
      EndPress();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void SpinButton::EndPress() {
  timer_.stop();
  if (pressed_ == Half::None)
    return;
  pressed_ = Half::None;
  over_pressed_ = false;
  update();
}

void SpinButton::Click() {
  Step(pressed_);
}

void SpinButton::Step(Half half) {
  if (half == Half::Up)
    emit UpClick();
  if (half == Half::Down)
    emit DownClick();
}

void SpinButton::SetPosition(double percent) {
  if (percent == position_)
    return;
  position_ = percent;
  QAccessibleValueChangeEvent changed(this, percent);
  QAccessible::updateAccessibility(&changed);
}

// The events that end a press (the release, the window hidden or deactivated) may arrive after
// a repeat falls due, so every step first asks whether the button is still down.
void SpinButton::RepeatWaitOver() {
  if (pressed_ == Half::None)
    return;
  if (button_down_now_() == false) {
    EndPress();
    return;
  }
  if (over_pressed_)
    Click();
  timer_.start(kRepeatMs);
}

}  // namespace ostrel
