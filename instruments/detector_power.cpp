#include "instruments/detector_power.h"

#include <string>

#include "lang/spoken.h"

namespace ostrel {
namespace {

constexpr int kHighestExponent = 5;
constexpr int kLowestExponent = 2;

}  // namespace

void DetectorStep(SharedState& s) {
  Gauge& detector = s.Form1.Gauge1;
  detector.SetProgress(s.NextFree - 1);
  // At exactly 80 % the colour stays as it was.
  if (detector.Percent() > 80 && detector.ForeColor() == kBlack)
    detector.SetForeColor(kRed);
  if (detector.Percent() < 80 && detector.ForeColor() == kRed)
    detector.SetForeColor(kBlack);
}

void PowerStep(SharedState& s) {
  s.PowerLevel = static_cast<float>(s.FuelThermals * 0.5 * 0.03 + 0.9 * s.PowerLevel);
  s.Form1.Label14.Caption = std::to_string(s.TotalFissions);
  ShowPowerLevel(s);
}

void ShowPowerLevel(SharedState& s) {
  if (s.PowerLevel > 100.0f) {
    s.Form1.Power.SetProgress(100);
    // The overload gauge: 5 % of its height per whole percent above 100; the gauge clamps.
    s.Form1.Power1.SetProgress(5 * static_cast<int>(s.PowerLevel - 100));
  } else {
    s.Form1.Power.SetProgress(static_cast<int>(s.PowerLevel));
    s.Form1.Power1.SetProgress(0);
  }
}

void Button3Click(SharedState& s) {
  if (s.RangeExponent >= kHighestExponent)
    return;
  ++s.RangeExponent;
  s.Form1.Label5.Caption = std::to_string(s.RangeExponent);
  ComposeSpokenTexts(s);
  Gauge& detector = s.Form1.Gauge1;
  detector.SetMaxValue(detector.MaxValue() * 10);
  if (detector.MaxValue() >= 100000)
    detector.SetMaxValue(100000);
}

void Button4Click(SharedState& s) {
  if (s.RangeExponent <= kLowestExponent)
    return;
  --s.RangeExponent;
  s.Form1.Label5.Caption = std::to_string(s.RangeExponent);
  ComposeSpokenTexts(s);
  Gauge& detector = s.Form1.Gauge1;
  detector.SetMaxValue(detector.MaxValue() / 10);
  if (detector.MaxValue() < 100)
    detector.SetMaxValue(100);
}

void BurnoutClick(SharedState& s) {
  s.TotalFissions = 0;
}

}  // namespace ostrel
