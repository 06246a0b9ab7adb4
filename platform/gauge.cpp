/*
 * Keeps a gauge's progress inside its range and counts a repaint only when a change could show,
 * then draws the gauge from that state. The setters compare first and return early, so setting the
 * same value again costs no redraw.
 */
#include "platform/gauge.h"

namespace ostrel {

int Gauge::Percent() const {
  if (max_ == min_)
    return 0;
  // Worked in double because the difference of two ints may not fit an int.
  const double share = 100.0 * (static_cast<double>(progress_) - static_cast<double>(min_)) /
                       (static_cast<double>(max_) - static_cast<double>(min_));
  return static_cast<int>(share);
}

void Gauge::SetProgress(int value) {
  if (value < min_) {
    value = min_;
  } else if (value > max_) {
    value = max_;
  }
  if (value == progress_)
    return;
  // Taken before the assignment: in a range of 0 to 1000, going from 500 to 509 stays at 50
  // percent and counts no repaint.
  const int before = Percent();
  progress_ = value;
  if (Percent() != before)
    Repaint();
}

bool Gauge::SetMaxValue(int value) {
  if (value == max_)
    return true;
  if (value < min_)
    return false;
  max_ = value;
  if (progress_ > value)
    progress_ = value;
  Repaint();
  return true;
}

bool Gauge::SetMinValue(int value) {
  if (value == min_)
    return true;
  if (value > max_)
    return false;
  min_ = value;
  if (progress_ < value)
    progress_ = value;
  Repaint();
  return true;
}

void Gauge::SetForeColor(TColor c) {
  if (c == fore_)
    return;
  fore_ = c;
  Repaint();
}

void Gauge::SetBackColor(TColor c) {
  if (c == back_)
    return;
  back_ = c;
  Repaint();
}

void Gauge::SetShowText(bool show) {
  if (show == show_text_)
    return;
  show_text_ = show;
  Repaint();
}

void DrawVerticalGauge(const Gauge& gauge, Raster& picture) {
  picture.Fill(kBlack);
  const int h = picture.Height() - 1;
  const int w = picture.Width() - 1;
  for (int y = 1; y < h; ++y) {
    for (int x = 1; x < w; ++x)
      picture.SetPixel(x, y, gauge.BackColor());
  }
  int bar = static_cast<int>(h * (gauge.Percent() * 0.01));
  // At 100 percent the bar equals h and would cover the frame's top row; h - 1 makes it start at
  // row 1.
  if (bar >= h)
    bar = h - 1;
  for (int y = h - bar; y <= h - 1; ++y) {
    for (int x = 1; x <= w - 1; ++x)
      picture.SetPixel(x, y, gauge.ForeColor());
  }
}

}  // namespace ostrel
