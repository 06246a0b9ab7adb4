// The browser's shell: the simulator compiled to WebAssembly, driven by the page (page/ostrel.js).
// Like the Qt windows it adds no rule: it hands the page the control table, forwards the page's
// events to the rows' handlers, runs the tick when the page's timer fires, and tells the page what
// the models show that changed, with the pictures' memory to show.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/control_table.h"
#include "shell/layout.h"
#include "shell/pictures.h"
#include "shell/startup.h"
#include "shell/web/json_writer.h"

namespace ostrel {
namespace {

std::unique_ptr<SharedState> state;

// The page's id of a control: its name on the main window, the window's name and its own on a
// plot window, so that no two elements share one.
std::string ControlId(std::string_view window, std::string_view name) {
  return window == "Form1" ? std::string(name) : std::string(window) + std::string(name);
}

// Calls `visit(window name, its rows, its model)` for the three windows, in the layout's order:
// the page numbers them so, 0 Form1, 1 Form2, 2 Form3.
template <class Visit>
void ForEachWindow(Visit visit) {
  visit("Form1", controls::kForm1, state->Form1);
  visit("Form2", controls::kForm2, state->Form2);
  visit("Form3", controls::kForm3, state->Form3);
}

// Calls `visit(window name, row, window model)` for every control, in the table's order.
template <class Visit>
void ForEachControl(Visit visit) {
  ForEachWindow([&](std::string_view window, auto rows, auto& model) {
    for (const auto& row : rows)
      visit(window, row, model);
  });
}

// A plot window by the page's number of it (1 Form2, 2 Form3); null for any other number.
PlotWindowModel* PlotWindowAt(int window) {
  if (state == nullptr || (window != 1 && window != 2))
    return nullptr;
  return window == 1 ? &state->Form2 : &state->Form3;
}

// An id the page passes, empty where it passed none.
std::string_view IdOf(const char* id) {
  return id == nullptr ? std::string_view() : std::string_view(id);
}

// The largest picture the page may ask the module to draw, on a side and in all: more than a
// gauge of a projector at any pixel ratio, within the module's memory, which never grows.
constexpr int kMostPictureSide = 4096;
constexpr long kMostPicturePixels = 1L << 22;
bool DrawableSize(int width, int height) {
  return width > 0 && height > 0 && width <= kMostPictureSide && height <= kMostPictureSide &&
         static_cast<long>(width) * height <= kMostPicturePixels;
}
// A text's width or height as the page's font measures it, at most a picture's side.
bool TextMeasure(int pixels) {
  return pixels >= 0 && pixels <= kMostPictureSide;
}

template <class Window>
void DescribeControl(Json& j, std::string_view window, const controls::Row<Window>& row) {
  j.Open('{').Key("id").String(ControlId(window, row.name)).Key("name").String(row.name);
  j.Key("kind").String(controls::kKindNames[static_cast<int>(row.kind())]);
  j.Key("left").Number(row.box.left).Key("top").Number(row.box.top);
  j.Key("width").Number(row.box.width).Key("height").Number(row.box.height);
  j.Key("pixels").Number(row.font.pixels).Key("tab").Number(row.tab);
  j.Key("wraps").Bool(row.wraps).Key("transparent").Bool(row.transparent);
  j.Key("autoSize").Bool(row.auto_size);
  j.Key("role").String(controls::kRoleNames[static_cast<int>(row.role)]);
  j.Key("labels").String(row.labels == nullptr ? "" : ControlId(window, row.labels));
  j.Close('}');
}

// What a control shows, by its kind, as the fields of its entry.
void Fields(Json& j, const LabelModel& m) {
  j.Key("caption").String(m.Caption).Key("color").Number(m.FontColor);
}
void Fields(Json& j, const ButtonModel& m) {
  j.Key("caption").String(m.Caption).Key("visible").Bool(m.Visible);
  j.Key("color").Number(m.FontColor).Key("hiddenAndShown").Number(m.HiddenAndShown);
}
void Fields(Json& j, const CheckBoxModel& m) {
  j.Key("caption").String(m.Caption).Key("checked").Bool(m.Checked);
  j.Key("visible").Bool(m.Visible).Key("enabled").Bool(m.Enabled);
}
// Its colours are in the picture that the module draws (ostrel_gauge).
void Fields(Json& j, const Gauge& g) {
  j.Key("percent").Number(g.Percent()).Key("showText").Bool(g.ShowText());
  j.Key("visible").Bool(g.Visible()).Key("repaints").Number(static_cast<double>(g.Repaints()));
}
void Fields(Json&, const Raster&) {}
void Fields(Json& j, const SpinButtonModel& m) {
  j.Key("position").Number(m.Position);
}
void Fields(Json& j, const MemoModel& m) {
  j.Key("text").String(m.Text).Key("color").Number(m.Color);
}
void Fields(Json& j, const TimerModel& m) {
  j.Key("enabled").Bool(m.Enabled).Key("interval").Number(m.Interval);
}

template <class Window>
void ControlEntry(Json& j, const controls::Row<Window>& row, const Window& model) {
  j.Open('{');
  std::visit([&](auto member) { Fields(j, model.*member); }, row.shows);
  if (row.changes != nullptr)
    j.Key("changes").Number(static_cast<double>(model.*(row.changes)));
  if (row.spoken_name != nullptr)
    j.Key("spokenName").String(row.spoken_name(model));
  if (row.spoken_description != nullptr)
    j.Key("spokenDescription").String(row.spoken_description(model));
  j.Close('}');
}

void PlotWindowEntry(Json& j, const PlotWindowModel& w) {
  j.Open('{').Key("caption").String(w.Caption).Key("visible").Bool(w.Visible);
  j.Key("left").Number(w.Left).Key("top").Number(w.Top);
  j.Key("width").Number(w.Width).Key("height").Number(w.Height);
  j.Key("focusRequests").Number(w.FocusRequests);
  j.Key("surfaceChanges").Number(static_cast<double>(w.SurfaceChanges));
  j.Key("thermalPeakAt").Number(w.ThermalPeakAt).Key("fastPeakAt").Number(w.FastPeakAt);
  j.Key("words").String(w.CurvesInWords).Close('}');
}

// What crosses to the page: the entries of one JSON object, only those whose text differs from
// what the page last got (every one the first time). A tick changes a few (the gauges, the
// fission count), so the page parses and touches only those. The texts keep their memory from
// call to call.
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
Json layout_json;

// Every control's entry by its id, then each plot window's and the count of live neutrons.
void CrossModels(ModelCrossing& c) {
  ForEachControl([&](std::string_view window, const auto& row, const auto& model) {
    c.Add(ControlId(window, row.name), [&](Json& j) { ControlEntry(j, row, model); });
  });
  c.Add("Form2", [&](Json& j) { PlotWindowEntry(j, state->Form2); });
  c.Add("Form3", [&](Json& j) { PlotWindowEntry(j, state->Form3); });
  c.Add("neutrons", [&](Json& j) { j.Number(state->NextFree - 1); });
  // What the page itself says, in the current language.
  c.Add("page", [&](Json& j) {
    const AccessibleTexts& a = state->Form1.Accessible;
    j.Open('{').Key("language").String(a.LanguageTag).Key("close").String(a.Close);
    j.Key("fullScreen").String(a.FullScreen).Close('}');
  });
}

// Calls `use(row, window model)` for the control of that id; for none before the start.
template <class Use>
void WithControl(std::string_view id, Use use) {
  if (state == nullptr)
    return;
  ForEachControl([&](std::string_view window, const auto& row, auto& model) {
    if (ControlId(window, row.name) == id)
      use(row, model);
  });
}

// The model member of the control of that id, where it is of type T; null elsewhere.
template <class T>
T* MemberOf(std::string_view id) {
  T* found = nullptr;
  WithControl(id, [&](const auto& row, auto& model) {
    using Window = std::remove_reference_t<decltype(model)>;
    if (auto* member = std::get_if<T Window::*>(&row.shows))
      found = &(model.**member);
  });
  return found;
}

PlotPicture plot_pictures[2];  // Form2 and Form3 as shown
Raster gauge_picture;          // the last gauge drawn for the page, at its size
Raster gauge_shown;            // the same at the size the page shows it
// The percent text's glyphs, as the page's font drew them at the size shown.
std::vector<std::uint8_t> gauge_coverage;
Raster spin_faces[2][2];  // [lower half][sunken], as last drawn for the page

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

// The timers' event.
EMSCRIPTEN_KEEPALIVE void ostrel_tick() {
  if (state == nullptr)
    return;
  for (const auto& row : controls::kForm1) {
    if (row.kind() == controls::Kind::Timer)
      row.on_click(*state);
  }
}

// A click on a control by its id; on the spin button's lower half when `lower_half` is set.
EMSCRIPTEN_KEEPALIVE void ostrel_click(const char* id, int lower_half) {
  WithControl(IdOf(id), [&](const auto& row, auto&) {
    const controls::Handler handler = lower_half != 0 ? row.on_down_click : row.on_click;
    if (handler != nullptr)
      handler(*state);
  });
}

// A check box's state, which the rules read; its click comes after as ostrel_click.
EMSCRIPTEN_KEEPALIVE void ostrel_set_checked(const char* id, int checked) {
  if (CheckBoxModel* box = MemberOf<CheckBoxModel>(IdOf(id)))
    box->Checked = checked != 0;
}

// What the user typed into a memo stands there until a rule writes it.
EMSCRIPTEN_KEEPALIVE void ostrel_set_memo(const char* id, const char* text) {
  if (MemoModel* memo = MemberOf<MemoModel>(IdOf(id)))
    memo->Text = IdOf(text);
}

// A plot window (1 Form2, 2 Form3, as in the layout) closed by the user, or moved by its caption.
EMSCRIPTEN_KEEPALIVE void ostrel_plot_closed(int window) {
  if (PlotWindowModel* w = PlotWindowAt(window))
    w->Visible = false;
}
EMSCRIPTEN_KEEPALIVE void ostrel_plot_moved(int window, int left, int top) {
  if (PlotWindowModel* w = PlotWindowAt(window)) {
    w->Left = left;
    w->Top = top;
  }
}

// The windows as designed: the main window's place and caption, then each window's controls in
// the order of creation, as the control table describes them.
EMSCRIPTEN_KEEPALIVE const char* ostrel_layout() {
  if (state == nullptr)
    return "";
  namespace l = layout;
  Json& j = layout_json;
  j.Clear();
  j.Open('{').Key("caption").String(l::kForm1Caption);
  j.Key("form1").Open('[').Number(l::kForm1Left).Number(l::kForm1Top);
  j.Number(l::kForm1OuterWidth).Number(l::kForm1OuterHeight).Close(']');
  j.Key("spinRepeat").Open('[').Number(kSpinFirstRepeatMs).Number(kSpinRepeatMs).Close(']');
  j.Key("windows").Open('[');
  ForEachWindow([&](std::string_view window, auto rows, const auto&) {
    const auto* first = controls::FirstInTabOrder(rows);
    j.Open('{').Key("name").String(window);
    j.Key("firstFocus").String(first == nullptr ? "" : ControlId(window, first->name));
    j.Key("controls").Open('[');
    for (const auto& row : rows)
      DescribeControl(j, window, row);
    j.Close(']').Close('}');
  });
  j.Close(']').Close('}');
  return j.Text();
}

// What the controls show that changed since the page last asked: every entry the first time.
EMSCRIPTEN_KEEPALIVE const char* ostrel_changes() {
  if (state == nullptr)
    return "";
  crossing.Begin();
  CrossModels(crossing);
  return crossing.End();
}

// A picture control's memory by its id, R, G, B, 255 per pixel, and its size.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* ostrel_picture(const char* id) {
  const Raster* picture = MemberOf<Raster>(IdOf(id));
  return picture != nullptr ? picture->Bits() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int ostrel_picture_width(const char* id) {
  const Raster* picture = MemberOf<Raster>(IdOf(id));
  return picture != nullptr ? picture->Width() : 0;
}
EMSCRIPTEN_KEEPALIVE int ostrel_picture_height(const char* id) {
  const Raster* picture = MemberOf<Raster>(IdOf(id));
  return picture != nullptr ? picture->Height() : 0;
}

// A plot window's picture as shown (1 Form2, 2 Form3): its surface with the frame under the
// curves, of the window's size.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* ostrel_plot_picture(int window) {
  PlotWindowModel* w = PlotWindowAt(window);
  return w != nullptr ? plot_pictures[window - 1].Of(*w).Bits() : nullptr;
}

// The percent text's coverage for the next gauge drawn with its text: a byte a pixel of the
// gauge as shown, which the page fills from its font (InvertUnderGlyphs).
EMSCRIPTEN_KEEPALIVE std::uint8_t* ostrel_gauge_coverage(int shown_width, int shown_height) {
  if (!DrawableSize(shown_width, shown_height))
    return nullptr;
  gauge_coverage.assign(static_cast<std::size_t>(shown_width) * shown_height, 0);
  return gauge_coverage.data();
}

// A gauge by its id, drawn by the gauge's rules at its size, shown at `shown_width` x
// `shown_height` pixels (more on a screen of a higher density, each pixel of the bar taken from the
// nearest), and with its percent text where `with_text` is set, from the coverage the page last
// filled at that size.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* ostrel_gauge(const char* id, int width, int height,
                                                       int shown_width, int shown_height,
                                                       int with_text) {
  if (!DrawableSize(width, height) || !DrawableSize(shown_width, shown_height))
    return nullptr;
  const Gauge* gauge = MemberOf<Gauge>(IdOf(id));
  if (gauge_picture.Width() != width || gauge_picture.Height() != height)
    gauge_picture = Raster(width, height);
  if (gauge != nullptr)
    DrawVerticalGauge(*gauge, gauge_picture);
  if (gauge_shown.Width() != shown_width || gauge_shown.Height() != shown_height)
    gauge_shown = Raster(shown_width, shown_height);
  ScaleNearest(gauge_picture, gauge_shown);
  if (with_text != 0 &&
      gauge_coverage.size() == static_cast<std::size_t>(shown_width) * shown_height)
    InvertUnderGlyphs(gauge_shown, gauge_coverage.data());
  return gauge_shown.Bits();
}

