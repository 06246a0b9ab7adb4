#include "lesson/lesson_format.h"

#include <charconv>
#include <cmath>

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
  // -0.0 reads as 0.
  if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
    value = 0;
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, error == std::errc() ? end : buffer);
  if (!InterfaceIsEnglish(s)) {
    for (char& c : text) {
      if (c == '.')
        c = ',';
    }
  }
  return text;
}

}  // namespace ostrel::lesson
