#include "lesson/lesson_format.h"

#include <cmath>
#include <cstdint>

#include "lang/language.h"

namespace ostrel::lesson {

std::string Filled(std::string_view pattern, std::string_view first, std::string_view second) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() &&
        (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
      text += pattern[i + 1] == '1' ? first : second;
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

std::string RangeText(int exponent) {
  // The superscript digits of Unicode: 1, 2 and 3 stand apart from the others.
  static constexpr const char* kSuperscript[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string text = "10";
  const std::string digits = std::to_string(exponent);
  for (char digit : digits)
    text += digit == '-' ? "⁻" : kSuperscript[digit - '0'];
  return text;
}

std::string Decimal(const SharedState& s, double value, int decimals) {
  // In whole units of the last place, so that no C locale and no library's float formatting
  // comes in (the same digits in every build, WebAssembly's too).
  std::int64_t unit = 1;
  for (int i = 0; i < decimals; ++i)
    unit *= 10;
  const std::int64_t scaled = std::llround(value * static_cast<double>(unit));
  const std::int64_t magnitude = scaled < 0 ? -scaled : scaled;
  std::string text = scaled < 0 ? "-" : "";
  text += std::to_string(magnitude / unit);
  if (decimals > 0) {
    const std::string fraction = std::to_string(magnitude % unit);
    text += InterfaceIsEnglish(s) ? '.' : ',';
    text += std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
  }
  return text;
}

}  // namespace ostrel::lesson
