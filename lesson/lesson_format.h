#pragma once

// How the lesson's words put figures into its texts: a text's "%1" and "%2" filled in, a
// measuring range as "10³", and a figure with the decimal separator of the interface's
// language, so that a German spreadsheet reads "12,5" where an English one reads "12.5".

#include <string>
#include <string_view>

#include "state/shared_state.h"

namespace ostrel::lesson {

// `pattern` with each "%1" replaced by `first` and each "%2" by `second`.
std::string Filled(std::string_view pattern, std::string_view first, std::string_view second = {});

// "10" with the exponent raised: 10², 10³, 10⁴, 10⁵.
std::string RangeText(int exponent);

// `value` with `decimals` places, a comma between its whole part and its fraction in German and
// a point in English, whatever the C locale says.
std::string Decimal(const SharedState& s, double value, int decimals);

}  // namespace ostrel::lesson
