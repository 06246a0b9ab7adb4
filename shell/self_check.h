#pragma once

// What must hold between any two ticks, whatever the user did: the simulator's own check of its
// state. The test build checks it after every tick and stops at the first thing that does not
// hold, naming it; the builds that ship do not check.

#include <optional>
#include <string_view>

#include "state/shared_state.h"

namespace ostrel {

// What of the state does not hold, the first thing found, or nothing. Before the first tick the
// map and its marks are not yet there, and only the store is checked.
std::optional<std::string_view> BrokenInvariant(const SharedState& s);

// Whether this build's tick checks the state after every tick.
bool TickChecksItself();

// Stops the program with a message that names what does not hold, where it does not.
void CheckItself(const SharedState& s);

}  // namespace ostrel
