#pragma once

// What the page is told of the windows and of what their controls show: the windows as designed
// (the control table's rows with the windows' places) and the models' entries as JSON. The module
// tells a running page; the same text, written at build time from the state after the start-up,
// lets the page show its window before the module has started. Plain C++, with no browser API.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lesson/period.h"
#include "shell/assistive.h"
#include "shell/control_table.h"
#include "shell/tick_driver.h"
#include "shell/web/json_writer.h"
#include "state/shared_state.h"

namespace ostrel {

// The page's id of a control: its name on the main window, the window's name and its own on a
// plot window, so that no two elements share one.
std::string ControlId(std::string_view window, std::string_view name);

// Calls `visit(window name, its rows, its model)` for the three windows, in the layout's order:
// the page numbers them so, 0 Form1, 1 Form2, 2 Form3.
template <class State, class Visit>
void ForEachWindow(State& s, Visit visit) {
  visit("Form1", controls::kForm1, s.Form1);
  visit("Form2", controls::kForm2, s.Form2);
  visit("Form3", controls::kForm3, s.Form3);
}

// Calls `visit(window name, row, window model)` for every control, in the table's order.
template <class State, class Visit>
void ForEachControl(State& s, Visit visit) {
  ForEachWindow(s, [&](std::string_view window, auto rows, auto& model) {
    for (const auto& row : rows)
      visit(window, row, model);
  });
}

// The windows as designed: the main window's place and caption, then each window's controls in
// the order of creation, as the control table describes them, each picture with its size and the
// spin button with its halves' places.
void DescribeWindows(Json& j, const SharedState& s);

// What crosses to the page: the entries of one JSON object, only those whose text differs from
// what the page last got (every one the first time). A tick changes a few (the gauges, the
// fission count), so the page parses and touches only those. The texts keep their memory from
// call to call.
class ModelCrossing {
 public:
  void Begin();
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
  const char* End();

 private:
  Json out_, value_;
  std::vector<std::string> sent_;  // each entry's value as the page last got it, in order
  std::size_t index_ = 0;
};

// What the page tells assistive tools, and where its focus goes back, as assistive:: rules, at
// the times the module is asked (a steady clock's milliseconds):
// - the readings that change often (a label read by its caption, a gauge's percent), each told at
//   most once in a while; a gauge's telling is two changes on the page (its name and its value),
//   so a gauge waits twice a reading's while, and a running reactor's tellings stay as few as the
//   desktop's;
// - what the clicks changed, and what the commands tell;
// - the focus: the page says which control has it, and a button that a rule hid and showed again
//   takes it back.
class PageAssistive {
 public:
  // Each reading as told at `now`.
  void Update(const SharedState& s, double now);
  // What a click changed, or what a command tells, to be told.
  void Tell(std::string text, double now);
  // The wait until a telling that waits is due; none where none waits.
  std::optional<double> Wait(double now) const;
  const assistive::Telling& Click() const { return click_; }
  // A control's reading as told, by its id; null where it has none.
  const std::string* Told(std::string_view id) const;

  // The control of that id has taken the focus, or lost it.
  void Focused(std::string_view id, bool focused);
  // How often the focus was given back, and the id of the control it went back to last.
  std::uint64_t FocusReturns() const { return focus_returns_; }
  const std::string& FocusReturnedTo() const { return focus_returned_to_; }

 private:
  struct Kept {
    std::string id;
    assistive::Reading reading;
    std::string told;
  };
  Kept& Of(std::string_view id, double apart_ms);
  // A button's hidings as last seen; the first time, as it stands.
  std::uint64_t& HidingsOf(std::string_view id, const ButtonModel& button);

  std::vector<Kept> readings_;  // in the table's order, made at the first update
  std::string focused_;         // the id of the control that has the page's focus
  // Each button's hidings as last seen, by its id, in the table's order.
  std::vector<std::pair<std::string, std::uint64_t>> hidings_;
  std::uint64_t focus_returns_ = 0;
  std::string focus_returned_to_;
  assistive::Telling click_{assistive::kClickTellingsApartMs, /*only_changes=*/false};
};

// Every control's entry by its id (with its reading as told), then each plot window's, the count
// of live neutrons, what the page itself says, what a click tells and where the focus went back.
void CrossModels(ModelCrossing& c, const SharedState& s, const PageAssistive& told);
// What the page shows of the lesson: under "lesson" whether time is paused, the time's and the
// help's words, each command's words and whether it can be run now, and the reactor's state with
// the words it is told in when it changes;
// under "trendInWords" the trend in words; under "Trend" the trend window, whether it is shown
// (`trend_shown`, the page's), and, while it is, its title, the state, the period, the doubling
// time, the tick its picture shows, the trend in words, the critical position's words and the
// approach in words; under "stateLine" the state line; under "log" the operating log's headings,
// its rows' cells and the whole as the tab-separated text "Kopieren" copies. Kept from call to
// call, so that the words are made again only where they change and a tick's answer costs
// little more than the state's fit.
class LessonCrossing {
 public:
  void Cross(ModelCrossing& c, const SharedState& s, const TickDriver& driver, bool trend_shown);

 private:
  std::int64_t period_at_ = -1;  // the drawing the period was read at
  lesson::Period period_;
  Json lesson_;
  std::string lesson_for_;   // the language, the pause and the state the lesson's entry is for
  std::string summary_;      // the trend in words as last made
  std::string summary_for_;  // the language and the drawing it was made for
  Json log_;                 // the operating log's entry as last made
  std::string log_for_;      // the language and the rows it was made for
};

}  // namespace ostrel
