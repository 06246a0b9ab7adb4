#pragma once

#include <QWidget>

#include "platform/gauge.h"

namespace ostrel {

// The bar gauge on screen: draws its model by the gauge's drawing rules, and repaints only when
// the model asked for a repaint since the last one.
class GaugeWidget : public QWidget {
 public:
  GaugeWidget(QWidget* parent, const Gauge& model);
  // Copies the model's visibility and repaints when the model's repaint count has moved.
  void Mirror();
  std::uint64_t Paints() const { return paints_; }
  // The gauge exactly as drawn, in the control's own pixels.
  QImage Render() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void InvertUnderText(Raster& bar) const;

  const Gauge& model_;
  std::uint64_t shown_repaints_ = 0;
  std::uint64_t paints_ = 0;
};

}  // namespace ostrel
