// The browser's shell: the simulator compiled to WebAssembly, driven by the page (web/ostrel.js).
// Like the Qt windows it adds no rule: it forwards the page's events to the handlers, runs the
// tick when the page's timer fires, and hands the page the models to mirror and the pictures'
// memory to show.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "control/control_rod.h"
#include "control/neutron_source.h"
#include "control/safety_circuit.h"
#include "instruments/detector_power.h"
#include "instruments/distributions.h"
#include "lang/language.h"
#include "shell/layout.h"
#include "shell/pictures.h"
#include "shell/startup.h"
#include "shell/tick.h"

namespace ostrel {
namespace {

std::unique_ptr<SharedState> state;

// The page's events, by the control that raises them.
struct Event {
  std::string_view control;
  void (*handler)(SharedState&);
};
constexpr Event kEvents[] = {
    {"Button3", Button3Click},
    {"Button4", Button4Click},
    {"Sin", SinClick},
    {"Sout", SoutClick},
    {"Scram", ScramClick},
    {"SCR_UP", SCR_UPClick},
    {"Language", LanguageClick},
    {"Button1", Button1Click},
    {"Button2", Button2Click},
    {"Burnout", BurnoutClick},
    {"SpinButton1Up", SpinButton1UpClick},
    {"SpinButton1Down", SpinButton1DownClick},
};

// A small JSON writer into one buffer that keeps its memory from call to call.
class Json {
 public:
  void Clear() { out_.clear(); }
  const char* Text() const { return out_.c_str(); }
  Json& Key(std::string_view k) {
    Comma();
    Quoted(k);
    out_ += ':';
    fresh_ = true;
    return *this;
  }
  Json& String(std::string_view s) {
    Comma();
    Quoted(s);
    return *this;
  }
  Json& Number(double v) {
    Comma();
    char number[32];
    std::snprintf(number, sizeof number, "%.17g", v);
    out_ += number;
    return *this;
  }
  // A value already written as JSON.
  Json& Raw(std::string_view value) {
    Comma();
    out_ += value;
    return *this;
  }
  Json& Bool(bool v) {
    Comma();
    out_ += v ? "true" : "false";
    return *this;
  }
  Json& Open(char bracket) {
    Comma();
    out_ += bracket;
    fresh_ = true;
    return *this;
  }
  Json& Close(char bracket) {
    out_ += bracket;
    fresh_ = false;
    return *this;
  }

 private:
  void Quoted(std::string_view s) {
    out_ += '"';
    for (char c : s) {
      if (c == '"' || c == '\\') {
        out_ += '\\';
        out_ += c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
        out_ += escaped;
      } else {
        out_ += c;
      }
    }
    out_ += '"';
  }
  void Comma() {
    if (!fresh_ && !out_.empty() && out_.back() != '[' && out_.back() != '{')
      out_ += ',';
    fresh_ = false;
  }
  std::string out_;
  bool fresh_ = true;
};

Json json;

// A gauge's row names the gauge's picture by its number (ostrel_gauge).
void Control(Json& j, const layout::Control& c, std::string_view kind, int gauge) {
  j.Open('{').Key("name").String(c.name).Key("kind").String(kind);
  if (kind == "gauge")
    j.Key("gauge").Number(gauge);
  j.Key("left").Number(c.box.left).Key("top").Number(c.box.top);
  j.Key("width").Number(c.box.width).Key("height").Number(c.box.height);
  j.Key("face").String(c.font.face == layout::Face::Arial ? "Arial" : "MS Sans Serif");
  j.Key("pixels").Number(c.font.pixels).Close('}');
}

void Label(Json& j, const LabelModel& m) {
  j.Open('{').Key("caption").String(m.Caption).Close('}');
}
void Button(Json& j, const ButtonModel& m) {
  j.Open('{').Key("caption").String(m.Caption).Key("visible").Bool(m.Visible);
  j.Key("fontColor").Number(m.FontColor).Close('}');
}
void CheckBox(Json& j, const CheckBoxModel& m) {
  j.Open('{').Key("caption").String(m.Caption).Key("checked").Bool(m.Checked);
  j.Key("visible").Bool(m.Visible).Key("enabled").Bool(m.Enabled).Close('}');
}
// Its colours are in the picture that the module draws (ostrel_gauge).
void GaugeModel(Json& j, const Gauge& g) {
  j.Open('{').Key("percent").Number(g.Percent()).Key("showText").Bool(g.ShowText());
  j.Key("visible").Bool(g.Visible()).Key("repaints").Number(static_cast<double>(g.Repaints()));
  j.Close('}');
}
void PlotWindow(Json& j, const PlotWindowModel& w) {
  j.Open('{').Key("caption").String(w.Caption).Key("visible").Bool(w.Visible);
  j.Key("left").Number(w.Left).Key("top").Number(w.Top);
  j.Key("width").Number(w.Width).Key("height").Number(w.Height);
  j.Key("label1").String(w.Label1.Caption).Key("label2").String(w.Label2.Caption);
  j.Key("focusRequests").Number(w.FocusRequests);
  j.Key("surfaceChanges").Number(static_cast<double>(w.SurfaceChanges));
  j.Key("thermalPeakAt").Number(w.ThermalPeakAt).Key("fastPeakAt").Number(w.FastPeakAt);
  j.Key("words").String(w.CurvesInWords).Close('}');
}

// What crosses to the page: the models as entries of one JSON object, only those whose text
// differs from what the page last got (every one the first time). A tick changes a few (the gauges,
// the fission count), so the page parses and touches only those. The texts keep their memory
// from call to call.
class ModelCrossing {
 public:
  void Begin() {
    out_.Clear();
    out_.Open('{');
    index_ = 0;
  }
  template <class Write>
  void Add(std::string_view key, Write write) {
    value_.Clear();
    write(value_);
    if (index_ == sent_.size())
      sent_.emplace_back();
    std::string& sent = sent_[index_++];
    if (sent != value_.Text()) {
      sent = value_.Text();
      out_.Key(key).Raw(sent);
    }
  }
  const char* End() {
    out_.Close('}');
    return out_.Text();
  }

