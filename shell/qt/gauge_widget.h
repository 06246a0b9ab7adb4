#pragma once

#include <QWidget>

#include "platform/gauge.h"
#include "shell/qt/spaced_call.h"

namespace ostrel {

// The bar gauge on screen: draws its model by the gauge's drawing rules into an image when the
// model asks for a repaint (or the control's size or font changes); painting only copies it.
class GaugeWidget : public QWidget {
 public:
  GaugeWidget(QWidget* parent, const Gauge& model);
  // Copies the model's visibility, and renders and repaints when the model's repaint count has
  // moved.
  void Mirror();
  std::uint64_t Paints() const { return paints_; }
  int Percent() const { return model_.Percent(); }
  // What assistive tools read it as, its name and its percent as last told ("Neutronendetektor
  // 37 %"), and whether they have been told the percent it shows (or it is hidden).
  QString ReadingLine() const;
  bool ReadingTold() const { return announced_percent_ == model_.Percent() || !isVisible(); }
  std::uint64_t Renders() const { return renders_; }
  // The gauge exactly as drawn, in the screen's pixels (the control's own at a ratio of 1).
  const QImage& Rendered() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Render();
  void InvertUnderText(Raster& bar, qreal ratio) const;
  bool Announce();

  const Gauge& model_;
  std::uint64_t shown_repaints_ = 0;
  QImage image_;
  std::uint64_t paints_ = 0;
  std::uint64_t renders_ = 0;
  int announced_percent_ = 0;  // the percent assistive tools last heard of
  SpacedCall announce_;
};

}  // namespace ostrel
