#include "shell/qt/gauge_widget.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <vector>

#include "shell/control_table.h"
#include "shell/pictures.h"
#include "shell/qt/frame_view.h"

namespace ostrel {

GaugeWidget::GaugeWidget(QWidget* parent, const Gauge& model)
    : QWidget(parent),
      model_(model),
      shown_repaints_(model.Repaints()),
      announce_(controls::kReadingsToldApartMs, [this] { return Announce(); }) {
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
  // A hidden gauge is never announced: no announcement is even planned for it.
  if (model_.Percent() != announced_percent_ && isVisible())
    announce_.Ask();
}

QString GaugeWidget::ReadingLine() const {
  return QStringLiteral("%1 %2 %").arg(accessibleName()).arg(announced_percent_);
}

// A gauge that changes on every tick would flood a screen reader with its values: a shown gauge
// tells of its percent at most once in a while, the latest one when it does, and a hidden one
// never. It tells as its reading's change, the name it is read by.
bool GaugeWidget::Announce() {
  if (model_.Percent() == announced_percent_ || !isVisible())
    return false;
  announced_percent_ = model_.Percent();
  QAccessibleEvent changed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
  return true;
}

// Drawn at the screen's own pixels: on a screen of a higher density (or a scale factor), the bar
// is enlarged pixel by pixel and the text drawn at that size, so that it stays as sharp as the
// labels beside it instead of being enlarged with the bar.
void GaugeWidget::Render() {
  ++renders_;
  const qreal ratio = devicePixelRatioF();
  Raster bar(width(), height());
  DrawVerticalGauge(model_, bar);
  Raster shown(std::max(1, qRound(width() * ratio)), std::max(1, qRound(height() * ratio)));
  ScaleNearest(bar, shown);
  if (model_.ShowText())
    InvertUnderText(shown, ratio);
  image_ = ImageOf(shown).copy();
  image_.setDevicePixelRatio(ratio);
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
// rule from this font's metrics at the gauge's own size and drawn `ratio` times as large into the
// gauge as shown; the font gives only the glyphs' coverage.
void GaugeWidget::InvertUnderText(Raster& bar, qreal ratio) const {
  const QString text = QString::number(model_.Percent()) + QLatin1Char('%');
  const QFontMetrics metrics(font());
  const TextPlace place =
      GaugeTextPlace(width(), height(), metrics.horizontalAdvance(text), metrics.height());
  const QRectF box(place.left * ratio, place.top * ratio, metrics.horizontalAdvance(text) * ratio,
                   metrics.height() * ratio);
  QImage coverage(bar.Width(), bar.Height(), QImage::Format_Alpha8);
  coverage.fill(0);
  {
    QPainter p(&coverage);
    QFont f = font();
    f.setStyleStrategy(QFont::NoAntialias);
    if (ratio != 1)
      f.setPixelSize(qRound(f.pixelSize() * ratio));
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
  if (image_.devicePixelRatio() != devicePixelRatioF())  // moved to a screen of another density
    Render();
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), image_);
}

}  // namespace ostrel
