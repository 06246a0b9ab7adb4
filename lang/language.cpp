/*
 * Switches texts between English and German; the Language button's caption is the only state that
 * tells which is current.
 */
#include "lang/language.h"

#include "lang/spoken.h"

namespace ostrel {

bool InterfaceIsEnglish(const SharedState& s) {
  return s.Form1.Language.Caption == "Deutsch";
}

void LanguageClick(SharedState& s) {
  // Read before the loop, so a caption rewritten there cannot reverse the direction midway.
  const bool to_german = InterfaceIsEnglish(s);
  for (const Text& text : ToggledTexts()) {
    if (std::string* target = text.target(s))
      *target = to_german ? text.german : text.english;
  }
  s.Form1.Memo1.Text.clear();
  s.Form1.Memo1.Color = kWhite;
  ComposeSpokenTexts(s);
}

LegendTexts CurrentLegend(const SharedState& s) {
  return InterfaceIsEnglish(s) ? kEnglishLegend : kGermanLegend;
}

}  // namespace ostrel