 private:
  Json out_, value_;
  std::vector<std::string> sent_;  // each entry's value as the page last got it, in order
  std::size_t index_ = 0;
};

ModelCrossing crossing;

// Every model, in a fixed order.
void CrossModels(ModelCrossing& c) {
  const MainWindowModel& m = state->Form1;
  const std::pair<const char*, const LabelModel*> labels[] = {
      {"Label1", &m.Label1},   {"Label2", &m.Label2},   {"Label3", &m.Label3},
      {"Label4", &m.Label4},   {"Label5", &m.Label5},   {"Label6", &m.Label6},
      {"Label7", &m.Label7},   {"Label8", &m.Label8},   {"Label9", &m.Label9},
      {"Label10", &m.Label10}, {"Label11", &m.Label11}, {"Label12", &m.Label12},
      {"Label13", &m.Label13}, {"Label14", &m.Label14}, {"Label15", &m.Label15}};
  for (const auto& [name, label] : labels)
    c.Add(name, [label = label](Json& j) { Label(j, *label); });
  c.Add("CRPos", [&](Json& j) {
    j.Open('{').Key("caption").String(m.CRPos.Caption);
    j.Key("position").Number(m.RodPositionShown).Close('}');
  });
  const std::pair<const char*, const ButtonModel*> buttons[] = {
      {"Button1", &m.Button1}, {"Button2", &m.Button2}, {"Button3", &m.Button3},
      {"Button4", &m.Button4}, {"Sin", &m.Sin},         {"Sout", &m.Sout},
      {"Scram", &m.Scram},     {"SCR_UP", &m.SCR_UP},   {"Language", &m.Language}};
  for (const auto& [name, button] : buttons)
    c.Add(name, [button = button](Json& j) { Button(j, *button); });
  c.Add("Slowmo", [&](Json& j) { CheckBox(j, m.Slowmo); });
  c.Add("Burnout", [&](Json& j) { CheckBox(j, m.Burnout); });
  c.Add("Memo1", [&](Json& j) {
    j.Open('{').Key("text").String(m.Memo1.Text).Key("color").Number(m.Memo1.Color).Close('}');
  });
  const std::pair<const char*, const Gauge*> gauges[] = {
      {"Gauge1", &m.Gauge1}, {"Power", &m.Power}, {"Power1", &m.Power1}, {"Gauge2", &m.Gauge2}};
  for (const auto& [name, gauge] : gauges)
    c.Add(name, [gauge = gauge](Json& j) { GaugeModel(j, *gauge); });
  // The page's timer runs from the start, as Timer1 is enabled by start-up and never stopped.
  c.Add("Timer1",
        [&](Json& j) { j.Open('{').Key("interval").Number(m.Timer1.Interval).Close('}'); });
  c.Add("scramHiddenAndShown", [&](Json& j) { j.Number(m.ScramHiddenAndShown); });
  c.Add("neutrons", [&](Json& j) { j.Number(state->NextFree - 1); });
  c.Add("accessible", [&](Json& j) {
    const AccessibleTexts& a = m.Accessible;
    j.Open('{');
    j.Key("Gauge1").String(a.Detector).Key("rangeName").String(a.RangeName);
    j.Key("detectorDescription").String(a.DetectorDescription);
    j.Key("Power").String(a.Power).Key("Power1").String(a.Overload);
    j.Key("Gauge2").String(a.FrameLoad).Key("SpinButton1").String(a.RodDrive);
    j.Key("Memo1").String(a.Alarms).Key("Image1").String(a.CoreView);
    j.Key("Image2").String(a.Legend).Key("Label2").String(a.DetectorHeading);
    j.Key("Label12").String(a.DistributionsHeading).Close('}');
  });
  c.Add("Form2", [&](Json& j) { PlotWindow(j, state->Form2); });
  c.Add("Form3", [&](Json& j) { PlotWindow(j, state->Form3); });
}

Raster gauge_pictures[4];      // Gauge1, Power, Power1, Gauge2 as drawn, without the percent text
PlotPicture plot_pictures[2];  // Form2 and Form3 as shown
Raster spin_faces[2][2];       // [lower half][sunken], as last drawn for the page

const Gauge& GaugeByIndex(int index) {
  const MainWindowModel& m = state->Form1;
  const Gauge* gauges[] = {&m.Gauge1, &m.Power, &m.Power1, &m.Gauge2};
  return *gauges[index];
}

PlotWindowModel& PlotByIndex(int index) {
  return index == 2 ? state->Form2 : state->Form3;
}

const Raster& PictureByIndex(int which) {
  switch (which) {
    case 0:
      return state->Form1.Image1;
    case 1:
      return state->Form1.Image2;
    default:
      return plot_pictures[which - 2].Of(PlotByIndex(which));
  }
}

}  // namespace

// The page's one simulator, for the benchmark's hooks.
SharedState& WebState() {
  return *state;
}

}  // namespace ostrel

