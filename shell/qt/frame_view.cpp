/*
 * Paints straight from a raster owned elsewhere, which must outlive the view.
 */
#include "shell/qt/frame_view.h"

#include <QPainter>

namespace ostrel {

QImage ImageOf(const Raster& picture) {
  // Rows are packed at four bytes a pixel: a width of 10 gives a stride of 40.
  return QImage(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
                picture.Width() * 4, QImage::Format_RGBX8888);
}

FrameView::FrameView(QWidget* parent, const Raster* picture) : QWidget(parent), picture_(picture) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FrameView::FitToPicture() {
  if (picture_ != nullptr && size() != QSize(picture_->Width(), picture_->Height())) {
    resize(picture_->Width(), picture_->Height());
  }
}

void FrameView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // WA_OpaquePaintEvent stops Qt clearing first, so whatever the picture leaves uncovered is
  // filled here.
  painter.fillRect(rect(), palette().window());
  if (picture_ == nullptr)
    return;
  // Unscaled in logical pixels; on a high-density screen Qt enlarges it without smoothing.
  painter.drawImage(QPoint(0, 0), ImageOf(*picture_));
}

}  // namespace ostrel
