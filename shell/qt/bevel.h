#pragma once

#include <QWidget>

namespace ostrel {

// A lowered rectangular frame line with no content: dark on the top and left, light on the
// bottom and right. It lets the mouse through to what lies under it.
class Bevel : public QWidget {
 public:
  explicit Bevel(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ostrel
