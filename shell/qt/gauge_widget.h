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
  // What assistive tools read of it as text: its name and percent, "Neutronendetektor 37 %".
  QString ReadingLine() const { return ReadingLine(model_.Percent()); }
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
  void Announce();
  QString ReadingLine(int percent) const;

  const Gauge& model_;
  std::uint64_t shown_repaints_ = 0;
  QImage image_;
  std::uint64_t paints_ = 0;
  std::uint64_t renders_ = 0;
  int announced_percent_ = 0;  // the percent assistive tools last heard of
  SpacedCall announce_;
};

}  // namespace ostrel
