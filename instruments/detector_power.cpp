#include "instruments/detector_power.h"

#include <string>

#include "lang/spoken.h"

namespace ostrel {
namespace {

constexpr int kLowestRange = 100;      // the detector's MaxValue at the lowest exponent
constexpr int kHighestRange = 100000;  // and at the highest
// The power estimate, in percent of full power: each tick it keeps this share of its last value
// (a first-order lag) and adds this much for every thermal neutron met in fuel outside the
// converter. A steady count F so settles at 0.15 F: full power at about 667 such neutrons a
// tick, the power trip's 120 % at 800. (Written as the product it is defined as; it has nothing
// to do with the fission chance of the same digits.)
constexpr double kPowerPercentPerFuelThermal = 0.5 * 0.03;
constexpr double kPowerKept = 0.9;
// The overload gauge above full power: this many percent of its height per whole percent above.
constexpr int kOverloadStepPercent = 5;

}  // namespace

void DetectorStep(SharedState& s) {
  Gauge& detector = s.Form1.Gauge1;
  detector.SetProgress(s.NextFree - 1);
  if (detector.Percent() > kDetectorRedPercent && detector.ForeColor() == kBlack)
    detector.SetForeColor(kRed);
  if (detector.Percent() < kDetectorRedPercent && detector.ForeColor() == kRed)
    detector.SetForeColor(kBlack);
}

void PowerStep(SharedState& s) {
  s.PowerLevel =
      static_cast<float>(s.FuelThermals * kPowerPercentPerFuelThermal + kPowerKept * s.PowerLevel);
  s.Form1.Label14.Caption = std::to_string(s.TotalFissions);
  ShowPowerLevel(s);
}

void ShowPowerLevel(SharedState& s) {
  if (s.PowerLevel > kFullPower) {
    s.Form1.Power.SetProgress(static_cast<int>(kFullPower));
    // The gauge clamps what lies beyond its top.
    s.Form1.Power1.SetProgress(kOverloadStepPercent * static_cast<int>(s.PowerLevel - kFullPower));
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
  detector.SetMaxValue(detector.MaxValue() * kRangeStep);
  if (detector.MaxValue() >= kHighestRange)
    detector.SetMaxValue(kHighestRange);
}

void Button4Click(SharedState& s) {
  if (s.RangeExponent <= kLowestExponent)
    return;
  --s.RangeExponent;
  s.Form1.Label5.Caption = std::to_string(s.RangeExponent);
  ComposeSpokenTexts(s);
  Gauge& detector = s.Form1.Gauge1;
  detector.SetMaxValue(detector.MaxValue() / kRangeStep);
  if (detector.MaxValue() < kLowestRange)
    detector.SetMaxValue(kLowestRange);
}

void BurnoutClick(SharedState& s) {
  s.TotalFissions = 0;
}

}  // namespace ostrel
