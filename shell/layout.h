#pragma once

// The three windows as designed: where each control stands, its size and its font, in pixels of
// its window's client area at 96 dots per inch. Every shell builds its windows from these values.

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
inline constexpr const char* kForm1Caption = "Tavorin Ostrel (https://ostrel.example.org)";
inline constexpr const char* kCreditLine = "Ostrel, a teaching simulator of a research reactor";

// Form1's controls, in their order of creation: later ones are painted over earlier ones.
inline constexpr Control Gauge1{"Gauge1", {568, 56, 25, 185}};
inline constexpr Control Label1{"Label1", {576, 280, 112, 22}, {Face::Arial, 19}};
inline constexpr Control Label2{"Label2", {560, 0, 66, 22}, {Face::Arial, 19}};
inline constexpr Control Label3{"Label3", {576, 520, 66, 22}, {Face::Arial, 19}};
inline constexpr Control Power{"Power", {680, 88, 25, 153}};
inline constexpr Control Label4{"Label4", {664, 24, 54, 24}, {Face::MsSansSerif, 19}};
inline constexpr Control Power1{"Power1", {680, 56, 25, 33}};
inline constexpr Control Label5{"Label5", {624, 48, 9, 18}, {Face::Arial, 16}};
inline constexpr Control Label6{"Label6", {600, 56, 22, 22}, {Face::Arial, 19}};
inline constexpr Control Label7{"Label7", {728, 280, 132, 22}, {Face::Arial, 19}};
inline constexpr Control Label8{"Label8", {576, 384, 105, 22}, {Face::Arial, 19}};
inline constexpr Control Image1{"Image1", {16, 8, 524, 523}};
inline constexpr Control Gauge2{"Gauge2", {856, 392, 25, 153}};
inline constexpr Control Label9{"Label9", {232, 584, 141, 27}, {Face::Arial, 24}};
inline constexpr Control Label10{"Label10", {600, 96, 50, 28}};
inline constexpr Control Label11{"Label11", {560, 24, 73, 22}, {Face::Arial, 19}};
inline constexpr Control Label12{"Label12", {744, 0, 54, 22}, {Face::Arial, 19}};
inline constexpr Control Label13{"Label13", {744, 24, 66, 22}, {Face::Arial, 19}};
inline constexpr Control Label14{"Label14", {688, 248, 45, 16}, {Face::Arial, 13}};
inline constexpr Control Label15{"Label15", {560, 248, 48, 16}, {Face::MsSansSerif, 13}};
inline constexpr Control CRPos{"CRPos", {674, 328, 48, 18}, {Face::Arial, 16}};
inline constexpr Control Image2{"Image2", {16, 532, 524, 49}};
inline constexpr Control Label16{"Label16", {632, 600, 249, 14}};
inline constexpr Control Button3{"Button3", {600, 144, 41, 25}};
inline constexpr Control Button4{"Button4", {600, 216, 41, 25}};
inline constexpr Control Burnout{"Burnout", {728, 552, 65, 17}};
inline constexpr Control Sin{"Sin", {744, 312, 97, 25}};
inline constexpr Control Sout{"Sout", {744, 344, 97, 25}};
inline constexpr Control Scram{"Scram", {576, 456, 137, 49}, {Face::Arial, 19}};
inline constexpr Control SCR_UP{"SCR_UP", {576, 416, 137, 33}};
inline constexpr Control Slowmo{"Slowmo", {648, 552, 81, 17}};
inline constexpr Control SpinButton1{"SpinButton1", {576, 312, 97, 57}};
inline constexpr Control Language{"Language", {576, 552, 57, 17}};
inline constexpr Control Button1{"Button1", {744, 56, 97, 25}};
inline constexpr Control Button2{"Button2", {744, 88, 97, 25}};
inline constexpr Control Memo1{"Memo1", {728, 456, 121, 49}};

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
inline constexpr Control Form2Label1{"Label1", {16, 120, 112, 16}, {Face::Arial, 13}};
inline constexpr Control Form2Label2{"Label2", {200, 120, 145, 16}, {Face::Arial, 13}};
inline constexpr const char* kForm2Label1Text = "red - Fast Neutrons";
inline constexpr const char* kForm2Label2Text = "black - Thermal Neutrons";

}  // namespace ostrel::layout
