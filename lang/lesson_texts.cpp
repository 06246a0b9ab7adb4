#include "lang/lesson_texts.h"

#include <cstddef>
#include <iterator>

#include "lang/language.h"

namespace ostrel {

namespace {

// One row a word, in the order of LessonWord.
constexpr LessonText kLessonTexts[] = {
    {LessonWord::TrendTitle, "Trend", "Verlauf"},
    {LessonWord::Neutrons, "Neutrons", "Neutronen"},
    {LessonWord::Power, "Power", "Leistung"},
    {LessonWord::Period, "Period", "Periode"},
    {LessonWord::DoublingTime, "Doubling time", "Verdopplungszeit"},
    {LessonWord::Seconds, "s", "s"},
    {LessonWord::CannotTellYet, "cannot tell yet", "noch nicht erkennbar"},
    {LessonWord::Subcritical, "subcritical", "unterkritisch"},
    {LessonWord::SubcriticalWithSource, "subcritical, multiplying its source",
     "unterkritisch, vervielfacht die Quelle"},
    {LessonWord::Critical, "critical", "kritisch"},
    {LessonWord::Supercritical, "supercritical", "überkritisch"},
    {LessonWord::Pause, "Pause", "Anhalten"},
    {LessonWord::Resume, "Resume", "Weiter"},
    {LessonWord::SingleStep, "Single step", "Einzelschritt"},
    {LessonWord::Paused, "paused", "angehalten"},
    {LessonWord::Running, "running", "läuft"},
    {LessonWord::TrendWindow, "Trend window", "Verlaufsfenster"},
    {LessonWord::TrendInWords, "Trend in words", "Verlauf in Worten"},
    {LessonWord::RodOut, "Control rod out one step", "Steuerstab einen Schritt ausfahren"},
    {LessonWord::RodIn, "Control rod in one step", "Steuerstab einen Schritt einfahren"},
    {LessonWord::KeyboardHelp, "Keyboard help", "Tastaturhilfe"},
    {LessonWord::Sound, "Sound", "Ton"},
    {LessonWord::SoundOn, "Sound on", "Ton an"},
    {LessonWord::SoundOff, "Sound off", "Ton aus"},
    {LessonWord::KeyboardHelpTitle, "Keys", "Tasten"},
    // The keys every window has, as both shells give them.
    {LessonWord::HelpTab, "Tab, Shift+Tab: next, previous control",
     "Tab, Umschalt+Tab: nächstes, voriges Bedienelement"},
    {LessonWord::HelpPress, "Space, Enter: press the button with the focus",
     "Leertaste, Eingabe: die Schaltfläche mit dem Fokus drücken"},
    {LessonWord::HelpEscape, "Escape: close the plot window",
     "Escape: das Diagrammfenster schließen"},
};
static_assert(std::size(kLessonTexts) == static_cast<std::size_t>(LessonWord::Count),
              "a row for every lesson word");

constexpr bool InOrder() {
  for (std::size_t i = 0; i < std::size(kLessonTexts); ++i) {
    if (static_cast<std::size_t>(kLessonTexts[i].word) != i)
      return false;
  }
  return true;
}
static_assert(InOrder(), "the lesson's words stand in the order of LessonWord");

}  // namespace

const char* LessonTextOf(const SharedState& s, LessonWord word) {
  const LessonText& text = kLessonTexts[static_cast<std::size_t>(word)];
  return InterfaceIsEnglish(s) ? text.english : text.german;
}

}  // namespace ostrel
