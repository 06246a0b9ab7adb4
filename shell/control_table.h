#pragma once

// The three windows' controls, one row each: what a control is, where it stands, what it shows,
// what it does when used and what assistive tools make of it. Both shells build every control
// from these rows and mirror it by its kind; neither names a control of its own.
//
// A new button is its row here, its member in `state/controls.h`, its text row in
// `lang/texts.cpp` and its handler.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "control/control_rod.h"
#include "control/neutron_source.h"
#include "control/safety_circuit.h"
#include "instruments/detector_power.h"
#include "instruments/distributions.h"
#include "lang/language.h"
#include "shell/layout.h"
#include "shell/tick.h"
#include "state/shared_state.h"

namespace ostrel::controls {

using Handler = void (*)(SharedState&);

// The model member a control shows; its kind is the member's type, in the order of `Kind`.
template <class Window>
using Shows = std::variant<LabelModel Window::*, ButtonModel Window::*, CheckBoxModel Window::*,
                           Gauge Window::*, Raster Window::*, SpinButtonModel Window::*,
                           MemoModel Window::*, TimerModel Window::*>;
enum class Kind { Label, Button, CheckBox, Gauge, Picture, SpinButton, Memo, Timer };
// Each kind's name, as the page's makers and every test know it: the one list of them.
inline constexpr const char* kKindNames[] = {"label",   "button", "check", "gauge",
                                             "picture", "spin",   "memo",  "timer"};
static_assert(std::size(kKindNames) == std::variant_size_v<Shows<MainWindowModel>>,
              "a name for every kind of control");

// What assistive tools take a control for beyond its kind.
enum class Role {
  Plain,
  Heading,  // the first line of a two-line heading, read with the whole heading's text
  Hidden,   // a part of a text that another control reads whole
};
// Each role's name, as the page knows it (none for a plain control): the one list of them.
inline constexpr const char* kRoleNames[] = {"", "heading", "hidden"};
static_assert(std::size(kRoleNames) == static_cast<std::size_t>(Role::Hidden) + 1,
              "a name for every role");

// The least time between two tellings to assistive tools of a control's new reading (a gauge's
// percent, a label's text, which change on every tick of a running reactor): a screen reader
// falls behind a program that tells it more, and a hidden control is never told of.
inline constexpr int kReadingsToldApartMs = 1000;

// The group of the main window a control belongs to: the panel it stands in with the others that
// work one part of the reactor, under the group's heading. A shell that cannot show the window as
// laid out (a narrow screen) keeps each group whole.
enum class Group {
  None,
  CoreView,
  Detector,
  Power,
  Distributions,
  FissionCounter,
  ControlRods,
  NeutronSource,
  Safety,
  Options,
  Credit,
};
// Each group's name, as the page knows it (none for no group): the one list of them.
inline constexpr const char* kGroupNames[] = {
    "",     "core",   "detector", "power",   "distributions", "fissions",
    "rods", "source", "safety",   "options", "credit"};
static_assert(std::size(kGroupNames) == static_cast<std::size_t>(Group::Credit) + 1,
              "a name for every group");

// A text of the window's model that assistive tools read.
template <class Window>
using Spoken = const std::string& (*)(const Window&);
template <auto Text>
constexpr const std::string& SpokenText(const MainWindowModel& m) {
  return m.Accessible.*Text;
}

template <class Window>
struct Row {
  const char* name;  // the control's name on its window, which both shells give it too
  Shows<Window> shows;
  layout::Box box{};
  layout::Font font = layout::kWindowFont;
  // A button's or check box's click, the spin button's upper half, the timer's event.
  Handler on_click = nullptr;
  Handler on_down_click = nullptr;  // the spin button's lower half
  int tab = 0;                      // place in the keyboard's order from 1; 0 where Tab skips it
  bool wraps = false;               // a label broken into lines at its width
  bool transparent = false;         // a label drawn over its window's own picture
  Role role = Role::Plain;
  Group group = Group::None;  // on the main window; a plot window's controls have none
  bool heads_group = false;   // the heading its group's controls are read under
  // What assistive tools read as its name and description where its caption says too little.
  Spoken<Window> spoken_name = nullptr;
  Spoken<Window> spoken_description = nullptr;
  const char* labels = nullptr;  // the control this label names for assistive tools
  bool auto_size = false;        // a picture's control takes the picture's size
  // A picture's count of its changes, drawn anew when it moves; none for a picture that stays.
  std::uint64_t Window::*changes = nullptr;

