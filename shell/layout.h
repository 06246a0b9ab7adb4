#pragma once

// The three windows as designed: their places, sizes and captions, and what a control's place and
// font are made of, in pixels of its window's client area at 96 dots per inch. Each control's own
// place and font stand in its row of the control table (control_table.h).

#include "shell/version.h"

namespace ostrel::layout {

enum class Face {
  Arial,        // shown in its metric twin, Liberation Sans
  MsSansSerif,  // the old bitmap face, shown in the same sans-serif
};

struct Font {
  Face face = Face::Arial;
  int pixels = 11;  // character height
};

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
};

struct Control {
  const char* name;
  Box box;
  Font font{};  // the window's font unless given
};

inline constexpr Font kWindowFont{};

// Form1, the main window. Its outer size includes whatever frame the window manager draws.
inline constexpr int kForm1Left = 18, kForm1Top = 12;
inline constexpr int kForm1OuterWidth = 897, kForm1OuterHeight = 643;
inline constexpr const char* kForm1Caption = ostrel::kForm1Caption;  // with the web address
// The credit line (Label16): the name, the version, then what the program is.
inline constexpr const char* kCreditName = "Ostrel";
inline constexpr const char* kCreditDescription = ", a teaching simulator of a research reactor";

// The plot windows as designed, before a measurement places them: the window (its client area)
// and its frame Bevel1. Their captions are the German texts, which the language step cannot set
// at start-up because the windows do not exist yet.
struct PlotWindow {
  const char* caption;
  Box window;
  Box bevel;
};
inline constexpr PlotWindow kForm2{
    "Neutronendichteverteilung horizontal", {28, 163, 535, 220}, {8, 8, 337, 65}};
inline constexpr PlotWindow kForm3{"NDV vertikal", {192, 106, 204, 421}, {56, 16, 73, 41}};
// Form2's legend: red text over the fast curve's colour, black over the thermal one's.
inline constexpr const char* kForm2Label1Text = "red - Fast Neutrons";
inline constexpr const char* kForm2Label2Text = "black - Thermal Neutrons";

}  // namespace ostrel::layout
