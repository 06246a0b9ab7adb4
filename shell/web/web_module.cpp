// The browser's shell: the simulator compiled to WebAssembly, driven by the page (page/ostrel.js).
// Like the Qt windows it adds no rule: it hands the page the control table, forwards the page's
// events to the rows' handlers, runs the tick when the page's timer fires, and tells the page what
// the models show that changed, with the pictures' memory to show.

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/operating_log.h"
#include "shell/approach_picture.h"
#include "shell/commands.h"
#include "shell/control_table.h"
#include "shell/pictures.h"
#include "shell/startup.h"
#include "shell/tick_driver.h"
#include "shell/trend_picture.h"
#include "shell/web/module_boundary.h"
#include "shell/web/page_description.h"

namespace ostrel {
namespace {

using boundary::Flag;
using boundary::String;
using boundary::Whole;

std::unique_ptr<SharedState> state;
std::unique_ptr<TickDriver> driver;  // runs the timer's ticks, paused and stepped

// The largest picture the page may ask the module to draw, on a side and in all: more than a
// gauge of a projector at any pixel ratio; and the most pixels the pictures drawn for the page
// keep together, well within the module's memory, which never grows.
constexpr int kMostPictureSide = 4096;
constexpr long kMostPicturePixels = 1L << 22;
constexpr long kMostKeptPixels = 1L << 22;
// A plot window's place in the layout's coordinates: beyond any screen at the least scale the
// page shows the windows at.
constexpr int kMostPlace = 1 << 15;
constexpr auto Side(std::string_view name) {
  return Whole(name, 1, kMostPictureSide);
}
// A text's width or height as the page's font measures it, at most a picture's side.
constexpr auto Measure(std::string_view name) {
  return Whole(name, 0, kMostPictureSide);
}
constexpr auto PlotWindowNumber() {
  return Whole("window", 1, 2);
}

// A plot window by the page's number of it (1 Form2, 2 Form3), accepted as such.
PlotWindowModel& PlotWindowAt(int window) {
  return window == 1 ? state->Form2 : state->Form3;
}

ModelCrossing crossing;
LessonCrossing lesson_crossing;
PageAssistive tellings;  // what the page tells assistive tools, and when
Json layout_json;
// The trend window, the page's own: whether it is shown, and its picture as last drawn.
bool trend_shown = false;
Raster trend_picture(kTrendWidth, kTrendHeight);
Raster approach_picture(kApproachWidth, kApproachHeight);

// Whether the call may go on: the module started, the arguments as its row says.
template <class... Given>
bool Started(const boundary::Export& row, Given... given) {
  if (!row.Accepts(given...))
    return false;
  return state != nullptr || row.Refuse("the module has not started");
}

// Calls `use(row, window model, the window's rows)` for the control of that id; refuses an id of
// no control.
template <class Use>
bool WithControl(const boundary::Export& call, const char* id, Use use) {
  const std::string_view wanted = boundary::TextIn(id);
  bool found = false;
  ForEachWindow(*state, [&](std::string_view window, auto rows, auto& model) {
    for (const auto& row : rows) {
      if (!found && ControlId(window, row.name) == wanted) {
        found = true;
        use(row, model, rows);
      }
    }
  });
  return found || call.Refuse("no control has the id \"" + std::string(wanted) + "\"");
}

// The model member of the control of that id, where it is of type T (`kind` names it); null
// and refused elsewhere.
template <class T>
T* MemberOf(const boundary::Export& call, const char* id, const char* kind) {
  T* found = nullptr;
  const bool known = WithControl(call, id, [&](const auto& row, auto& model, auto) {
    using Window = std::remove_reference_t<decltype(model)>;
    if (auto* member = std::get_if<T Window::*>(&row.shows))
      found = &(model.**member);
  });
  if (known && found == nullptr)
    call.Refuse("\"" + std::string(boundary::TextIn(id)) + "\" is no " + kind);
  return found;
}

PlotPicture plot_pictures[2];  // Form2 and Form3 as shown
Raster gauge_picture;          // the last gauge drawn for the page, at its size
Raster gauge_shown;            // the same at the size the page shows it
// The percent text's glyphs, as the page's font drew them at the size shown.
std::vector<std::uint8_t> gauge_coverage;
Raster spin_faces[2][2];  // [lower half][sunken], as last drawn for the page

long PixelsOf(const Raster& r) {
  return static_cast<long>(r.Width()) * r.Height();
}
// The pixels the pictures drawn for the page keep (a coverage byte counting as a quarter).
long KeptPixels() {
  long kept = PixelsOf(gauge_picture) + PixelsOf(gauge_shown) +
              static_cast<long>(gauge_coverage.size()) / 4;
  for (auto& half : spin_faces)
    kept += PixelsOf(half[0]) + PixelsOf(half[1]);
  return kept;
}
// Whether a picture of `width` x `height` (of `bytes` a pixel) may be drawn where `replaced` kept
// its pixels before; refuses one larger than any, or one that would keep more than the module
// keeps in all.
bool Keepable(const boundary::Export& call, int width, int height, long replaced, int bytes = 4) {
  const long pixels = static_cast<long>(width) * height;
  if (pixels > kMostPicturePixels)
    return call.Refuse(std::to_string(width) + " x " + std::to_string(height) +
                       " is more than a picture's " + std::to_string(kMostPicturePixels) +
                       " pixels");
  if (KeptPixels() - replaced + pixels * bytes / 4 > kMostKeptPixels)
    return call.Refuse("the pictures kept would be more than " + std::to_string(kMostKeptPixels) +
                       " pixels");
  return true;
}
// A raster of that size, made anew only where its size changes.
void Resize(Raster& r, int width, int height) {
  if (r.Width() != width || r.Height() != height)
    r = Raster(width, height);
}

// The first `most` characters of a UTF-8 text, counted as UTF-16 code units as the page's and the
// desktop's text boxes count them, cut at a character's boundary.
std::string_view FirstCharacters(std::string_view text, int most) {
  int units = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    units += length == 4 ? 2 : 1;
    if (units > most || at + length > text.size())
      break;
    at += length;
  }
  return text.substr(0, at);
}

}  // namespace

