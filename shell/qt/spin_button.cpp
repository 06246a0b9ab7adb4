#include "shell/qt/spin_button.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "shell/pictures.h"
#include "shell/qt/frame_view.h"

namespace ostrel {
namespace {

// A pressed half as the shared drawing rules name it.
SpinHalf Shared(SpinButton::Half half) {
  return half == SpinButton::Half::Up ? SpinHalf::Up : SpinHalf::Down;
}

}  // namespace
SpinButton::SpinButton(QWidget* parent)
    : SpinButton(parent, {[this](int ms) { repeat_.start(ms); }, [this] { repeat_.stop(); }}) {
  repeat_.setSingleShot(true);
  connect(&repeat_, &QTimer::timeout, this, &SpinButton::RepeatWaitOver);
}

SpinButton::SpinButton(QWidget* parent, RepeatTimer timer, PointerNowOver pointer_now)
    : QWidget(parent),
      timer_(std::move(timer)),
      pointer_now_(pointer_now ? std::move(pointer_now) : PointerOver) {
  setFocusPolicy(Qt::NoFocus);
}

QRect SpinButton::HalfRect(Half half) const {
  const SpinHalfArea area = SpinHalfAreaOf(Shared(half), height());
  return QRect(0, area.top, width(), area.height);
}

// The four faces (each half raised and sunken), drawn by the shared rule at this size.
const QImage& SpinButton::Face(Half half, bool sunken) {
  if (faces_size_ != size()) {
    faces_size_ = size();
    for (Half h : {Half::Up, Half::Down}) {
      const QRect r = HalfRect(h);
      for (bool down : {false, true}) {
        Raster face(r.width(), r.height());
        DrawSpinHalf(face, Shared(h), down);
        faces_[h == Half::Down][down] = ImageOf(face).copy();
      }
    }
  }
  return faces_[half == Half::Down][sunken];
}

SpinButton::Half SpinButton::HalfAt(QPoint p) const {
  if (!rect().contains(p))
    return Half::None;
  return HalfRect(Half::Up).contains(p) ? Half::Up : Half::Down;
}

void SpinButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (Half half : {Half::Up, Half::Down})
    p.drawImage(HalfRect(half).topLeft(), Face(half, pressed_ == half && over_pressed_));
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
  if (pressed_ != Half::None)
    FollowPointer(event->position().toPoint());
}

void SpinButton::FollowPointer(QPoint at) {
  const bool over = HalfAt(at) == pressed_;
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

// Compared as they come, so that a tick that renames nothing converts nothing.
void SpinButton::SetHalfNames(QUtf8StringView up, QUtf8StringView down) {
  const QUtf8StringView names[] = {up, down};  // [down half]
  for (int lower : {0, 1}) {
    if (QAnyStringView::equal(half_names_[lower], names[lower]))
      continue;
    half_names_[lower] = names[lower].toString();
    if (QAccessible::isActive()) {
      QAccessibleEvent renamed(QAccessible::queryAccessibleInterface(this)->child(lower),
                               QAccessible::NameChanged);
      QAccessible::updateAccessibility(&renamed);
    }
  }
}

void SpinButton::SetPosition(double percent) {
  if (percent == position_)
    return;
  position_ = percent;
  QAccessibleValueChangeEvent changed(this, percent);
  QAccessible::updateAccessibility(&changed);
}

// The events that end a press (the release, the window hidden or deactivated) may arrive after
// a repeat falls due, and a window moved under a still pointer brings no move at all, so every
// step first asks whether the button is still down and where the pointer is.
void SpinButton::RepeatWaitOver() {
  if (pressed_ == Half::None)
    return;
  if (const std::optional<PointerNow> pointer = pointer_now_(*this)) {
    if (!pointer->primary_down) {
      EndPress();
      return;
    }
    FollowPointer(QPoint(static_cast<int>(std::floor(pointer->at.x())),
                         static_cast<int>(std::floor(pointer->at.y()))));
  }
  if (over_pressed_)
    Click();
  timer_.start(kRepeatMs);
}

}  // namespace ostrel
