/*
 * Settles what assistive tools are told and when. Spacing holds the times, Telling puts a text
 * under them, and Reading asks a Telling for its text. No timer runs here: a telling that waits
 * goes out only when Catch or Update is called at or after its due time. ClickTelling compares the
 * texts copied before a click with those after it.
 */
#include "shell/assistive.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace ostrel::assistive {

std::optional<double> Spacing::Ask(double now) {
  if (due_)
    return std::nullopt;
  // Told at 1000 with 500 apart, a call asked for at 1200 waits 300; at 1700 the difference is
  // -200, raised to 0.
  const double wait = last_told_ ? std::max(0.0, *last_told_ + apart_ms_ - now) : 0.0;
  if (wait > 0)
    due_ = now + wait;
  return wait;
}

void Spacing::Made(double now, bool told) {
  // Cleared even where nothing was told: while due_ holds a time, Ask turns new requests away.
  due_.reset();
  if (told)
    last_told_ = now;
}

void Telling::Ask(std::string text, double now) {
  // Replaces a text that still waits but not its due time, so steady asking cannot put the telling
  // off.
  waiting_ = std::move(text);
  const std::optional<double> wait = spacing_.Ask(now);
  if (wait && *wait == 0)
    TellNow(now);
}

void Telling::Catch(double now) {
  if (const std::optional<double> due = spacing_.Due(); due && *due <= now)
    TellNow(now);
}

void Telling::TellNow(double now) {
  // For a reading 500 apart: A told at 0, B asked for at 200, A again at 400. At 500 nothing is
  // told or counted, and the next change goes out at once.
  const bool tells = !(only_changes_ && waiting_ == told_);
  spacing_.Made(now, tells);
  if (!tells)
    return;
  told_ = waiting_;
  ++tellings_;
}

const std::string& Reading::Update(const std::string& reading, double now) {
  // A telling that waits takes the latest reading, even one back at what was told.
  if (reading != telling_.Told() || telling_.Due())
    telling_.Ask(reading, now);
  telling_.Catch(now);
  return telling_.Told();
}

namespace {

// A number as the shortest text that reads back as it (17.4, not 17.399999618530273), with a
// point under any locale. A library without std::to_chars for numbers with a fraction (the
// WebAssembly build's) runs with the C locale only, whose printf writes a point.
std::string Shortest(double value) {
  char text[32];
#if defined(__cpp_lib_to_chars)
  const auto [end, error] = std::to_chars(std::begin(text), std::end(text), value);
  return error == std::errc() ? std::string(text, end) : std::string();
#else
  // Seventeen significant digits bring back any finite double; 17.4 gives 2e+01, then 17, and
  // stops at 17.4.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (std::strtod(text, nullptr) == value)
      break;
  }
  return text;
#endif
}

template <class Window>
std::vector<std::string> AlarmsOf(const Window& model,
                                  std::span<const controls::Row<Window>> rows) {
  std::vector<std::string> alarms;
  for (const controls::Row<Window>& row : rows) {
    if (auto* memo = std::get_if<MemoModel Window::*>(&row.shows))
      alarms.push_back((model.**memo).Text);
  }
  return alarms;
}

}  // namespace

template <class Window>
SpokenTexts SpokenTextsOf(const Window& model, const controls::Row<Window>& row,
                          std::span<const controls::Row<Window>> rows) {
  SpokenTexts texts;
  if (row.spoken_name != nullptr) {
    texts.name = row.spoken_name(model);
  } else {
    std::visit(
        [&](auto member) {
          if constexpr (requires { (model.*member).Caption; })
            texts.name = (model.*member).Caption;
        },
        row.shows);
  }
  if (const std::string* description = controls::SpokenDescription(model, row, rows))
    texts.description = *description;
  if (auto* spin = std::get_if<SpinButtonModel Window::*>(&row.shows))
    texts.value = Shortest((model.**spin).Position);
  return texts;
}

// Keeps a reference to the row and a view of the rows, so both must outlive this object; the texts
// are copies, which the handler cannot change.
template <class Window>
ClickTelling<Window>::ClickTelling(const Window& model, const controls::Row<Window>& clicked,
                                   std::span<const controls::Row<Window>> rows)
    : clicked_(clicked),
      rows_(rows),
      before_(SpokenTextsOf(model, clicked, rows)),
      alarms_before_(AlarmsOf(model, rows)) {}

template <class Window>
std::string ClickTelling<Window>::After(const Window& model) const {
  const std::vector<std::string> alarms = AlarmsOf(model, rows_);
  // Both lists come from the same rows, so an index means the same memo in each; a memo that was
  // emptied is no alarm.
  for (std::size_t i = 0; i < alarms.size(); ++i) {
    if (alarms[i] != alarms_before_[i] && !alarms[i].empty())
      return {};
  }
  const SpokenTexts after = SpokenTextsOf(model, clicked_, rows_);
  for (auto part : {&SpokenTexts::name, &SpokenTexts::description, &SpokenTexts::value}) {
    if (after.*part != before_.*part && !(after.*part).empty())
      return after.*part;
  }
  return {};
}

bool HiddenAndShownSince(const ButtonModel& m, std::uint64_t& shown) {
  const auto count = static_cast<std::uint64_t>(m.HiddenAndShown);
  // Several hidings since the last call still give a single true.
  if (count == shown)
    return false;
  shown = count;
  return true;
}

// The template bodies stand in this file, so another window type needs its own instantiations
// here.
template SpokenTexts SpokenTextsOf(const MainWindowModel&, const controls::Row<MainWindowModel>&,
                                   std::span<const controls::Row<MainWindowModel>>);
template SpokenTexts SpokenTextsOf(const PlotWindowModel&, const controls::Row<PlotWindowModel>&,
                                   std::span<const controls::Row<PlotWindowModel>>);
template class ClickTelling<MainWindowModel>;
template class ClickTelling<PlotWindowModel>;

}  // namespace ostrel::assistive
