#pragma once

#include <array>
#include <string>

#include "shell/state.h"

namespace ostrel {

// Every text that the language toggle sets, once, in both languages (UTF-8).
enum class TextId {
  Label1,
  Label2,
  Label3,
  Label4,
  Label7,
  Label8,
  Label9,
  Label10,
  Label11,
  Label12,
  Label13,
  Sin,
  Sout,
  Slowmo,
  Scram,
  SCR_UP,
  Button1,
  Button2,
  Button3,
  Button4,
  Language,
  Burnout,
  MsgHighDensity,
  MsgLowDensity,
  MsgPowerHigh,
  MsgManualScram,
  MsgNotLowestRange,
  Form2Caption,
  Form3Caption,
  Label15,
};

struct Text {
  TextId id;
  const char* english;
  const char* german;
};

extern const std::array<Text, 30> kToggledTexts;

// The legend of the horizontal plot window, chosen when a horizontal measurement starts.
struct LegendTexts {
  const char* fast;
  const char* thermal;
};
inline constexpr LegendTexts kEnglishLegend{"red - Fast Neutrons", "black - Thermical Neutrons"};
inline constexpr LegendTexts kGermanLegend{"rot - schnelle Neutronen",
                                           "schwarz - thermische Neutronen"};

// Where a text goes; null for a plot window that does not exist yet.
std::string* TextTarget(SharedState& s, TextId id);

}  // namespace ostrel
