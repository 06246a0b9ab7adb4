/*
 * Paints a one-pixel frame point by point, asking Covered of each whether the surface has
 * something drawn there; such a point is left unpainted.
 */
#include "shell/qt/bevel.h"

#include <QPainter>

namespace ostrel {

Bevel::Bevel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

bool Bevel::Covered(int x, int y) const {
  // With no surface set, the whole frame shows.
  if (surface_ == nullptr)
    return false;
  // The bevel's own place is added to reach the parent's coordinates.
  const TColor c = surface_->Pixel(pos().x() + x, pos().y() + y);
  return c != background_ && c != kNoColor;
}

void Bevel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int r = width() - 1, b = height() - 1;
  const QColor shadow(160, 160, 160), light(Qt::white);
  auto dot = [&](int x, int y, const QColor& c) {
    if (Covered(x, y))
      return;
    p.setPen(c);
    p.drawPoint(x, y);
  };
  for (int x = 0; x < r; ++x)
    dot(x, 0, shadow);
  for (int y = 0; y < b; ++y)
    dot(0, y, shadow);
  for (int x = 0; x <= r; ++x)
    dot(x, b, light);
  for (int y = 0; y <= b; ++y)
    dot(r, y, light);
}

}  // namespace ostrel