using namespace ostrel;

extern "C" {

// The program's start: the windows' models and FormCreate, the seed from the clock.
EMSCRIPTEN_KEEPALIVE void ostrel_start() {
  state = std::make_unique<SharedState>();
  StartUp(*state);
}

// Timer1's event.
EMSCRIPTEN_KEEPALIVE void ostrel_tick() {
  Timer1Timer(*state);
}

// A click on a control (the spin button's halves are "SpinButton1Up" and "SpinButton1Down").
EMSCRIPTEN_KEEPALIVE void ostrel_click(const char* control) {
  for (const ostrel::Event& e : kEvents) {
    if (e.control == control)
      e.handler(*state);
  }
}

// A check box's state, which the rules read; Burnout's click comes after as ostrel_click.
EMSCRIPTEN_KEEPALIVE void ostrel_set_checked(const char* control, int checked) {
  MainWindowModel& m = state->Form1;
  if (std::string_view(control) == "Slowmo")
    m.Slowmo.Checked = checked != 0;
  if (std::string_view(control) == "Burnout")
    m.Burnout.Checked = checked != 0;
}

// What the user typed into the alarm box stands there until a rule writes it.
EMSCRIPTEN_KEEPALIVE void ostrel_set_memo(const char* text) {
  state->Form1.Memo1.Text = text;
}

// A plot window (2 or 3) closed by the user, or moved by its caption bar.
EMSCRIPTEN_KEEPALIVE void ostrel_plot_closed(int window) {
  PlotByIndex(window).Visible = false;
}
EMSCRIPTEN_KEEPALIVE void ostrel_plot_moved(int window, int left, int top) {
  PlotByIndex(window).Left = left;
  PlotByIndex(window).Top = top;
}

// The main window's design: every control in the order of creation, with its place and font.
EMSCRIPTEN_KEEPALIVE const char* ostrel_layout() {
  namespace l = layout;
  json.Clear();
  json.Open('{').Key("caption").String(l::kForm1Caption).Key("credit").String(l::kCreditLine);
  json.Key("form1").Open('[').Number(l::kForm1Left).Number(l::kForm1Top);
  json.Number(l::kForm1OuterWidth).Number(l::kForm1OuterHeight).Close(']');
  json.Key("controls").Open('[');
  const std::pair<const l::Control*, const char*> controls[] = {
      {&l::Gauge1, "gauge"},       {&l::Label1, "label"},       {&l::Label2, "label"},
      {&l::Label3, "label"},       {&l::Power, "gauge"},        {&l::Label4, "label"},
      {&l::Power1, "gauge"},       {&l::Label5, "label"},       {&l::Label6, "label"},
      {&l::Label7, "label"},       {&l::Label8, "label"},       {&l::Image1, "image"},
      {&l::Gauge2, "gauge"},       {&l::Label9, "label"},       {&l::Label10, "label"},
      {&l::Label11, "label"},      {&l::Label12, "label"},      {&l::Label13, "label"},
      {&l::Label14, "label"},      {&l::Label15, "label"},      {&l::CRPos, "label"},
      {&l::Image2, "image"},       {&l::Label16, "label"},      {&l::Button3, "button"},
      {&l::Button4, "button"},     {&l::Burnout, "check"},      {&l::Sin, "button"},
      {&l::Sout, "button"},        {&l::Scram, "button"},       {&l::SCR_UP, "button"},
      {&l::Slowmo, "check"},       {&l::SpinButton1, "spin"},   {&l::Language, "button"},
      {&l::Button1, "button"},     {&l::Button2, "button"},     {&l::Memo1, "memo"},
      {&l::Form2Label1, "legend"}, {&l::Form2Label2, "legend"},
  };
  int gauges = 0;
  for (const auto& [control, kind] : controls) {
    Control(json, *control, kind, gauges);
    gauges += std::string_view(kind) == "gauge";
  }
  json.Close(']').Close('}');
  return json.Text();
}

// What the controls show that changed since the page last asked: every model the first time.
EMSCRIPTEN_KEEPALIVE const char* ostrel_changes() {
  crossing.Begin();
  CrossModels(crossing);
  return crossing.End();
}

// The pictures' memory, R, G, B, 255 per pixel: 0 the frame view (Image1), 1 the legend
// (Image2), 2 and 3 the plot windows as shown.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* ostrel_picture(int which) {
  return PictureByIndex(which).Bits();
}
EMSCRIPTEN_KEEPALIVE int ostrel_picture_width(int which) {
  return PictureByIndex(which).Width();
}
EMSCRIPTEN_KEEPALIVE int ostrel_picture_height(int which) {
  return PictureByIndex(which).Height();
}

