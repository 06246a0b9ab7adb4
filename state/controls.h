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
  TColor FontColor = kBlack;
};

struct ButtonModel {
  std::string Caption;
  bool Visible = true;
  TColor FontColor = kBlack;
  // How often a rule hid the button and showed it again at once, which a window does in one step.
  int HiddenAndShown = 0;
};

struct CheckBoxModel {
  std::string Caption;
  bool Checked = false;
  bool Visible = true;
  bool Enabled = true;
};

struct MemoModel {
  // The most characters (UTF-16 code units, as both shells' text boxes count them) the box
  // takes, as the platform's multi-line edit box held by default: a longer paste is cut to it.
  static constexpr int kMostCharacters = 32767;
  std::string Text;
  TColor Color = kWhite;
};

// The spin button has no value of its own; assistive tools read the number CRPos shows as one.
struct SpinButtonModel {
  double Position = 0;  // how far the control rod is withdrawn, in percent, as CRPos shows it
  // What assistive tools call each half, by what it does to the rod.
  std::string UpHalf, DownHalf;
};

struct TimerModel {
  bool Enabled = false;
  int Interval = 1000;
};

struct BevelModel {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

// What assistive tools read where a control's caption alone says too little, in the current
// language; the language toggle sets them with the captions.
struct AccessibleTexts {
  std::string Detector, MeasuringRange, Power, Overload, FrameLoad, RodDrive, Alarms, CoreView,
      Legend;
  // The two-line headings, read as one each.
  std::string DetectorHeading, DistributionsHeading;
  // A plot window's curves in words: "%1" is the place of the highest thermal count, "%2" that
  // of the highest fast count.
  std::string HorizontalProfile, VerticalProfile, NoProfile;
  // Put together from the texts above and what the controls show (ComposeSpokenTexts): the
  // measuring range as one number with its exponent raised ("10²"), and the detector's
  // description, which names it.
  std::string RangeName, DetectorDescription;
  // The windows' own: the language's tag (BCP 47), a plot window's close button, the button
  // that fills the screen with the main window.
  std::string LanguageTag, Close, FullScreen;
  // The safety circuit's two states, and the one it is in, which the safety buttons describe:
  // a screen reader tells armed from tripped by it.
  std::string Armed, Tripped, SafetyState;
  // The neutron source's two places, and the one it is at, which the source buttons describe.
  std::string SourceInside, SourceOutside, SourceState;

  // Said whenever the circuit trips or is armed, and again in the other language.
  void SetSafetyState(bool tripped) { SafetyState = tripped ? Tripped : Armed; }
  // Said whenever the source moves, and again in the other language.
  void SetSourceState(bool in) { SourceState = in ? SourceInside : SourceOutside; }
};

// Form1, the main window, one member per control in the order of creation. The numbered names
// are the window's own; each says here what it is.
struct MainWindowModel {
  int Left = 0, Top = 0;  // the window's place on the screen, frame included

  Gauge Gauge1;                       // the neutron detector: live neutrons in the measuring range
  LabelModel Label1{"Control Rods"};  // heading of the control rod drive
  LabelModel Label2{"Neutron"};       // first line of the detector's heading
  LabelModel Label3{"Options"};       // heading of the options row
  Gauge Power;                        // power, 0..100 %
  LabelModel Label4{"Power"};         // heading of the power gauges
  Gauge Power1;                       // overload, 100..120 %, directly above Power
  LabelModel Label5{"2"};             // the measuring range's exponent, raised beside Label6
  LabelModel Label6{"10"};            // the measuring range's base
  LabelModel Label7{"Neutron Source"};  // heading of the source buttons
  // Heading of the safety buttons: the design's "Safety Rods", which the language step replaces
  // with "Sicherheitskreis" / "Safety Circuit" before anyone sees it.
  LabelModel Label8{"Safety Rods"};
  // Image1 shows the core picture as designed; start-up replaces it with a blank 524 x 524 image
  // onto which every tick copies the finished frame.
  Raster Image1;
  std::uint64_t FramesShown = 0;      // how often a tick copied a frame into Image1
  int Image1Left = 0, Image1Top = 0;  // where the core view stands; the plot windows line up on it
  Gauge Gauge2;                       // the frame load, hidden
  LabelModel Label9{"Reactor Core"};  // the reactor's name under the legend
  LabelModel Label10{"Measuring Range"};  // under the range display, wrapped to two lines
  LabelModel Label11{"Detector"};         // second line of the detector's heading
  LabelModel Label12{"Power"};            // first line of the distributions' heading
  LabelModel Label13{"Neutron"};          // second line of the distributions' heading
  LabelModel Label14{"Label14"};          // the fission counter
  // The fission counter's caption. Its design text names Label14 on purpose, as the window was
  // designed; the language step sets the real caption at start-up.
  LabelModel Label15{"Label14"};
  LabelModel CRPos{"  0.0 %"};    // how far the control rod is withdrawn
  Raster Image2;                  // the legend picture
  LabelModel Label16;             // the credit line, set at start-up
  ButtonModel Button3{"higher"};  // measuring range up
  ButtonModel Button4{"lower"};   // measuring range down
  // Burn-up on or off: hidden and disabled, so only a test checks it; the interaction pass reads
  // its check at every fission.
  CheckBoxModel Burnout{"Burnout", false, false, false};
  ButtonModel Sin{"IN"};    // source in
  ButtonModel Sout{"OUT"};  // source out
  ButtonModel Scram{"Scram"};
  ButtonModel SCR_UP{"UP"};             // safety rod up: re-arms the circuit
  CheckBoxModel Slowmo{"Slow motion"};  // the tick reads its check for the timer's interval
  SpinButtonModel SpinButton1;          // drives the control rod
  // Its caption names the language it switches to, and is the only record of the current one.
  ButtonModel Language{"Deutsch"};
  ButtonModel Button1{"Button1"};  // starts a horizontal distribution measurement
  ButtonModel Button2{"Button2"};  // starts a vertical distribution measurement
  MemoModel Memo1{"Memo1"};        // the alarm box
  TimerModel Timer1;               // the tick's timer

  AccessibleTexts Accessible;
};

struct PlotWindowModel {
  bool Exists = false;  // created after the main window
  std::string Caption;
  bool Visible = false;
  int Left = 0, Top = 0, Width = 0, Height = 0;  // place on the screen; client size
  TColor Color = 0;                              // the background
  BevelModel Bevel1;                             // the plot frame
  LabelModel Label1, Label2;  // the legend, in the horizontal window only: red text, black text
  int FocusRequests = 0;      // how often a rule gave the window the focus
  // Where the finished profile has its highest thermal and fast entry (column or row); -1 while
  // no profile has been measured, or where its curve has no count at all.
  int ThermalPeakAt = -1, FastPeakAt = -1;
  std::string CurvesInWords;  // where those are, in words of the current language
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
    ThermalPeakAt = FastPeakAt = -1;
    ++SurfaceChanges;
  }
};

}  // namespace ostrel
