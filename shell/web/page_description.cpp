/*
 * Writes the JSON that describes the windows to the web page and then carries their current
 * contents. DescribeWindows gives layout, keys and intervals; CrossModels and
 * LessonCrossing::Cross add the contents as named entries, between ModelCrossing's Begin and End.
 * The same ControlId names a control in the description, in its entry and in PageAssistive.
 * PageAssistive::Update has to run before CrossModels for the entries to carry fresh told texts,
 * and LessonCrossing keeps finished texts between calls, rebuilding each only when its key
 * changes.
 */
#include "shell/web/page_description.h"

#include <algorithm>

#include "lesson/operating_log.h"
#include "lesson/period.h"
#include "lesson/state_line.h"
#include "shell/approach_picture.h"
#include "shell/commands.h"
#include "shell/layout.h"
#include "shell/pictures.h"
#include "shell/trend_picture.h"

namespace ostrel {

// Form1's controls keep their plain names and every other window's name goes in front, so Button1
// in Form2 becomes Form2Button1 and equal names in two windows stay apart.
std::string ControlId(std::string_view window, std::string_view name) {
  return window == "Form1" ? std::string(name) : std::string(window) + std::string(name);
}

namespace {

// What the page needs beyond the row to lay a control out: a picture's size, the spin button's
// halves, the most characters a memo takes.
void Extent(Json& j, const Raster& picture) {
  j.Key("picture").Open('{').Key("width").Number(picture.Width());
  j.Key("height").Number(picture.Height()).Close('}');
}
void Extent(Json& j, const SpinButtonModel&, int button_height) {
  j.Key("halves").Open('[');
  for (SpinHalf half : {SpinHalf::Up, SpinHalf::Down}) {
    const SpinHalfArea area = SpinHalfAreaOf(half, button_height);
    j.Open('{').Key("top").Number(area.top).Key("height").Number(area.height).Close('}');
  }
  j.Close(']');
}
void Extent(Json& j, const MemoModel&) {
  j.Key("maxLength").Number(MemoModel::kMostCharacters);
}

template <class Window>
void DescribeControl(Json& j, std::string_view window, const controls::Row<Window>& row,
                     const Window& model) {
  j.Open('{').Key("id").String(ControlId(window, row.name)).Key("name").String(row.name);
  // The enum values serve as indexes here and for role and group below, so the name tables must
  // keep the enums' order.
  j.Key("kind").String(controls::kKindNames[static_cast<int>(row.kind())]);
  j.Key("left").Number(row.box.left).Key("top").Number(row.box.top);
  j.Key("width").Number(row.box.width).Key("height").Number(row.box.height);
  j.Key("pixels").Number(row.font.pixels).Key("tab").Number(row.tab);
  j.Key("wraps").Bool(row.wraps).Key("transparent").Bool(row.transparent);
  j.Key("autoSize").Bool(row.auto_size);
  j.Key("role").String(controls::kRoleNames[static_cast<int>(row.role)]);
  j.Key("group").String(controls::kGroupNames[static_cast<int>(row.group)]);
  j.Key("labels").String(row.labels == nullptr ? "" : ControlId(window, row.labels));
  j.Key("spokenName").Bool(row.spoken_name != nullptr);
  j.Key("readsCaption").Bool(assistive::ReadsCaption(row));
  // row.shows holds a pointer to the model's member, and its type decides at compile time which
  // Extent, if any, adds fields to the object still open. A kind not named here, such as a label,
  // adds nothing.
  std::visit(
      [&](auto member) {
        using Shown = std::remove_cvref_t<decltype(model.*member)>;
        if constexpr (std::is_same_v<Shown, Raster>)
          Extent(j, model.*member);
        else if constexpr (std::is_same_v<Shown, SpinButtonModel>)
          Extent(j, model.*member, row.box.height);
        else if constexpr (std::is_same_v<Shown, MemoModel>)
          Extent(j, model.*member);
      },
      row.shows);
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
// A picture has no fields of its own, but the visit in ControlEntry needs an overload for each
// kind a row can show.
void Fields(Json&, const Raster&) {}
void Fields(Json& j, const SpinButtonModel& m) {
  j.Key("position").Number(m.Position);
  j.Key("upHalf").String(m.UpHalf).Key("downHalf").String(m.DownHalf);
}
void Fields(Json& j, const MemoModel& m) {
  j.Key("text").String(m.Text).Key("color").Number(m.Color);
}
void Fields(Json& j, const TimerModel& m) {
  j.Key("enabled").Bool(m.Enabled).Key("interval").Number(m.Interval);
}

template <class Window>
void ControlEntry(Json& j, const controls::Row<Window>& row, const Window& model,
                  std::span<const controls::Row<Window>> rows, const std::string* told) {
  j.Open('{');
  // Fields writes into the object opened here, so the optional fields after it join the same
  // entry. A null told, changes, spoken_name or description leaves its key out rather than writing
  // an empty value.
  std::visit([&](auto member) { Fields(j, model.*member); }, row.shows);
  if (told != nullptr)
    j.Key("told").String(*told);
  if (row.changes != nullptr)
    j.Key("changes").Number(static_cast<double>(model.*(row.changes)));
  if (row.spoken_name != nullptr)
    j.Key("spokenName").String(row.spoken_name(model));
  if (const std::string* description = controls::SpokenDescription(model, row, rows))
    j.Key("spokenDescription").String(*description);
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

}  // namespace

void DescribeWindows(Json& j, const SharedState& s) {
  namespace l = layout;
  j.Open('{').Key("caption").String(l::kForm1Caption);
  j.Key("form1").Open('[').Number(l::kForm1Left).Number(l::kForm1Top);
  j.Number(l::kForm1OuterWidth).Number(l::kForm1OuterHeight).Close(']');
  j.Key("spinRepeat").Open('[').Number(kSpinFirstRepeatMs).Number(kSpinRepeatMs).Close(']');
  j.Key("readingsApart").Number(controls::kReadingsToldApartMs);
  j.Key("groups").Open('[');
  for (const char* group : controls::kGroupNames) {
    if (*group != '\0')
      j.String(group);
  }
  j.Close(']');
  // The commands' keys, in the table's order: a key's command is its place there. The page makes
  // no sound yet: its switch has no key there.
  j.Key("commands").Open('[');
  for (const CommandRow& row : kCommands)
    j.String(row.command == Command::Sound ? "" : row.key);
  j.Close(']');
  // The trend window: its picture's size, how often its words are told at most, and the
  // commands that are buttons in the page's frame and in the window itself.
  j.Key("trend").Open('{').Key("width").Number(kTrendWidth).Key("height").Number(kTrendHeight);
  j.Key("approachWidth").Number(kApproachWidth).Key("approachHeight").Number(kApproachHeight);
  j.Key("wordsApart").Number(kTrendWordsApartMs).Key("stateApart").Number(kStateToldApartMs);
  j.Key("stateLineApart").Number(lesson::kStateLineToldApartMs);
  // Writes each command as its index in kCommands, by subtracting the table's start from the row's
  // address, so RowOf must return a reference into the table itself and not to a copy. The first
  // row gives 0.
  const auto places = [&](std::initializer_list<Command> commands) {
    j.Open('[');
    for (Command command : commands)
      j.Number(static_cast<double>(&RowOf(command) - kCommands));
    j.Close(']');
  };
  j.Key("frame");
  places({Command::TrendWindow, Command::PauseResume, Command::SingleStep});
  j.Key("buttons");
  places({Command::PauseResume, Command::SingleStep, Command::NoteReading, Command::CopyLog});
  j.Key("copy").Number(static_cast<double>(&RowOf(Command::CopyLog) - kCommands));
  j.Close('}');
  j.Key("windows").Open('[');
  ForEachWindow(s, [&](std::string_view window, auto rows, const auto& model) {
    const auto* first = controls::FirstInTabOrder(rows);
    j.Open('{').Key("name").String(window);
    j.Key("firstFocus").String(first == nullptr ? "" : ControlId(window, first->name));
    j.Key("controls").Open('[');
    for (const auto& row : rows)
      DescribeControl(j, window, row, model);
    j.Close(']').Close('}');
  });
  j.Close(']').Close('}');
}

// Starts a new crossing: what was written before is dropped, and the object stays open until End,
// so the text is complete JSON only after End.
void ModelCrossing::Begin() {
  out_.Clear();
  out_.Open('{');
  index_ = 0;
}

const char* ModelCrossing::End() {
  out_.Close('}');
  return out_.Text();
}

// Finds the kept reading for an id or makes one at first use. apart_ms counts only then; a later
// call with another value changes nothing.
PageAssistive::Kept& PageAssistive::Of(std::string_view id, double apart_ms) {
  for (Kept& t : readings_) {
    if (t.id == id)
      return t;
  }
  return readings_.emplace_back(Kept{std::string(id), assistive::Reading(apart_ms), {}});
}

// Runs over the controls with the time in milliseconds and treats three sorts: a label whose
// caption is read, a gauge read as its percentage, and a button watched for a focus it should get
// back. Other kinds are passed over.
void PageAssistive::Update(const SharedState& s, double now) {
  constexpr double kApart = controls::kReadingsToldApartMs;
  ForEachControl(s, [&](std::string_view window, const auto& row, const auto& model) {
    using Window = std::remove_cvref_t<decltype(model)>;
    const std::string id = ControlId(window, row.name);
    if (assistive::ReadsCaption(row)) {
      Kept& t = Of(id, kApart);
      // std::get throws when the row shows something else, so ReadsCaption may be true only for
      // rows that show a label.
      t.told = t.reading.Update((model.*std::get<LabelModel Window::*>(row.shows)).Caption, now);
    } else if (auto* gauge = std::get_if<Gauge Window::*>(&row.shows)) {
      Kept& t = Of(id, 2 * kApart);
      t.told = t.reading.Update(std::to_string((model.**gauge).Percent()), now);
    } else if (auto* member = std::get_if<ButtonModel Window::*>(&row.shows)) {
      const ButtonModel& button = model.**member;
      std::uint64_t& hidings = HidingsOf(id, button);
      // The comparison with focused_ tells TakesFocusBack whether the page last reported the focus
      // on this very button. It is asked only when the button was hidden and shown since the kept
      // count.
      if (assistive::HiddenAndShownSince(button, hidings) &&
          assistive::TakesFocusBack(button, focused_ == id)) {
        ++focus_returns_;
        focus_returned_to_ = id;
      }
    }
  });
  click_.Catch(now);
}

// A button met for the first time starts from its present count, so hidings before that are not
// counted: first seen at 3, it is kept as 3.
std::uint64_t& PageAssistive::HidingsOf(std::string_view id, const ButtonModel& button) {
  for (auto& [button_id, hidings] : hidings_) {
    if (button_id == id)
      return hidings;
  }
  return hidings_.emplace_back(std::string(id), static_cast<std::uint64_t>(button.HiddenAndShown))
      .second;
}

void PageAssistive::Focused(std::string_view id, bool focused) {
  // A loss counts only for the control that has the focus. If the page reports the next control
  // focused before the old one's loss, focused_ already names the next, and the late report does
  // not clear it.
  if (focused)
    focused_ = id;
  else if (focused_ == id)
    focused_.clear();
}

void PageAssistive::Tell(std::string text, double now) {
  click_.Ask(std::move(text), now);
}

// The milliseconds until the earliest telling is due, over the click and all readings; nullopt
// when none waits. Dues of 4800 and 5200 give 300 at now = 4500, and 0 rather than -200 at now =
// 5000.
std::optional<double> PageAssistive::Wait(double now) const {
  std::optional<double> due = click_.Due();
  for (const Kept& t : readings_) {
    if (const std::optional<double> d = t.reading.Due(); d && (!due || *d < *due))
      due = d;
  }
  if (!due)
    return std::nullopt;
  return std::max(0.0, *due - now);
}

// Null for an id with no kept reading, such as a button's, and for every id before the first
// Update; ControlEntry then leaves out its told field. The pointer is into readings_, so use it
// before the next Update.
const std::string* PageAssistive::Told(std::string_view id) const {
  for (const Kept& t : readings_) {
    if (t.id == id)
      return &t.told;
  }
  return nullptr;
}

// Adds one entry for each control under its ControlId, then those for the plot windows, the
// counters and the page's own texts. It neither begins nor ends the crossing, so LessonCrossing
// can add to the same one.
void CrossModels(ModelCrossing& c, const SharedState& s, const PageAssistive& told) {
  ForEachWindow(s, [&](std::string_view window, auto rows, const auto& model) {
    for (const auto& row : rows) {
      const std::string id = ControlId(window, row.name);
      c.Add(id, [&](Json& j) { ControlEntry(j, row, model, rows, told.Told(id)); });
    }
  });
  c.Add("Form2", [&](Json& j) { PlotWindowEntry(j, s.Form2); });
  c.Add("Form3", [&](Json& j) { PlotWindowEntry(j, s.Form3); });
  c.Add("neutrons", [&](Json& j) { j.Number(s.NextFree - 1); });
  // What the page itself says, in the current language.
  c.Add("page", [&](Json& j) {
    const AccessibleTexts& a = s.Form1.Accessible;
    j.Open('{').Key("language").String(a.LanguageTag).Key("close").String(a.Close);
    j.Key("fullScreen").String(a.FullScreen).Close('}');
  });
  // Each click's telling counts, so that the page tells the same text of a new click again; and
  // whether one waits.
  c.Add("told", [&](Json& j) {
    j.Open('{').Key("count").Number(static_cast<double>(told.Click().Tellings()));
    j.Key("text").String(told.Click().Told());
    j.Key("waiting").Bool(told.Click().Due().has_value()).Close('}');
  });
  // Each time the focus went back counts, so that the page gives it back again to the same one.
  c.Add("focus", [&](Json& j) {
    j.Open('{').Key("count").Number(static_cast<double>(told.FocusReturns()));
    j.Key("id").String(told.FocusReturnedTo()).Close('}');
  });
}

void LessonCrossing::Cross(ModelCrossing& c, const SharedState& s, const TickDriver& driver,
                           bool trend_shown) {
  // The period is read as often as the trend is drawn: every tenth tick while time runs, after
  // every step while paused.
  const bool paused = driver.Paused();
  // While running at tick 127 this is 120, so calls at ticks 120 to 129 share one period; pausing
  // at 127 makes it 127, and the period is read anew.
  const std::int64_t drawing = TrendDrawingTick(driver.TicksRun(), paused);
  if (drawing != period_at_) {
    period_at_ = drawing;
    period_ = lesson::PeriodOf(driver.Observer());
  }
  const lesson::Period& period = period_;
  const std::string& language = s.Form1.Accessible.LanguageTag;
  // The key joins language, pause and the state as one character: en, paused, state 2 gives en12.
  // Whatever should renew the text below must be part of it, or the old text stays.
  const std::string key =
      language + (paused ? "1" : "0") + static_cast<char>('0' + static_cast<int>(period.state));
  if (key != lesson_for_) {
    lesson_for_ = key;
    lesson_.Clear();
    lesson_.Open('{').Key("paused").Bool(paused);
    lesson_.Key("time").String(LessonTextOf(s, paused ? LessonWord::Paused : LessonWord::Running));
    lesson_.Key("helpTitle").String(LessonTextOf(s, LessonWord::KeyboardHelpTitle));
    lesson_.Key("help").String(KeyboardHelpText(s, driver, /*with_sound=*/false));
    lesson_.Key("state").String(LessonTextOf(s, lesson::WordOf(period.state)));
    // The state as a number, the same in both languages: a toggle changes the words, not it.
    lesson_.Key("stateIs").Number(static_cast<double>(period.state));
    // The period's figures are not in the key, so this keeps their values from the moment when
    // state, pause or language last changed, and does not change with each new figure.
    lesson_.Key("told").String(TrendWordsOf(s, driver.Observer(), period).told);
    lesson_.Key("commands").Open('[');
    for (const CommandRow& row : kCommands) {
      // A button's label: the trend window's names the window by its title.
      const std::string words = CommandWords(s, driver, row);
      lesson_.Open('{').Key("words").String(words);
      lesson_.Key("label").String(
          row.command == Command::TrendWindow ? LessonTextOf(s, LessonWord::TrendTitle) : words);
      lesson_.Key("available").Bool(CommandAvailable(driver, row)).Close('}');
    }
    lesson_.Close(']').Close('}');
  }
  c.Add("lesson", [&](Json& j) { j.Raw(lesson_.Text()); });
  // The trend in words, for its key with the window open or not: made anew with each drawing.
  const std::string summary_for = language + std::to_string(drawing);
  if (summary_for != summary_for_) {
    summary_for_ = summary_for;
    summary_ = TrendWordsOf(s, driver.Observer(), period).summary;
  }
  c.Add("trendInWords", [&](Json& j) { j.String(summary_); });
  c.Add("Trend", [&](Json& j) {
    j.Open('{').Key("caption").String(LessonTextOf(s, LessonWord::TrendTitle));
    j.Key("visible").Bool(trend_shown);
    // A hidden trend sends only its caption and visible, which spares working out the approach
    // from the log.
    if (trend_shown) {
      const TrendWords words = TrendWordsOf(s, driver.Observer(), period);
      j.Key("state").String(words.state).Key("period").String(words.period);
      j.Key("doubling").String(words.doubling);
      j.Key("time").String(paused ? LessonTextOf(s, LessonWord::Paused) : "");
      j.Key("drawn").Number(static_cast<double>(drawing)).Key("words").String(summary_);
      const lesson::Approach approach = lesson::ApproachOf(driver.Log());
      j.Key("critical").String(CriticalPositionText(s, approach));
      j.Key("approach").String(ApproachSummary(s, approach));
    }
    j.Close('}');
  });
  c.Add("stateLine", [&](Json& j) {
    j.String(lesson::StateLineText(s, lesson::StateLineOf(s, driver.Observer())));
  });
  const auto& rows = driver.Log().Rows();
  // A new row raises Pushed, so the text is rebuilt only when rows came or the language changed.
  // Without the dash, the pairs 1 and 112 and 11 and 12 would both read 1112.
  const std::string log_for =
      language + std::to_string(rows.Oldest()) + "-" + std::to_string(rows.Pushed());
  if (log_for != log_for_) {
    log_for_ = log_for;
    log_.Clear();
    log_.Open('{').Key("name").String(LessonTextOf(s, LessonWord::OperatingLog));
    log_.Key("headings").Open('[');
    for (const std::string& heading : lesson::LogHeadings(s))
      log_.String(heading);
    log_.Close(']').Key("rows").Open('[');
    // Rows keep their running numbers, so the loop begins at the oldest still kept and not at 0.
    for (std::int64_t n = rows.Oldest(); n < rows.Pushed(); ++n) {
      log_.Open('[');
      for (const std::string& cell : lesson::LogCellsOf(s, rows.At(n)))
        log_.String(cell);
      log_.Close(']');
    }
    log_.Close(']').Key("text").String(lesson::LogAsTabSeparated(s, driver.Log()));
    log_.Key("copied").String(LessonTextOf(s, LessonWord::LogCopied)).Close('}');
  }
  c.Add("log", [&](Json& j) { j.Raw(log_.Text()); });
}

}  // namespace ostrel
