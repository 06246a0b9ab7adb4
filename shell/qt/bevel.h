#pragma once

#include <QWidget>

#include "platform/raster.h"

namespace ostrel {

// A lowered rectangular frame line with no content: dark on the top and left, light on the
// bottom and right. It lets the mouse through to what lies under it.
class Bevel : public QWidget {
 public:
  explicit Bevel(QWidget* parent);
  // The frame lies under whatever was drawn on this surface (in the parent's coordinates): it
  // shows only where the surface still has its background.
  void LieUnder(const Raster* surface, TColor background) {
    surface_ = surface;
    background_ = background;
  }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool Covered(int x, int y) const;
  const Raster* surface_ = nullptr;
  TColor background_ = 0;
};

}  // namespace ostrel
