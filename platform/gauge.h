#pragma once

#include <cstdint>

#include "platform/color.h"
#include "platform/raster.h"

namespace ostrel {

// The bar gauge: a range, a progress clamped to it, two colours and an optional percent text. It
// does not draw itself; it counts the repaints its changes call for, and the window redraws a gauge
// whose count has moved.
class Gauge {
 public:
  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  int Progress() const { return progress_; }
  TColor ForeColor() const { return fore_; }
  TColor BackColor() const { return back_; }
  bool ShowText() const { return show_text_; }
  bool Visible() const { return visible_; }
  std::uint64_t Repaints() const { return repaints_; }

  // 0 for an empty range, otherwise 100 * (Progress - MinValue) / (MaxValue - MinValue) truncated.
  int Percent() const;

  void SetProgress(int value);
  // Refused (false, nothing changes) below MinValue, as the toolkit refuses it with an error.
  bool SetMaxValue(int value);
  // Refused (false, nothing changes) above MaxValue.
  bool SetMinValue(int value);
  void SetForeColor(TColor c);
  void SetBackColor(TColor c);
  void SetShowText(bool show);
  void SetVisible(bool visible) { visible_ = visible; }

 private:
  void Repaint() { ++repaints_; }

  int min_ = 0;
  int max_ = 100;
  int progress_ = 0;
  TColor fore_ = kBlack;
  TColor back_ = kWhite;
  bool show_text_ = true;
  bool visible_ = true;
  std::uint64_t repaints_ = 0;
};

// Draws a vertical bar gauge of the picture's size: black frame, BackColor inside, a bar of
// ForeColor rows standing on the bottom of the inner rectangle. The percent text comes on top
// from the window, which has the font.
void DrawVerticalGauge(const Gauge& gauge, Raster& picture);

}  // namespace ostrel
