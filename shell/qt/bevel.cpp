#include "shell/qt/bevel.h"

#include <QPainter>

namespace ostrel {

Bevel::Bevel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void Bevel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int r = width() - 1, b = height() - 1;
  p.setPen(QColor(160, 160, 160));
  p.drawLine(0, 0, r - 1, 0);
  p.drawLine(0, 0, 0, b - 1);
  p.setPen(Qt::white);
  p.drawLine(0, b, r, b);
  p.drawLine(r, 0, r, b);
}

}  // namespace ostrel
