#include "shell/qt/gauge_widget.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>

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

// The percent text inverts the pixels under its glyphs, so it reads on the bar and off it. The
// glyphs come from the font as a mask; the inversion is done on our own pixels.
void GaugeWidget::InvertUnderText(Raster& bar) const {
  const QString text = QString::number(model_.Percent()) + QLatin1Char('%');
  const QFontMetrics metrics(font());
  const int w = width() - 1, h = height() - 1;
  const TextPlace place =
      GaugeTextPlace(width(), height(), metrics.horizontalAdvance(text), metrics.height());
  const QRect box(place.left, place.top, metrics.horizontalAdvance(text), metrics.height());
  QImage mask(bar.Width(), bar.Height(), QImage::Format_ARGB32);
  mask.fill(Qt::transparent);
  {
    QPainter p(&mask);
    QFont f = font();
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.setPen(Qt::black);
    p.setClipRect(QRect(1, 1, w - 1, h - 1));
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
  }
  std::uint32_t* pixels = bar.Bits();
  for (int y = 0; y < bar.Height(); ++y) {
    const auto* glyphs = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    std::uint32_t* row = pixels + static_cast<std::size_t>(y) * bar.Width();
    for (int x = 0; x < bar.Width(); ++x) {
      if (qAlpha(glyphs[x]) > 0)
        row[x] ^= 0x00FFFFFFu;  // R, G and B; the fourth byte stays 255
    }
  }
}

void GaugeWidget::paintEvent(QPaintEvent*) {
  ++paints_;
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), image_);
}

}  // namespace ostrel
