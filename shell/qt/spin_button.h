#pragma once

#include <QTimer>
#include <QWidget>

namespace ostrel {

// The spin button: an upper and a lower half, each with an arrow glyph and its own click. Held
// down with the mouse, a half repeats its click after 400 ms and then every 100 ms. It never
// takes the keyboard focus.
class SpinButton : public QWidget {
  Q_OBJECT

 public:
  explicit SpinButton(QWidget* parent);
  enum class Half { None, Up, Down };
  Half Pressed() const { return pressed_; }

 signals:
  void UpClick();
  void DownClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Half HalfAt(QPoint p) const;
  QRect HalfRect(Half half) const;
  void Click();
  void Repeat();

  Half pressed_ = Half::None;
  QTimer repeat_;
};

// The arrow glyph of one half: 9 x 6 pixels, a black triangle 7 wide and 4 tall, the rest olive,
// which is drawn transparent.
QImage SpinGlyph(bool pointing_up);

}  // namespace ostrel
