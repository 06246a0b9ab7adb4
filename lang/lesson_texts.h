#pragma once

// The lesson's words, in both languages: the trend window's title, the period's readings, the
// reactor's state and the buttons of time. They are not the rules' texts, so they are not in the
// state: each is read in the language the toggle has set when it is shown.

#include "state/shared_state.h"

namespace ostrel {

enum class LessonWord {
  TrendTitle,
  Neutrons,
  Power,
  Period,
  DoublingTime,
  Seconds,
  CannotTellYet,
  Subcritical,
  SubcriticalWithSource,
  Critical,
  Supercritical,
  Pause,
  Resume,
  SingleStep,
  Paused,
  Running,
  TrendWindow,
  TrendInWords,
  RodOut,
  RodIn,
  KeyboardHelp,
  Sound,
  SoundOn,
  SoundOff,
  KeyboardHelpTitle,
  HelpTab,
  HelpPress,
  HelpEscape,
  // The state line: the circuit, the last trip's cause, the source and the next step the rules
  // allow. "%1" and "%2" stand for a percent and a range the line fills in.
  CircuitArmed,
  CircuitTripped,
  TrippedAtStartUp,
  SourceIsIn,
  SourceIsOut,
  NextStep,
  NextLowerTheRangeToArm,
  NextWaitForTheDetector,
  NextWaitForThePower,
  NextArm,
  NextNearThePowerTrip,
  NextNearTheHighDensityTrip,
  NextNearTheHighDensityTripAtTheTop,
  NextRaisingWouldTripLow,
  NextLoweringWouldTripHigh,
  NextNoTripNear,
  // The operating log: its buttons, its columns, its rows' events, the approach to criticality.
  OperatingLog,
  NoteReading,
  CopyLog,
  LogCopied,
  ColumnTime,
  ColumnEvent,
  ColumnRod,
  ColumnRange,
  ColumnCount,
  ColumnSpread,
  ColumnAveraged,
  ColumnPower,
  ColumnFissions,
  ColumnPeriod,
  ColumnState,
  EventArmed,
  EventTrip,
  EventRefused,
  EventRange,
  EventSourceIn,
  EventSourceOut,
  EventProfile,
  EventReading,
  InverseMultiplication,
  CriticalPosition,
  CriticalPositionNotYet,
  Count,  // the number of words, not a word
};

struct LessonText {
  LessonWord word;
  const char* english;
  const char* german;
};

// The word in the interface's current language (UTF-8).
const char* LessonTextOf(const SharedState& s, LessonWord word);

}  // namespace ostrel
