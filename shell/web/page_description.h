#pragma once

// What the page is told of the windows and of what their controls show: the windows as designed
// (the control table's rows with the windows' places) and the models' entries as JSON. The module
// tells a running page; the same text, written at build time from the state after the start-up,
// lets the page show its window before the module has started. Plain C++, with no browser API.

#include <string>
#include <string_view>
#include <vector>

#include "lesson/period.h"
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

// Every control's entry by its id, then each plot window's, the count of live neutrons and what
// the page itself says.
void CrossModels(ModelCrossing& c, const SharedState& s);
// What the page shows of the lesson: under "lesson" whether time is paused, the time's and the
// help's words, each command's words and whether it can be run now, and the reactor's state with
// the words it is told in when it changes; under "trendInWords" the trend in words; under "Trend"
// the trend window, whether it is shown (`trend_shown`, the page's), and, while it is, its title,
// the state, the period, the doubling time, the tick its picture shows and the trend in words.
// Kept from call to call, so that the words are made again only where they change and a tick's
// answer costs little more than the state's fit.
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
};

}  // namespace ostrel
