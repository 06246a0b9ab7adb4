/*
 * Runs the commands of the table and gives their words for menus, help and assistive tools. The
 * words follow the driver's state at the time of the call, so CommandTelling belongs after
 * RunCommand. RunCommand does not ask CommandAvailable itself; that check is the caller's.
 */
#include "shell/commands.h"

#include "control/control_rod.h"
#include "lesson/period.h"
#include "shell/trend_picture.h"

namespace ostrel {

std::string CommandWords(const SharedState& s, const TickDriver& driver, const CommandRow& row) {
  if (row.command == Command::PauseResume && driver.Paused())
    return LessonTextOf(s, LessonWord::Resume);
  return LessonTextOf(s, row.word);
}

bool IsSwitch(Command command) {
  return command == Command::Sound;
}

bool SwitchedOn(Command command, const TickDriver& driver) {
  return command == Command::Sound && driver.Sound().On();
}

bool RunCommand(Command command, SharedState& s, TickDriver& driver) {
  switch (command) {
    case Command::Sound:
      driver.Sound().SetOn(!driver.Sound().On());
      return true;
    case Command::PauseResume:
      driver.TogglePause();
      return true;
    case Command::SingleStep:
      driver.SingleStep();
      return true;
    case Command::RodOut:
      // The same handler as the spin button's upper half, so key and click move the rod alike;
      // AfterHandler comes after it, once the state has changed.
      SpinButton1UpClick(s);
      driver.AfterHandler();
      return true;
    case Command::RodIn:
      SpinButton1DownClick(s);
      driver.AfterHandler();
      return true;
    case Command::NoteReading:
      driver.NoteReading();
      return true;
    // Listed without a default, so that a compiler can warn of a new command that has no case.
    case Command::TrendWindow:
    case Command::TrendInWords:
    case Command::CopyLog:
    case Command::KeyboardHelp:
      break;
  }
  return false;
}

bool CommandAvailable(const TickDriver& driver, const CommandRow& row) {
  return row.command != Command::SingleStep || driver.Paused();
}

std::string KeyboardHelpText(const SharedState& s, const TickDriver& driver, bool with_sound) {
  std::string text;
  for (const CommandRow& row : kCommands) {
    // Read while paused, the help shows the resume word beside P, as CommandWords picks it.
    if (with_sound || row.command != Command::Sound)
      text += std::string(row.key) + ": " + CommandWords(s, driver, row) + "\n";
  }
  for (LessonWord word : {LessonWord::HelpTab, LessonWord::HelpPress, LessonWord::HelpEscape})
    text += std::string(LessonTextOf(s, word)) + "\n";
  return text;
}

std::string CommandTelling(Command command, const SharedState& s, const TickDriver& driver) {
  // The pause was toggled before this is asked, so Paused() is already the new state.
  if (command == Command::PauseResume)
    return LessonTextOf(s, driver.Paused() ? LessonWord::Paused : LessonWord::Running);
  if (command == Command::SingleStep && driver.Paused())
    return LessonTextOf(s, LessonWord::SingleStep);
  if (command == Command::TrendInWords)
    return TrendWordsOf(s, driver.Observer(), lesson::PeriodOf(driver.Observer())).summary;
  return {};
}

}  // namespace ostrel
