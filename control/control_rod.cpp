#include "control/control_rod.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "core/material_map.h"

namespace ostrel {
namespace {

constexpr std::int32_t kStep = 5;

std::int32_t Travel(const SharedState& s) {
  return s.RodMaxY - s.RodMinY;
}
std::int32_t ShaftColumn(const SharedState& s) {
  return (s.RodMinX + s.RodMaxX) / 2;
}

void SetCell(SharedState& s, std::int32_t x, std::int32_t y, MaterialCode code) {
  s.CoreMap.Set(x, y, code);
  PaintCell(s, x, y);
}

}  // namespace

void SpinButton1DownClick(SharedState& s) {
  const std::int32_t old = s.RodPos;
  s.RodPos += kStep;
  if (s.RodPos > s.RodMaxY)
    s.RodPos = s.RodMaxY;
  if (s.RodPos == old)
    return;
  ShowRodPosition(s);
  InsertRodRows(s, old, s.RodPos);
}

void SpinButton1UpClick(SharedState& s) {
  if (s.Tripped)
    return;
  const std::int32_t old = s.RodPos;
  s.RodPos -= kStep;
  if (s.RodPos < s.RodMinY)
    s.RodPos = s.RodMinY;
  if (s.RodPos == old)
    return;
  ShowRodPosition(s);
  WithdrawRodRows(s, s.RodPos, old);
}

void ShowRodPosition(SharedState& s) {
  // A rod one row tall has no travel; it reads as fully inserted.
  const std::int32_t travel = Travel(s);
  const double withdrawn =
      travel == 0 ? 0.0 : static_cast<double>(s.RodMaxY - s.RodPos) / travel * 100;
  // One decimal, rounded to the nearest tenth as printf rounds, right-aligned in five places, with
  // a point under every locale: printf writes the locale's separator (a comma in German), so the
  // integer digits and the tenth are taken from it and joined by a point.
  char number[64];
  std::snprintf(number, sizeof number, "%.1f", withdrawn);
  const std::string_view written(number);
  std::size_t integer_end = written.starts_with('-') ? 1 : 0;
  while (integer_end < written.size() && written[integer_end] >= '0' && written[integer_end] <= '9')
    ++integer_end;
  std::string text = std::string(written.substr(0, integer_end)) + '.' + written.back();
  // The same number for assistive tools, from the same digits: tenths over ten is the double
  // nearest to what the label shows.
  long tenths = 0;
  for (std::size_t i = written.starts_with('-') ? 1 : 0; i < integer_end; ++i)
    tenths = tenths * 10 + (written[i] - '0');
  tenths = tenths * 10 + (written.back() - '0');
  s.Form1.SpinButton1.Position = (written.starts_with('-') ? -tenths : tenths) / 10.0;
  constexpr std::size_t kNumberWidth = 5;  // the places the number is right-aligned in
  if (text.size() < kNumberWidth)
    text.insert(0, kNumberWidth - text.size(), ' ');
  s.Form1.CRPos.Caption = text + " %";
}

void InsertRodRows(SharedState& s, std::int32_t first, std::int32_t last) {
  const std::int32_t travel = Travel(s);
  for (std::int32_t y = first; y <= last; ++y) {
    for (std::int32_t x = s.RodMinX; x <= s.RodMaxX; ++x) {
      SetCell(s, x, y, ControlRod);
      if (y - travel >= 0)
        SetCell(s, x, y - travel, Air);
    }
    // Off the picture for a negative row, where nothing is drawn.
    s.MapBitmap.SetPixel(ShaftColumn(s), y - travel, s.LegendColors[Steel + 1]);
  }
}

void WithdrawRodRows(SharedState& s, std::int32_t first, std::int32_t last) {
  const std::int32_t travel = Travel(s);
  for (std::int32_t x = s.RodMinX; x <= s.RodMaxX; ++x) {
    for (std::int32_t y = first; y <= last; ++y) {
      SetCell(s, x, y, Air);
      if (y - travel >= 0)
        SetCell(s, x, y - travel, ControlRod);
    }
  }
}

}  // namespace ostrel