// A gauge (0 Gauge1, 1 Power, 2 Power1, 3 Gauge2) drawn by the gauge's rules at the given size;
// the page inverts the pixels under its percent text itself, having the font.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* ostrel_gauge(int which, int width, int height) {
  Raster& picture = gauge_pictures[which];
  if (picture.Width() != width || picture.Height() != height)
    picture = Raster(width, height);
  DrawVerticalGauge(GaugeByIndex(which), picture);
  return picture.Bits();
}

// The spin button's halves (0 the upper, 1 the lower) of a button of the given height, and each
// half's face, raised or sunken, drawn by the shared rule at the given size.
EMSCRIPTEN_KEEPALIVE int ostrel_spin_half_top(int half, int button_height) {
  return SpinHalfAreaOf(half == 0 ? SpinHalf::Up : SpinHalf::Down, button_height).top;
}
EMSCRIPTEN_KEEPALIVE int ostrel_spin_half_height(int half, int button_height) {
  return SpinHalfAreaOf(half == 0 ? SpinHalf::Up : SpinHalf::Down, button_height).height;
}
EMSCRIPTEN_KEEPALIVE const std::uint32_t* ostrel_spin_face(int half, int sunken, int width,
                                                           int height) {
  Raster& face = spin_faces[half != 0][sunken != 0];
  if (face.Width() != width || face.Height() != height)
    face = Raster(width, height);
  DrawSpinHalf(face, half == 0 ? SpinHalf::Up : SpinHalf::Down, sunken != 0);
  return face.Bits();
}

// Where a gauge's percent text stands (GaugeTextPlace), from what the page's font measures.
EMSCRIPTEN_KEEPALIVE int ostrel_gauge_text_left(int width, int height, int text_width,
                                                int line_height) {
  return GaugeTextPlace(width, height, text_width, line_height).left;
}
EMSCRIPTEN_KEEPALIVE int ostrel_gauge_text_top(int width, int height, int text_width,
                                               int line_height) {
  return GaugeTextPlace(width, height, text_width, line_height).top;
}

}  // extern "C"
