#pragma once

#include "state/shared_state.h"

namespace ostrel {

// Puts together what assistive tools read from the texts of the current language and what the
// controls show: the measuring range's name, the detector's description, each plot window's
// curves in words. Every rule that changes one of their parts calls it: the language toggle, the
// range buttons, a measurement's start and end, and the start-up.
void ComposeSpokenTexts(SharedState& s);

}  // namespace ostrel