// The spin button's halves (0 the upper, 1 the lower) of a button of the given height, and each
// half's face, raised or sunken, drawn by the shared rule at the given size.
EMSCRIPTEN_KEEPALIVE int ostrel_spin_half_top(int half, int button_height) {
  if (!DrawableSize(1, button_height))
    return 0;
  return SpinHalfAreaOf(half == 0 ? SpinHalf::Up : SpinHalf::Down, button_height).top;
}
EMSCRIPTEN_KEEPALIVE int ostrel_spin_half_height(int half, int button_height) {
  if (!DrawableSize(1, button_height))
    return 0;
  return SpinHalfAreaOf(half == 0 ? SpinHalf::Up : SpinHalf::Down, button_height).height;
}
EMSCRIPTEN_KEEPALIVE const std::uint32_t* ostrel_spin_face(int half, int sunken, int width,
                                                           int height) {
  if (!DrawableSize(width, height))
    return nullptr;
  Raster& face = spin_faces[half != 0][sunken != 0];
  if (face.Width() != width || face.Height() != height)
    face = Raster(width, height);
  DrawSpinHalf(face, half == 0 ? SpinHalf::Up : SpinHalf::Down, sunken != 0);
  return face.Bits();
}

// Where a gauge's percent text stands (GaugeTextPlace), from what the page's font measures; the
// top left corner for sizes that no gauge or text has.
EMSCRIPTEN_KEEPALIVE int ostrel_gauge_text_left(int width, int height, int text_width,
                                                int line_height) {
  if (!DrawableSize(width, height) || !TextMeasure(text_width) || !TextMeasure(line_height))
    return 0;
  return GaugeTextPlace(width, height, text_width, line_height).left;
}
EMSCRIPTEN_KEEPALIVE int ostrel_gauge_text_top(int width, int height, int text_width,
                                               int line_height) {
  if (!DrawableSize(width, height) || !TextMeasure(text_width) || !TextMeasure(line_height))
    return 0;
  return GaugeTextPlace(width, height, text_width, line_height).top;
}

}  // extern "C"
