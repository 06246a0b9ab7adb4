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
#include "shell/pictures.h"
#include "shell/startup.h"
#include "shell/web/page_description.h"

namespace ostrel {
namespace {

std::unique_ptr<SharedState> state;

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

ModelCrossing crossing;
Json layout_json;

// Calls `use(row, window model)` for the control of that id; for none before the start.
template <class Use>
void WithControl(std::string_view id, Use use) {
  if (state == nullptr)
    return;
  ForEachControl(*state, [&](std::string_view window, const auto& row, auto& model) {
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

// The windows as designed (DescribeWindows).
EMSCRIPTEN_KEEPALIVE const char* ostrel_layout() {
  if (state == nullptr)
    return "";
  layout_json.Clear();
  DescribeWindows(layout_json, *state);
  return layout_json.Text();
}

// What the controls show that changed since the page last asked: every entry the first time.
EMSCRIPTEN_KEEPALIVE const char* ostrel_changes() {
  if (state == nullptr)
    return "";
  crossing.Begin();
  CrossModels(crossing, *state);
  return crossing.End();
}

// A picture control's memory by its id, R, G, B, 255 per pixel, of the size the layout gives.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* ostrel_picture(const char* id) {
  const Raster* picture = MemberOf<Raster>(IdOf(id));
  return picture != nullptr ? picture->Bits() : nullptr;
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

// A face of the spin button's halves (0 the upper, 1 the lower), raised or sunken, drawn by the
// shared rule at the given size.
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
