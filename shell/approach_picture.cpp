/*
 * Maps rod positions and 1/M values to pixels, draws the approach with them and puts the same
 * readings into words. Drawing runs from back to front: grid, zero line, fitted line, critical
 * mark, then the points, so that a later layer covers an earlier one. Picture and text both depend
 * on has_critical_position before they use the critical percentage.
 */
#include "shell/approach_picture.h"

#include <algorithm>
#include <cmath>

#include "lang/lesson_texts.h"
#include "lesson/lesson_format.h"

namespace ostrel {
namespace {

constexpr TColor kApproachGrid = RGB(215, 215, 215);
constexpr int kPointHalf = 2;  // a point is a square of 5 pixels

void Square(Raster& picture, int x, int y, TColor color) {
  for (int dy = -kPointHalf; dy <= kPointHalf; ++dy) {
    for (int dx = -kPointHalf; dx <= kPointHalf; ++dx)
      picture.SetPixel(x + dx, y + dy, color);
  }
}

void Line(Raster& picture, int x0, int y0, int x1, int y1, TColor color) {
  picture.SetPen(color);
  picture.MoveTo(x0, y0);
  picture.LineTo(x1, y1);
  // LineTo leaves out its end point, so it is set here; a line of zero length still shows one
  // pixel.
  picture.SetPixel(x1, y1, color);
}

}  // namespace

int ApproachColumnOf(int width, double rod_percent) {
  // Scaled by width - 1 so that 100 percent falls on the last column: at width 216, 50 percent is
  // 107.5 and rounds to column 108.
  return static_cast<int>(std::lround(std::clamp(rod_percent, 0.0, 100.0) / 100 * (width - 1)));
}

int ApproachRowOf(int height, double inverse_multiplication) {
  const double share = std::clamp(inverse_multiplication / kApproachHighest, 0.0, 1.0);
  // Rows count downward, hence the subtraction: at height 96, a 1/M of 1.0 has share 0.8, or 76
  // rows up, giving row 19. Values above the top of the scale stay on row 0.
  return (height - 1) - static_cast<int>(std::lround(share * (height - 1)));
}

void DrawApproach(Raster& picture, const lesson::Approach& approach) {
  const int w = picture.Width(), h = picture.Height();
  picture.Fill(kWhite);
  for (int percent = 20; percent < 100; percent += 20)
    Line(picture, ApproachColumnOf(w, percent), 0, ApproachColumnOf(w, percent), h - 1,
         kApproachGrid);
  for (double m : {0.5, 1.0})
    Line(picture, 0, ApproachRowOf(h, m), w - 1, ApproachRowOf(h, m), kApproachGrid);
  Line(picture, 0, h - 1, w - 1, h - 1, kBlack);  // 1/M = 0
  if (approach.has_critical_position) {
    const int fitted = std::min(approach.points, lesson::kCriticalFitPoints);
    // The line begins at the oldest of the last fitted points; with fewer points than the fit
    // takes, that is index 0. A critical position therefore requires at least one point.
    const lesson::ApproachPoint& from = approach.point[approach.points - fitted];
    const int x = ApproachColumnOf(w, approach.critical_percent);
    Line(picture, ApproachColumnOf(w, from.rod_percent),
         ApproachRowOf(h, from.inverse_multiplication), x, h - 1, kApproachLine);
    Line(picture, x, 0, x, h - 1, kApproachCritical);
  }
  // Squares near the border are cut off, since SetPixel ignores what lies outside.
  for (int i = 0; i < approach.points; ++i)
    Square(picture, ApproachColumnOf(w, approach.point[i].rod_percent),
           ApproachRowOf(h, approach.point[i].inverse_multiplication), kApproachPoint);
}

std::string CriticalPositionText(const SharedState& s, const lesson::Approach& approach) {
  if (!approach.has_critical_position)
    return LessonTextOf(s, LessonWord::CriticalPositionNotYet);
  return lesson::Filled(LessonTextOf(s, LessonWord::CriticalPosition),
                        lesson::Decimal(s, approach.critical_percent, 1));
}

std::string ApproachSummary(const SharedState& s, const lesson::Approach& approach) {
  std::string text = LessonTextOf(s, LessonWord::InverseMultiplication);
  text += ": ";
  for (int i = 0; i < approach.points; ++i) {
    // Semicolons part the readings because a comma already stands between the two numbers of each.
    if (i > 0)
      text += "; ";
    text += lesson::Decimal(s, approach.point[i].rod_percent, 1) + " %, " +
            lesson::Decimal(s, approach.point[i].inverse_multiplication, 2);
  }
  return text + ". " + CriticalPositionText(s, approach) + ".";
}

}  // namespace ostrel
