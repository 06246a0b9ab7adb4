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
