#pragma once

// What the controls of the three windows show, one member per control, named as on the windows.
// The rules write these; the windows copy them into their widgets after every handler and tick.

#include <cstdint>
#include <string>

#include "platform/color.h"
#include "platform/gauge.h"
#include "platform/raster.h"

namespace ostrel {

// The window background: the system's button-face colour.
inline constexpr TColor kButtonFace = RGB(240, 240, 240);

struct LabelModel {
  std::string Caption;
};

struct ButtonModel {
  std::string Caption;
  bool Visible = true;
  TColor FontColor = kBlack;
};

struct CheckBoxModel {
  std::string Caption;
  bool Checked = false;
  bool Visible = true;
  bool Enabled = true;
};

struct MemoModel {
  std::string Text;
  TColor Color = kWhite;
};

struct TimerModel {
  bool Enabled = false;
  int Interval = 1000;
};

struct BevelModel {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

struct MainWindowModel {
  int Left = 18, Top = 12;

  Gauge Gauge1;
  LabelModel Label1{"Control Rods"};
  LabelModel Label2{"Neutron"};
  LabelModel Label3{"Options"};
  Gauge Power;
  LabelModel Label4{"Power"};
  Gauge Power1;
  LabelModel Label5{"2"};
  LabelModel Label6{"10"};
  LabelModel Label7{"Neutron Source"};
  LabelModel Label8{"Safety Rods"};
  // Image1 shows the core picture as designed; start-up replaces it with a blank 524 x 524 image
  // onto which every tick copies the finished frame.
  Raster Image1;
  int Image1Left = 16, Image1Top = 8;
  Gauge Gauge2;
  LabelModel Label9{"Reactor Core"};
  LabelModel Label10{"Measuring Range"};
  LabelModel Label11{"Detector"};
  LabelModel Label12{"Power"};
  LabelModel Label13{"Neutron"};
  LabelModel Label14{"Label14"};
  LabelModel Label15{"Label14"};
  LabelModel CRPos{"  0.0 %"};
  Raster Image2;  // the legend picture
  ButtonModel Button3{"higher"};
  ButtonModel Button4{"lower"};
  CheckBoxModel Burnout{"Burnout", false, false, false};
  ButtonModel Sin{"IN"};
  ButtonModel Sout{"OUT"};
  ButtonModel Scram{"Scram"};
  ButtonModel SCR_UP{"UP"};
  CheckBoxModel Slowmo{"Slow motion"};
  ButtonModel Language{"Deutsch"};
  ButtonModel Button1{"Button1"};
  ButtonModel Button2{"Button2"};
  MemoModel Memo1{"Memo1"};
  TimerModel Timer1;

  // How often the Scram button was hidden and shown again, which a window does in one step.
  int ScramHiddenAndShown = 0;
};

struct PlotWindowModel {
  bool Exists = false;  // created after the main window
  std::string Caption;
  bool Visible = false;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  TColor Color = 0;
  BevelModel Bevel1;
  LabelModel Label1, Label2;  // the legend, in the horizontal window only
  int FocusRequests = 0;
  // What has been drawn on the window: the window shows this surface and keeps it when covered.
  // Every drawing on it counts a change, so the window repaints only when there is news.
  Raster Surface;
  std::uint64_t SurfaceChanges = 0;

  // The window's place and size, its frame, and its background, on which it comes up empty.
  void Place(int left, int top, int width, int height, BevelModel frame, TColor background) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
    Bevel1 = frame;
    Color = background;
    Surface = Raster(width, height, background);
    ++SurfaceChanges;
  }
};

}  // namespace ostrel
