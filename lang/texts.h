#pragma once

#include <span>
#include <string>

#include "state/shared_state.h"

namespace ostrel {

// One text that the language toggle sets: where it goes, and its words in both languages (UTF-8).
// `target` gives null for a plot window that does not exist yet, whose caption is then left alone.
struct Text {
  std::string* (*target)(SharedState& s);
  const char* english;
  const char* german;
};

// Every text of the toggle, in the order it sets them; a new text is one more row of the table.
std::span<const Text> ToggledTexts();

// The legend of the horizontal plot window, chosen when a horizontal measurement starts. The
// English "Thermical" is the program's own spelling, kept on purpose.
struct LegendTexts {
  const char* fast;
  const char* thermal;
};
inline constexpr LegendTexts kEnglishLegend{"red - Fast Neutrons", "black - Thermical Neutrons"};
inline constexpr LegendTexts kGermanLegend{"rot - schnelle Neutronen",
                                           "schwarz - thermische Neutronen"};

}  // namespace ostrel
