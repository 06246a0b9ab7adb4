#pragma once

// What assistive tools are told of the controls, and when, written once for both shells: what a
// click tells, the focus of a control that a rule hides and shows again, and the spacing of the
// tellings of what changes often. The desktop calls it from its widgets' code, the page through
// the module. Plain C++, with no toolkit or browser API: a time is in milliseconds on a steady
// clock that the shell reads.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shell/control_table.h"

namespace ostrel::assistive {

// The least time between two tellings of what a click changed: a held rod drive's steps come to
// the screen reader as its latest value a few times a second, not as every step.
inline constexpr double kClickTellingsApartMs = 500;

// A call made at most once in a while, as a rule over times: asked for where the last call that
// told anything is at least `apart_ms` ago, it is made at once; asked for sooner, once that long
// after the last, however often it was asked for in between (so what it tells is the latest). A
// screen reader falls behind a program that tells it more.
class Spacing {
 public:
  explicit Spacing(double apart_ms) : apart_ms_(apart_ms) {}

  // Asked for at `now`: the wait before the call, 0 for at once; none where a call asked for
  // before still waits (it will tell the latest).
  std::optional<double> Ask(double now);
  // The call made at `now`: `told` says whether it told anything. One that found nothing new to
  // tell (the reading back where it was last told) leaves the next free to come at once.
  void Made(double now, bool told);
  void Cancel() { due_.reset(); }
  // When the call that waits is due; none where none waits.
  std::optional<double> Due() const { return due_; }

 private:
  double apart_ms_;
  std::optional<double> last_told_;  // none before the first call that told
  std::optional<double> due_;
};

// A text told to assistive tools at most once in a while: the latest asked for. Each telling
// counts, so that a shell tells a text again that was told before.
class Telling {
 public:
  // `only_changes`: a text that is the one told last is not told again (a reading).
  Telling(double apart_ms, bool only_changes) : spacing_(apart_ms), only_changes_(only_changes) {}

  // Asks for `text` to be told: at once where the spacing allows, else once it is due.
  void Ask(std::string text, double now);
  // Tells the text that waits where it is due at `now`.
  void Catch(double now);
  void Cancel() { spacing_.Cancel(); }

  const std::string& Told() const { return told_; }
  std::uint64_t Tellings() const { return tellings_; }
  std::optional<double> Due() const { return spacing_.Due(); }

 private:
  void TellNow(double now);

  Spacing spacing_;
  bool only_changes_;
  std::string waiting_, told_;
  std::uint64_t tellings_ = 0;
};

// A reading that changes often (a counter, a gauge's percent) as assistive tools are told it:
// the reading as it stands, told at most once in a while.
class Reading {
 public:
  explicit Reading(double apart_ms) : telling_(apart_ms, /*only_changes=*/true) {}
  // The reading at `now` as told: what it reads now, where it may be told now.
  const std::string& Update(const std::string& reading, double now);
  std::optional<double> Due() const { return telling_.Due(); }

 private:
  Telling telling_;
};

// What assistive tools make of a control: its name, its description and its value (the rod
// drive's position).
struct SpokenTexts {
  std::string name, description, value;
};
template <class Window>
SpokenTexts SpokenTextsOf(const Window& model, const controls::Row<Window>& row,
                          std::span<const controls::Row<Window>> rows);
// Whether assistive tools read a label's text as its reading, told of its changes at most once in
// a while: a label with no spoken name of its own that they read at all.
template <class Window>
constexpr bool ReadsCaption(const controls::Row<Window>& row) {
  return row.kind() == controls::Kind::Label && row.spoken_name == nullptr &&
         row.role != controls::Role::Hidden;
}

// What a click tells: what it changed in what the control clicked is called, described or set
// to, which a screen reader would not hear otherwise. Made before the click's handler runs, asked
// after it.
template <class Window>
class ClickTelling {
 public:
  ClickTelling(const Window& model, const controls::Row<Window>& clicked,
               std::span<const controls::Row<Window>> rows);
  // The name where it changed, else the description, else the value (the language's button
  // renamed is heard by its new name, not by its group's heading in the other language as well);
  // empty where nothing changed, or where the click wrote an alarm, which is heard instead.
  std::string After(const Window& model) const;

 private:
  const controls::Row<Window>& clicked_;
  std::span<const controls::Row<Window>> rows_;
  SpokenTexts before_;
  std::vector<std::string> alarms_before_;  // the texts of the window's memos, in their order
};

// Whether a button that a rule hid and showed again at once takes back the focus it had: it does
// where it shows again. Hiding passes the keyboard focus on (from Scram to SCR_UP, whose Space
// would re-arm the circuit), so the focus comes back with it. `shown` is the count of hidings as
// last shown, moved on; false where the button was not hidden since.
bool HiddenAndShownSince(const ButtonModel& m, std::uint64_t& shown);
inline bool TakesFocusBack(const ButtonModel& m, bool had_focus) {
  return had_focus && m.Visible;
}

}  // namespace ostrel::assistive
