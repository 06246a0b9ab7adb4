#pragma once

#include "lang/texts.h"
#include "state/shared_state.h"

namespace ostrel {

// The interface is English while the Language button offers "Deutsch".
bool InterfaceIsEnglish(const SharedState& s);

// The Language button: every text of the table into the other language, Memo1 emptied to white.
void LanguageClick(SharedState& s);

// The legend pair of the horizontal plot window for the current language.
LegendTexts CurrentLegend(const SharedState& s);

}  // namespace ostrel
