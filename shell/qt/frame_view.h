#pragma once

#include <QWidget>

#include "platform/raster.h"

namespace ostrel {

// An image control: shows a picture of ours at its natural size from the top left, clipped to the
// control. The picture's memory is laid out as Qt's RGBX8888, so painting needs no conversion.
class FrameView : public QWidget {
 public:
  explicit FrameView(QWidget* parent, const Raster* picture = nullptr);
  // The image control's AutoSize: the control takes the picture's size.
  void FitToPicture();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Raster* picture_;
};

// Wraps the picture's memory without copying it.
QImage ImageOf(const Raster& picture);

}  // namespace ostrel