  constexpr Kind kind() const { return static_cast<Kind>(shows.index()); }
};

using M = MainWindowModel;
using A = AccessibleTexts;
using layout::Face;

// Form1, the main window, in the order of creation: later ones are painted over earlier ones.
inline constexpr Row<M> kForm1Rows[] = {
    {.name = "Gauge1",
     .shows = &M::Gauge1,
     .box = {568, 56, 25, 185},
     .group = Group::Detector,
     .spoken_name = SpokenText<&A::Detector>,
     .spoken_description = SpokenText<&A::DetectorDescription>},
    {.name = "Label1",
     .shows = &M::Label1,
     .box = {576, 280, 112, 22},
     .font = {Face::Arial, 19},
     .group = Group::ControlRods,
     .heads_group = true},
    {.name = "Label2",
     .shows = &M::Label2,
     .box = {560, 0, 66, 22},
     .font = {Face::Arial, 19},
     .role = Role::Heading,
     .group = Group::Detector,
     .heads_group = true,
     .spoken_name = SpokenText<&A::DetectorHeading>},
    {.name = "Label3",
     .shows = &M::Label3,
     .box = {576, 520, 66, 22},
     .font = {Face::Arial, 19},
     .group = Group::Options,
     .heads_group = true},
    {.name = "Power",
     .shows = &M::Power,
     .box = {680, 88, 25, 153},
     .group = Group::Power,
     .spoken_name = SpokenText<&A::Power>},
    {.name = "Label4",
     .shows = &M::Label4,
     .box = {664, 24, 54, 24},
     .font = {Face::MsSansSerif, 19},
     .group = Group::Power,
     .heads_group = true},
    {.name = "Power1",
     .shows = &M::Power1,
     .box = {680, 56, 25, 33},
     .group = Group::Power,
     .spoken_name = SpokenText<&A::Overload>},
    {.name = "Label5",
     .shows = &M::Label5,
     .box = {624, 48, 9, 18},
     .font = {Face::Arial, 16},
     .role = Role::Hidden,
     .group = Group::Detector},
    {.name = "Label6",
     .shows = &M::Label6,
     .box = {600, 56, 22, 22},
     .font = {Face::Arial, 19},
     .group = Group::Detector,
     .spoken_name = SpokenText<&A::RangeName>},
    {.name = "Label7",
     .shows = &M::Label7,
     .box = {728, 280, 132, 22},
     .font = {Face::Arial, 19},
     .group = Group::NeutronSource,
     .heads_group = true},
    {.name = "Label8",
     .shows = &M::Label8,
     .box = {576, 384, 105, 22},
     .font = {Face::Arial, 19},
     .group = Group::Safety,
     .heads_group = true},
    {.name = "Image1",
     .shows = &M::Image1,
     .box = {16, 8, 524, 523},
     .group = Group::CoreView,
     .spoken_name = SpokenText<&A::CoreView>,
     .auto_size = true,
     .changes = &M::FramesShown},
    {.name = "Gauge2",
     .shows = &M::Gauge2,
     .box = {856, 392, 25, 153},
     .group = Group::Safety,
     .spoken_name = SpokenText<&A::FrameLoad>},
    {.name = "Label9",
     .shows = &M::Label9,
     .box = {232, 584, 141, 27},
     .font = {Face::Arial, 24},
     .group = Group::CoreView},
    {.name = "Label10",
     .shows = &M::Label10,
     .box = {600, 96, 50, 28},
     .wraps = true,
     .group = Group::Detector},
    {.name = "Label11",
     .shows = &M::Label11,
     .box = {560, 24, 73, 22},
     .font = {Face::Arial, 19},
     .role = Role::Hidden,
     .group = Group::Detector},
    {.name = "Label12",
     .shows = &M::Label12,
     .box = {744, 0, 54, 22},
     .font = {Face::Arial, 19},
     .role = Role::Heading,
     .group = Group::Distributions,
     .heads_group = true,
     .spoken_name = SpokenText<&A::DistributionsHeading>},
    {.name = "Label13",
     .shows = &M::Label13,
     .box = {744, 24, 66, 22},
     .font = {Face::Arial, 19},
     .role = Role::Hidden,
     .group = Group::Distributions},
    {.name = "Label14",
     .shows = &M::Label14,
     .box = {688, 248, 45, 16},
     .font = {Face::Arial, 13},
     .group = Group::FissionCounter},
    {.name = "Label15",
     .shows = &M::Label15,
     .box = {560, 248, 48, 16},
     .font = {Face::MsSansSerif, 13},
     .group = Group::FissionCounter,
     .labels = "Label14"},
    {.name = "CRPos",
     .shows = &M::CRPos,
     .box = {674, 328, 48, 18},
     .font = {Face::Arial, 16},
     .group = Group::ControlRods},
    {.name = "Image2",
     .shows = &M::Image2,
     .box = {16, 532, 524, 49},
     .group = Group::CoreView,
     .spoken_name = SpokenText<&A::Legend>},
    {.name = "Label16", .shows = &M::Label16, .box = {632, 600, 249, 14}, .group = Group::Credit},
    {.name = "Button3",
     .shows = &M::Button3,
     .box = {600, 144, 41, 25},
     .on_click = Button3Click,
     .tab = 1,
     .group = Group::Detector,
     .spoken_description = SpokenText<&A::DetectorDescription>},
    {.name = "Button4",
     .shows = &M::Button4,
     .box = {600, 216, 41, 25},
     .on_click = Button4Click,
     .tab = 2,
     .group = Group::Detector,
     .spoken_description = SpokenText<&A::DetectorDescription>},
    {.name = "Burnout",
     .shows = &M::Burnout,
     .box = {728, 552, 65, 17},
     .on_click = BurnoutClick,
     .tab = 3,
     .group = Group::Options},
    {.name = "Sin",
     .shows = &M::Sin,
     .box = {744, 312, 97, 25},
     .on_click = SinClick,
     .tab = 4,
     .group = Group::NeutronSource,
     .spoken_description = SpokenText<&A::SourceState>},
    {.name = "Sout",
     .shows = &M::Sout,
     .box = {744, 344, 97, 25},
     .on_click = SoutClick,
     .tab = 5,
     .group = Group::NeutronSource,
     .spoken_description = SpokenText<&A::SourceState>},
    {.name = "Scram",
     .shows = &M::Scram,
     .box = {576, 456, 137, 49},
     .font = {Face::Arial, 19},
     .on_click = ScramClick,
     .tab = 6,
     .group = Group::Safety,
     .spoken_description = SpokenText<&A::SafetyState>},
    {.name = "SCR_UP",
     .shows = &M::SCR_UP,
     .box = {576, 416, 137, 33},
     .on_click = SCR_UPClick,
     .tab = 7,
     .group = Group::Safety,
     .spoken_description = SpokenText<&A::SafetyState>},
    {.name = "Slowmo",
     .shows = &M::Slowmo,
     .box = {648, 552, 81, 17},
     .tab = 8,
     .group = Group::Options},
    {.name = "SpinButton1",
     .shows = &M::SpinButton1,
     .box = {576, 312, 97, 57},
     .on_click = SpinButton1UpClick,
     .on_down_click = SpinButton1DownClick,
     .group = Group::ControlRods,
     .spoken_name = SpokenText<&A::RodDrive>},
    {.name = "Language",
     .shows = &M::Language,
     .box = {576, 552, 57, 17},
     .on_click = LanguageClick,
     .tab = 9,
     .group = Group::Options},
    {.name = "Button1",
     .shows = &M::Button1,
     .box = {744, 56, 97, 25},
     .on_click = Button1Click,
     .tab = 10,
     .group = Group::Distributions},
    {.name = "Button2",
     .shows = &M::Button2,
     .box = {744, 88, 97, 25},
     .on_click = Button2Click,
     .tab = 11,
     .group = Group::Distributions},
    {.name = "Memo1",
     .shows = &M::Memo1,
     .box = {728, 456, 121, 49},
     .tab = 12,
     .group = Group::Safety,
     .spoken_name = SpokenText<&A::Alarms>},
    {.name = "Timer1", .shows = &M::Timer1, .on_click = Timer1Timer},
};

// The plot windows' own controls. Their picture, the surface with the frame Bevel1 under the
// curves, is the window's own drawing (PlotPicture); the horizontal one has a legend.
inline constexpr Row<PlotWindowModel> kForm2Rows[] = {
    {.name = "Label1",
     .shows = &PlotWindowModel::Label1,
     .box = {16, 120, 112, 16},
     .font = {Face::Arial, 13},
     .transparent = true},
    {.name = "Label2",
     .shows = &PlotWindowModel::Label2,
     .box = {200, 120, 145, 16},
     .font = {Face::Arial, 13},
     .transparent = true},
};
inline constexpr std::span<const Row<M>> kForm1 = kForm1Rows;
inline constexpr std::span<const Row<PlotWindowModel>> kForm2 = kForm2Rows;
inline constexpr std::span<const Row<PlotWindowModel>> kForm3{};

// The row the keyboard's order begins with; null where Tab reaches none.
template <class Window>
constexpr const Row<Window>* FirstInTabOrder(std::span<const Row<Window>> rows) {
  const Row<Window>* first = nullptr;
  for (const Row<Window>& row : rows) {
    if (row.tab > 0 && (first == nullptr || row.tab < first->tab))
      first = &row;
  }
  return first;
}

// The row of the given name; null where there is none.
template <class Window>
constexpr const Row<Window>* RowNamed(std::span<const Row<Window>> rows, std::string_view name) {
  for (const Row<Window>& row : rows) {
    if (name == row.name)
      return &row;
  }
  return nullptr;
}

// What assistive tools read as a control's description: its row's own where it has one; else, for
// a control that is worked (a button, a check box, the spin button, a memo), the heading of its
// group, as assistive tools read the heading, so that the control is heard under it ("horizontal,
// Neutronendichteverteilungen"); null where there is neither.
template <class Window>
const std::string* SpokenDescription(const Window& model, const Row<Window>& row,
                                     std::span<const Row<Window>> rows) {
  if (row.spoken_description != nullptr)
    return &row.spoken_description(model);
  const Kind kind = row.kind();
  const bool worked = kind == Kind::Button || kind == Kind::CheckBox || kind == Kind::SpinButton ||
                      kind == Kind::Memo;
  if (!worked || row.group == Group::None)
    return nullptr;
  for (const Row<Window>& heading : rows) {
    if (!heading.heads_group || heading.group != row.group)
      continue;
    if (heading.spoken_name != nullptr)
      return &heading.spoken_name(model);
    if (auto* label = std::get_if<LabelModel Window::*>(&heading.shows))
      return &(model.**label).Caption;
  }
  return nullptr;
}

// Whether no two rows share a name, nor two of Tab's places: each shell finds a control by its
// name and orders the keyboard by its place, so either twice would leave one control out.
template <class Window>
constexpr bool NamesAndTabPlacesUnique(std::span<const Row<Window>> rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      if (std::string_view(rows[i].name) == rows[j].name)
        return false;
      if (rows[i].tab > 0 && rows[i].tab == rows[j].tab)
        return false;
    }
  }
  return true;
}
static_assert(NamesAndTabPlacesUnique(kForm1), "two rows of Form1 share a name or a Tab place");

// Whether every control with a place on the main window stands in a group of it: a shell that
// lays the window out by its groups would leave a control without one out.
constexpr bool EveryPlacedControlInAGroup(std::span<const Row<MainWindowModel>> rows) {
  for (const auto& row : rows) {
    if (row.box.width > 0 && row.group == Group::None)
      return false;
  }
  return true;
}
static_assert(EveryPlacedControlInAGroup(kForm1), "a control of Form1 stands in no group");

// Whether a group has one heading at most: its controls are read under it.
constexpr bool OneHeadingAGroupAtMost(std::span<const Row<MainWindowModel>> rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      if (rows[i].heads_group && rows[j].heads_group && rows[i].group == rows[j].group)
        return false;
    }
  }
  return true;
}
static_assert(OneHeadingAGroupAtMost(kForm1), "a group of Form1 has two headings");
static_assert(NamesAndTabPlacesUnique(kForm2), "two rows of Form2 share a name or a Tab place");
static_assert(NamesAndTabPlacesUnique(kForm3), "two rows of Form3 share a name or a Tab place");

}  // namespace ostrel::controls
