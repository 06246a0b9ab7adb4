#pragma once

// What the keys and the main window's context menu do beyond the controls of the three windows:
// the trend window, time paused and stepped, the control rod by keyboard, the sound, a reading
// noted in the operating log and the log copied, the keyboard's help.
// One row a command, its key and its words; both shells take their keys, menus and help from
// here. The keys are none a browser or a desktop keeps for itself (F5 reloads a page, F6 moves
// between a browser's panes); a letter typed into the memo stays the memo's.

#include <span>
#include <string>

#include "lang/lesson_texts.h"
#include "shell/tick_driver.h"
#include "state/shared_state.h"

namespace ostrel {

enum class Command {
  TrendWindow,
  TrendInWords,
  PauseResume,
  SingleStep,
  RodOut,
  RodIn,
  Sound,
  NoteReading,
  CopyLog,
  KeyboardHelp
};

struct CommandRow {
  Command command;
  // The key as both shells name it: Qt's QKeySequence reads it, the page matches a key event's
  // `key` with Ctrl held where it says "Ctrl+".
  const char* key;
  LessonWord word;
};

inline constexpr CommandRow kCommands[] = {
    {Command::TrendWindow, "T", LessonWord::TrendWindow},
    // The trend's text alternative on demand: its state, period, doubling time, count and power
    // told to assistive tools, with the trend window open or not.
    {Command::TrendInWords, "W", LessonWord::TrendInWords},
    {Command::PauseResume, "P", LessonWord::Pause},
    {Command::SingleStep, "N", LessonWord::SingleStep},
    {Command::RodOut, "Ctrl+Up", LessonWord::RodOut},
    {Command::RodIn, "Ctrl+Down", LessonWord::RodIn},
    {Command::Sound, "S", LessonWord::Sound},
    {Command::NoteReading, "M", LessonWord::NoteReading},
    {Command::CopyLog, "L", LessonWord::CopyLog},
    {Command::KeyboardHelp, "?", LessonWord::KeyboardHelp},
};

// A command's row in the table.
constexpr const CommandRow& RowOf(Command command) {
  for (const CommandRow& row : kCommands) {
    if (row.command == command)
      return row;
  }
  return kCommands[0];  // every command has its row
}

// A command's words as its menu item and its help line read now: the pause's reads "Resume"
// while paused.
std::string CommandWords(const SharedState& s, const TickDriver& driver, const CommandRow& row);

// Whether a command is a switch, on or off (the sound), as its menu item shows with a check.
bool IsSwitch(Command command);
bool SwitchedOn(Command command, const TickDriver& driver);

// Runs a command that needs no window of a shell: the pause, the step, the rod, the sound's
// switch and the noted reading; false for the others (the trend window, the trend in words, the
// copy, the help), which the shell itself shows, tells or does.
bool RunCommand(Command command, SharedState& s, TickDriver& driver);

// Whether a command can be run now: a single step only while paused.
bool CommandAvailable(const TickDriver& driver, const CommandRow& row);

// What a command tells assistive tools once run: the time's state after the pause, the step where
// time stands still, the trend in words; empty for the others, whose effect is heard where it
// shows.
std::string CommandTelling(Command command, const SharedState& s, const TickDriver& driver);

// Every key of the program, one a line, "KEY: what it does", in the interface's language: the
// commands', then the keys every window has (Tab, Space and Enter, Escape). A shell without sound
// (the page, so far) leaves its key out.
std::string KeyboardHelpText(const SharedState& s, const TickDriver& driver,
                             bool with_sound = true);

}  // namespace ostrel
