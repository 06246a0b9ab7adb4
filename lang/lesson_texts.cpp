/*
 * Holds the lesson's words in English and German and hands out the one for the current language. A
 * LessonWord's number is its row in the table, so a lookup is one array access without a search;
 * two compile-time checks keep number and row in step. The language is read from the shared state
 * on every call, so nothing here has to be told when it changes, but a text fetched earlier stays
 * in its old language until it is fetched again.
 */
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
    {LessonWord::HelpEscape, "Escape: close the plot or trend window",
     "Escape: das Diagramm- oder Verlaufsfenster schließen"},
    {LessonWord::CircuitArmed, "Safety circuit armed", "Sicherheitskreis scharf"},
    {LessonWord::CircuitTripped, "Safety circuit tripped", "Sicherheitskreis ausgelöst"},
    {LessonWord::TrippedAtStartUp, "at start-up", "beim Programmstart"},
    {LessonWord::SourceIsIn, "source in", "Quelle eingefahren"},
    {LessonWord::SourceIsOut, "source out", "Quelle ausgefahren"},
    {LessonWord::NextStep, "next", "als Nächstes"},
    {LessonWord::NextLowerTheRangeToArm, "arm only in the lowest range: lower the range to %2",
     "scharf schalten nur im niedrigsten Messbereich: den Bereich auf %2 senken"},
    {LessonWord::NextWaitForTheDetector, "wait until the detector falls to %1 % of %2 or below",
     "warten, bis der Detektor auf %1 % von %2 oder darunter fällt"},
    {LessonWord::NextWaitForThePower, "wait until the power falls to %1 % or below",
     "warten, bis die Leistung auf %1 % oder darunter fällt"},
    {LessonWord::NextArm, "the circuit can be armed: “%1”",
     "der Kreis kann scharf geschaltet werden: „%1“"},
    {LessonWord::NextNearThePowerTrip, "near the power trip (above %1 %): insert the rod",
     "nahe der Leistungsauslösung (über %1 %): den Stab einfahren"},
    {LessonWord::NextNearTheHighDensityTrip,
     "near the high-density trip (above %1 % of %2): raise the range or insert the rod",
     "nahe der Auslösung bei hoher Dichte (über %1 % von %2): den Bereich erhöhen oder den Stab "
     "einfahren"},
    {LessonWord::NextNearTheHighDensityTripAtTheTop,
     "near the high-density trip (above %1 % of %2): insert the rod",
     "nahe der Auslösung bei hoher Dichte (über %1 % von %2): den Stab einfahren"},
    {LessonWord::NextRaisingWouldTripLow,
     "raising the range now would trip on low density (below %1 % of %2)",
     "den Bereich jetzt zu erhöhen löst bei niedriger Dichte aus (unter %1 % von %2)"},
    {LessonWord::NextLoweringWouldTripHigh,
     "lowering the range now would trip on high density (above %1 % of %2)",
     "den Bereich jetzt zu senken löst bei hoher Dichte aus (über %1 % von %2)"},
    {LessonWord::NextNoTripNear, "no trip near", "keine Auslösung nah"},
    {LessonWord::OperatingLog, "Operating log", "Betriebsbuch"},
    {LessonWord::NoteReading, "Note reading", "Messwert notieren"},
    {LessonWord::CopyLog, "Copy", "Kopieren"},
    {LessonWord::LogCopied, "log copied", "Betriebsbuch kopiert"},
    {LessonWord::ColumnTime, "Time (s)", "Zeit (s)"},
    {LessonWord::ColumnEvent, "Event", "Ereignis"},
    {LessonWord::ColumnRod, "Control rod (%)", "Steuerstab (%)"},
    {LessonWord::ColumnRange, "Range", "Messbereich"},
    {LessonWord::ColumnCount, "Neutrons (mean)", "Neutronen (Mittel)"},
    {LessonWord::ColumnSpread, "Spread", "Streuung"},
    {LessonWord::ColumnAveraged, "Averaged over (s)", "Gemittelt über (s)"},
    {LessonWord::ColumnPower, "Power (%)", "Leistung (%)"},
    {LessonWord::ColumnFissions, "Fissions", "Spaltungen"},
    {LessonWord::ColumnPeriod, "Period (s)", "Periode (s)"},
    {LessonWord::ColumnState, "State", "Zustand"},
    {LessonWord::EventArmed, "Armed", "Scharf geschaltet"},
    {LessonWord::EventTrip, "Trip: %1", "Auslösung: %1"},
    {LessonWord::EventRefused, "Refused: %1", "Abgelehnt: %1"},
    {LessonWord::EventRange, "Range %2", "Messbereich %2"},
    {LessonWord::EventSourceIn, "Source in", "Quelle eingefahren"},
    {LessonWord::EventSourceOut, "Source out", "Quelle ausgefahren"},
    {LessonWord::EventProfile, "Profile measured, %1", "Profil gemessen, %1"},
    {LessonWord::EventReading, "Reading noted", "Messwert notiert"},
    {LessonWord::InverseMultiplication, "1/M", "1/M"},
    {LessonWord::CriticalPosition, "Critical position: %1 %", "Kritische Stellung: %1 %"},
    {LessonWord::CriticalPositionNotYet, "Critical position: note readings with the source in",
     "Kritische Stellung: Messwerte mit eingefahrener Quelle notieren"},
};
// Stops the build when a word is added without its row, or a row without its word, instead of
// letting a lookup read past the table's end. Count has to stay the last enumerator for this, as
// its number stands for how many words there are. Only the number of rows is compared, so two
// swapped rows would pass here; InOrder finds those.
static_assert(std::size(kLessonTexts) == static_cast<std::size_t>(LessonWord::Count),
              "a row for every lesson word");

// Compares each row's own word with its index and gives up at the first mismatch. With the first
// two rows swapped, row 0 would hold Neutrons, whose number is 1, so 1 != 0 and the result is
// false. It is constexpr so that the static_assert below can evaluate it while compiling.
constexpr bool InOrder() {
  for (std::size_t i = 0; i < std::size(kLessonTexts); ++i) {
    if (static_cast<std::size_t>(kLessonTexts[i].word) != i)
      return false;
  }
  return true;
}
// Together with the row count this proves that every word below Count finds its own row, which the
// index in LessonTextOf relies on. A new word therefore needs its row at the same place as its
// enumerator, not just anywhere in the table.
static_assert(InOrder(), "the lesson's words stand in the order of LessonWord");

}  // namespace

// The word must be below Count: Count itself would index one row past the end, and nothing checks
// that at run time. The pointer leads to constant text that lives as long as the program, so the
// caller must not free it. Marks such as %1 and %2 come back unfilled. In NextWaitForThePower, "%1
// %" is a mark followed by a real percent sign, so these texts are not printf formats.
const char* LessonTextOf(const SharedState& s, LessonWord word) {
  const LessonText& text = kLessonTexts[static_cast<std::size_t>(word)];
  // Any caption other than "Deutsch" on the Language button selects German.
  return InterfaceIsEnglish(s) ? text.english : text.german;
}

}  // namespace ostrel
