/*
 * Rebuilds from scratch, on each call, the sentences assistive tools read, out of captions,
 * patterns and peaks in the shared state, so the current language's texts and the measured peaks
 * must be in place before ComposeSpokenTexts runs.
 */
#include "lang/spoken.h"

#include <string>
#include <string_view>

namespace ostrel {
namespace {

// The exponent's digits raised, in UTF-8: "2" becomes "²".
std::string Raised(std::string_view digits) {
  static constexpr const char* kRaised[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string raised;
  for (char c : digits) {
    // Any other character is left out, as it has no place in the table.
    if (c >= '0' && c <= '9')
      raised += kRaised[c - '0'];
  }
  return raised;
}

// "%1" and "%2" in a sentence replaced by the two peaks; "-" for a curve without one.
std::string WithPeaks(std::string sentence, int thermal_at, int fast_at) {
  const std::pair<std::string_view, int> places[] = {{"%1", thermal_at}, {"%2", fast_at}};
  for (const auto& [mark, at] : places) {
    const std::size_t found = sentence.find(mark);
    if (found != std::string::npos)
      sentence.replace(found, mark.size(), at < 0 ? std::string("-") : std::to_string(at));
  }
  return sentence;
}

void DescribeCurves(PlotWindowModel& w, const std::string& profile, const std::string& none) {
  // One peak is enough: with peaks 12 and -1 the pattern's "%1" becomes "12" and its "%2" becomes
  // "-".
  const bool measured = w.ThermalPeakAt >= 0 || w.FastPeakAt >= 0;
  w.CurvesInWords = measured ? WithPeaks(profile, w.ThermalPeakAt, w.FastPeakAt) : none;
}

}  // namespace

void ComposeSpokenTexts(SharedState& s) {
  AccessibleTexts& a = s.Form1.Accessible;
  a.RangeName = s.Form1.Label6.Caption + Raised(s.Form1.Label5.Caption);
  // RangeName must be composed first, as it is part of this text.
  a.DetectorDescription = a.MeasuringRange + ' ' + a.RangeName;
  DescribeCurves(s.Form2, a.HorizontalProfile, a.NoProfile);
  DescribeCurves(s.Form3, a.VerticalProfile, a.NoProfile);
  a.SetSafetyState(s.Tripped);
  a.SetSourceState(s.SourceIn);
}

}  // namespace ostrel