// The page's one simulator, for the benchmark's hooks.
SharedState& WebState() {
  return *state;
}

}  // namespace ostrel

using namespace ostrel;

extern "C" {

// What every export takes (boundary::ExportsAsJson), the slots its texts are written into, and
// why the last call was refused.
EMSCRIPTEN_KEEPALIVE const char* ostrel_exports() {
  return boundary::ExportsAsJson();
}
EMSCRIPTEN_KEEPALIVE char* ostrel_text_slot(int slot) {
  return boundary::TextSlot(slot);
}
EMSCRIPTEN_KEEPALIVE int ostrel_text_slot_capacity() {
  return static_cast<int>(boundary::TextSlotCapacity());
}
EMSCRIPTEN_KEEPALIVE const char* ostrel_refusal() {
  return boundary::Refusal();
}

// The program's start: the windows' models and FormCreate, the seed from the clock.
const boundary::Export kStartTakes{"ostrel_start", {}};
EMSCRIPTEN_KEEPALIVE void ostrel_start() {
  if (!kStartTakes.Accepts())
    return;
  state = std::make_unique<SharedState>();
  StartUp(*state);
  driver = std::make_unique<TickDriver>(*state);
}

// The timer's event: a tick through the driver, none while paused.
const boundary::Export kTickTakes{"ostrel_tick", {}};
EMSCRIPTEN_KEEPALIVE void ostrel_tick() {
  if (Started(kTickTakes))
    driver->TimerEvent();
}

// A command of the table of commands by its place there (a key's, a button's): 1 where it
// changed the time (a pause, a resume, a step), which the module tells as it tells a click's
// telling (CommandTelling), else 0. The trend window's shows or hides it; the keyboard's help the
// page shows itself.
const boundary::Export kCommandTakes{
    "ostrel_command", {Whole("index", 0, static_cast<int>(std::size(kCommands)) - 1)}};
EMSCRIPTEN_KEEPALIVE int ostrel_command(int index) {
  if (!Started(kCommandTakes, index))
    return 0;
  const Command command = kCommands[index].command;
  if (command == Command::TrendWindow)
    trend_shown = !trend_shown;
  const bool ran = RunCommand(command, *state, *driver);
  std::string told = CommandTelling(command, *state, *driver);
  if (told.empty())
    return 0;
  tellings.Tell(std::move(told), emscripten_get_now());
  return ran ? 1 : 0;
}

// The trend window closed by the user.
const boundary::Export kTrendClosedTakes{"ostrel_trend_closed", {}};
EMSCRIPTEN_KEEPALIVE void ostrel_trend_closed() {
  if (Started(kTrendClosedTakes))
    trend_shown = false;
}

// The trend window's picture (DrawTrend, LabelTrend), drawn anew from the lesson's observer.
const boundary::Export kTrendPictureTakes{"ostrel_trend_picture", {}};
EMSCRIPTEN_KEEPALIVE const std::uint32_t* ostrel_trend_picture() {
  if (!Started(kTrendPictureTakes))
    return nullptr;
  DrawTrend(trend_picture, driver->Observer());
  LabelTrend(trend_picture, *state);
  return trend_picture.Bits();
}

// The trend window's picture of the approach to criticality (DrawApproach), from the noted
// readings of the operating log.
const boundary::Export kApproachPictureTakes{"ostrel_approach_picture", {}};
EMSCRIPTEN_KEEPALIVE const std::uint32_t* ostrel_approach_picture() {
  if (!Started(kApproachPictureTakes))
    return nullptr;
  DrawApproach(approach_picture, lesson::ApproachOf(driver->Log()));
  return approach_picture.Bits();
}

// A click on a control by its id; on the spin button's lower half when `lower_half` is set.
const boundary::Export kClickTakes{"ostrel_click", {String("id"), Flag("lower_half")}};
EMSCRIPTEN_KEEPALIVE void ostrel_click(const char* id, int lower_half) {
  if (!Started(kClickTakes, id, lower_half))
    return;
  WithControl(kClickTakes, id, [&](const auto& row, auto& model, auto rows) {
    const controls::Handler handler = lower_half != 0 ? row.on_down_click : row.on_click;
    if (handler == nullptr)
      return;
    const assistive::ClickTelling telling(model, row, rows);
    handler(*state);
    driver->AfterHandler();
    if (std::string told = telling.After(model); !told.empty())
      tellings.Tell(std::move(told), emscripten_get_now());
  });
}

// The control of that id has taken the page's focus (`focused` set) or lost it: a button that a
// rule hides and shows again gives the focus back to where it was (the answer's entry `focus`).
const boundary::Export kFocusTakes{"ostrel_focus", {String("id"), Flag("focused")}};
EMSCRIPTEN_KEEPALIVE void ostrel_focus(const char* id, int focused) {
  if (!Started(kFocusTakes, id, focused))
    return;
  if (WithControl(kFocusTakes, id, [](const auto&, auto&, auto) {}))
    tellings.Focused(boundary::TextIn(id), focused != 0);
}

// A check box's state, which the rules read; its click comes after as ostrel_click.
const boundary::Export kSetCheckedTakes{"ostrel_set_checked", {String("id"), Flag("checked")}};
EMSCRIPTEN_KEEPALIVE void ostrel_set_checked(const char* id, int checked) {
  if (!Started(kSetCheckedTakes, id, checked))
    return;
  if (CheckBoxModel* box = MemberOf<CheckBoxModel>(kSetCheckedTakes, id, "check box"))
    box->Checked = checked != 0;
}

// What the user typed into a memo stands there until a rule writes it; a longer text than the
// box takes is cut to it.
const boundary::Export kSetMemoTakes{"ostrel_set_memo", {String("id"), String("text")}};
EMSCRIPTEN_KEEPALIVE void ostrel_set_memo(const char* id, const char* text) {
  if (!Started(kSetMemoTakes, id, text))
    return;
  if (MemoModel* memo = MemberOf<MemoModel>(kSetMemoTakes, id, "memo"))
    memo->Text = FirstCharacters(boundary::TextIn(text), MemoModel::kMostCharacters);
}

// A plot window (1 Form2, 2 Form3, as in the layout) closed by the user, or moved by its caption.
const boundary::Export kPlotClosedTakes{"ostrel_plot_closed", {PlotWindowNumber()}};
EMSCRIPTEN_KEEPALIVE void ostrel_plot_closed(int window) {
  if (Started(kPlotClosedTakes, window))
    PlotWindowAt(window).Visible = false;
}
const boundary::Export kPlotMovedTakes{"ostrel_plot_moved",
                                       {PlotWindowNumber(), Whole("left", -kMostPlace, kMostPlace),
                                        Whole("top", -kMostPlace, kMostPlace)}};
EMSCRIPTEN_KEEPALIVE void ostrel_plot_moved(int window, int left, int top) {
  if (!Started(kPlotMovedTakes, window, left, top))
    return;
  PlotWindowAt(window).Left = left;
  PlotWindowAt(window).Top = top;
}

// The windows as designed (DescribeWindows).
const boundary::Export kLayoutTakes{"ostrel_layout", {}};
EMSCRIPTEN_KEEPALIVE const char* ostrel_layout() {
  if (!Started(kLayoutTakes))
    return nullptr;
  layout_json.Clear();
  DescribeWindows(layout_json, *state);
  return layout_json.Text();
}

// What the controls show that changed since the page last asked: every entry the first time.
const boundary::Export kChangesTakes{"ostrel_changes", {}};
EMSCRIPTEN_KEEPALIVE const char* ostrel_changes() {
  if (!Started(kChangesTakes))
    return nullptr;
  crossing.Begin();
  tellings.Update(*state, emscripten_get_now());
  CrossModels(crossing, *state, tellings);
  lesson_crossing.Cross(crossing, *state, *driver, trend_shown);
  return crossing.End();
}

// The whole milliseconds until a telling to assistive tools that waits is due, when the page is to
// ask for the changes again; -1 where none waits.
const boundary::Export kTellingDueTakes{"ostrel_telling_due", {}};
EMSCRIPTEN_KEEPALIVE int ostrel_telling_due() {
  if (!Started(kTellingDueTakes))
    return -1;
  const std::optional<double> wait = tellings.Wait(emscripten_get_now());
  return wait ? static_cast<int>(std::ceil(*wait)) : -1;
}

// A picture control's memory by its id, R, G, B, 255 per pixel, of the size the layout gives.
const boundary::Export kPictureTakes{"ostrel_picture", {String("id")}};
EMSCRIPTEN_KEEPALIVE const std::uint32_t* ostrel_picture(const char* id) {
  if (!Started(kPictureTakes, id))
    return nullptr;
  const Raster* picture = MemberOf<Raster>(kPictureTakes, id, "picture");
  return picture != nullptr ? picture->Bits() : nullptr;
}

// A plot window's picture as shown (1 Form2, 2 Form3): its surface with the frame under the
// curves, of the window's size.
const boundary::Export kPlotPictureTakes{"ostrel_plot_picture", {PlotWindowNumber()}};
EMSCRIPTEN_KEEPALIVE const std::uint32_t* ostrel_plot_picture(int window) {
  if (!Started(kPlotPictureTakes, window))
    return nullptr;
  return plot_pictures[window - 1].Of(PlotWindowAt(window)).Bits();
}

// The percent text's coverage for the next gauge drawn with its text: a byte a pixel of the
// gauge as shown, which the page fills from its font (InvertUnderGlyphs).
const boundary::Export kGaugeCoverageTakes{"ostrel_gauge_coverage",
                                           {Side("shown_width"), Side("shown_height")}};
EMSCRIPTEN_KEEPALIVE std::uint8_t* ostrel_gauge_coverage(int shown_width, int shown_height) {
  if (!kGaugeCoverageTakes.Accepts(shown_width, shown_height) ||
      !Keepable(kGaugeCoverageTakes, shown_width, shown_height,
                static_cast<long>(gauge_coverage.size()) / 4, 1))
    return nullptr;
  gauge_coverage.assign(static_cast<std::size_t>(shown_width) * shown_height, 0);
  return gauge_coverage.data();
}

// A gauge by its id, drawn by the gauge's rules at its size, shown at `shown_width` x
// `shown_height` pixels (more on a screen of a higher density, each pixel of the bar taken from the
// nearest), and with its percent text where `with_text` is set, from the coverage the page last
// filled at that size.
const boundary::Export kGaugeTakes{"ostrel_gauge",
                                   {String("id"), Side("width"), Side("height"),
                                    Side("shown_width"), Side("shown_height"), Flag("with_text")}};
EMSCRIPTEN_KEEPALIVE const std::uint32_t* ostrel_gauge(const char* id, int width, int height,
                                                       int shown_width, int shown_height,
                                                       int with_text) {
  if (!Started(kGaugeTakes, id, width, height, shown_width, shown_height, with_text))
    return nullptr;
  const Gauge* gauge = MemberOf<Gauge>(kGaugeTakes, id, "gauge");
  if (gauge == nullptr || !Keepable(kGaugeTakes, width, height, PixelsOf(gauge_picture)))
    return nullptr;
  Resize(gauge_picture, width, height);
  if (!Keepable(kGaugeTakes, shown_width, shown_height, PixelsOf(gauge_shown)))
    return nullptr;
  Resize(gauge_shown, shown_width, shown_height);
  DrawVerticalGauge(*gauge, gauge_picture);
  ScaleNearest(gauge_picture, gauge_shown);
  if (with_text != 0 &&
      gauge_coverage.size() == static_cast<std::size_t>(shown_width) * shown_height)
    InvertUnderGlyphs(gauge_shown, gauge_coverage.data());
  return gauge_shown.Bits();
}

// A face of the spin button's halves (0 the upper, 1 the lower), raised or sunken, drawn by the
// shared rule at the given size.
const boundary::Export kSpinFaceTakes{
    "ostrel_spin_face", {Flag("half"), Flag("sunken"), Side("width"), Side("height")}};
EMSCRIPTEN_KEEPALIVE const std::uint32_t* ostrel_spin_face(int half, int sunken, int width,
                                                           int height) {
  if (!kSpinFaceTakes.Accepts(half, sunken, width, height))
    return nullptr;
  Raster& face = spin_faces[half][sunken];
  if (!Keepable(kSpinFaceTakes, width, height, PixelsOf(face)))
    return nullptr;
  Resize(face, width, height);
  DrawSpinHalf(face, half == 0 ? SpinHalf::Up : SpinHalf::Down, sunken != 0);
  return face.Bits();
}

// Where a gauge's percent text stands (GaugeTextPlace), from what the page's font measures.
const boundary::Export kGaugeTextLeftTakes{
    "ostrel_gauge_text_left",
    {Side("width"), Side("height"), Measure("text_width"), Measure("line_height")}};
EMSCRIPTEN_KEEPALIVE int ostrel_gauge_text_left(int width, int height, int text_width,
                                                int line_height) {
  if (!kGaugeTextLeftTakes.Accepts(width, height, text_width, line_height))
    return 0;
  return GaugeTextPlace(width, height, text_width, line_height).left;
}
const boundary::Export kGaugeTextTopTakes{
    "ostrel_gauge_text_top",
    {Side("width"), Side("height"), Measure("text_width"), Measure("line_height")}};
EMSCRIPTEN_KEEPALIVE int ostrel_gauge_text_top(int width, int height, int text_width,
                                               int line_height) {
  if (!kGaugeTextTopTakes.Accepts(width, height, text_width, line_height))
    return 0;
  return GaugeTextPlace(width, height, text_width, line_height).top;
}

}  // extern "C"
