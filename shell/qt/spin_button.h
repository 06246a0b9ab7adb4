#pragma once

#include <QTimer>
#include <QUtf8StringView>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/pictures.h"
#include "shell/qt/pointer.h"

namespace ostrel {

// The spin button: an upper and a lower half, each with an arrow glyph and its own click, drawn
// by the shared rule (DrawSpinHalf). Held
// down with the mouse, a half repeats its click after 400 ms and then every 100 ms. It never
// takes the keyboard focus.
class SpinButton : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFirstRepeatMs = kSpinFirstRepeatMs;
  static constexpr int kRepeatMs = kSpinRepeatMs;

  // What the repeat waits on: one wait at a time, ended by Stop or by calling RepeatWaitOver. The
  // button's own runs on a QTimer; a test puts in one that it ends itself, so it need not wait.
  struct RepeatTimer {
    std::function<void(int milliseconds)> start;
    std::function<void()> stop;
  };

  // Where the pointer is right now and whether the primary button is down, or empty where that
  // cannot be asked; a test puts in its own.
  using PointerNowOver = std::function<std::optional<PointerNow>(const QWidget&)>;

  explicit SpinButton(QWidget* parent);
  SpinButton(QWidget* parent, RepeatTimer timer, PointerNowOver pointer_now = {});
  enum class Half { None, Up, Down };
  Half Pressed() const { return pressed_; }
  // A wait of the repeat has ended: the held half clicks again and the next wait begins, if the
  // button that began the press is still down at this moment and the pointer on that half now,
  // wherever the button has moved meanwhile; with the button up, the press has ended.
  void RepeatWaitOver();
  // One click of a half without the mouse, for assistive tools.
  void Step(Half half);
  // What the control is set to, for assistive tools: the rod's position in percent, as shown.
  double Position() const { return position_; }
  void SetPosition(double percent);
  // What assistive tools call a half, and where it stands in the button.
  QString HalfName(Half half) const { return half_names_[half == Half::Down]; }
  void SetHalfNames(QUtf8StringView up, QUtf8StringView down);
  QRect HalfRect(Half half) const;

 signals:
  void UpClick();
  void DownClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  Half HalfAt(QPoint p) const;
  const QImage& Face(Half half, bool sunken);
  void Click();
  void FollowPointer(QPoint at);
  void EndPress();

  Half pressed_ = Half::None;
  bool over_pressed_ = false;  // the pointer is on the pressed half
  double position_ = 0;
  QString half_names_[2];  // [down half]
  QTimer repeat_;
  RepeatTimer timer_;
  PointerNowOver pointer_now_;
  QImage faces_[2][2];  // [down half][sunken], drawn at faces_size_
  QSize faces_size_;
};

}  // namespace ostrel
