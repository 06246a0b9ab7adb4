#include "shell/qt/gauge_widget.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <vector>

#include "shell/pictures.h"
#include "shell/qt/frame_view.h"

namespace ostrel {

GaugeWidget::GaugeWidget(QWidget* parent, const Gauge& model)
    : QWidget(parent), model_(model), shown_repaints_(model.Repaints()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void GaugeWidget::Mirror() {
  if (isVisibleTo(parentWidget()) != model_.Visible())
    setVisible(model_.Visible());
  if (model_.Repaints() != shown_repaints_) {
    shown_repaints_ = model_.Repaints();
    Render();
    update();
  }
  if (model_.Percent() != announced_percent_) {
    announced_percent_ = model_.Percent();
    QAccessibleValueChangeEvent changed(this, announced_percent_);
    QAccessible::updateAccessibility(&changed);
  }
}

void GaugeWidget::Render() {
  ++renders_;
  Raster bar(width(), height());
  DrawVerticalGauge(model_, bar);
  if (model_.ShowText())
    InvertUnderText(bar);
  image_ = ImageOf(bar).copy();
}

void GaugeWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Render();
}

void GaugeWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange)
    Render();
}

// The percent text inverts the pixels under its glyphs (InvertUnderGlyphs), placed by the shared
// rule from this font's metrics; the font gives only the glyphs' coverage.
void GaugeWidget::InvertUnderText(Raster& bar) const {
  const QString text = QString::number(model_.Percent()) + QLatin1Char('%');
  const QFontMetrics metrics(font());
  const TextPlace place =
      GaugeTextPlace(width(), height(), metrics.horizontalAdvance(text), metrics.height());
  const QRect box(place.left, place.top, metrics.horizontalAdvance(text), metrics.height());
  QImage coverage(bar.Width(), bar.Height(), QImage::Format_Alpha8);
  coverage.fill(0);
  {
    QPainter p(&coverage);
    QFont f = font();
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
  }
  // One byte a pixel, row by row, as the shared rule reads it.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(bar.Width()) * bar.Height());
  for (int y = 0; y < bar.Height(); ++y)
    std::copy_n(coverage.constScanLine(y), bar.Width(),
                bytes.data() + std::size_t(y) * bar.Width());
  InvertUnderGlyphs(bar, bytes.data());
}

void GaugeWidget::paintEvent(QPaintEvent*) {
  ++paints_;
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), image_);
}

}  // namespace ostrel
