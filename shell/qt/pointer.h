#pragma once

#include <optional>

namespace ostrel {

// Whether the primary mouse button is down at this moment, asked of the display server itself
// rather than taken from the events that have reached the program so far: those may come late
// (a window unmapped or moved to another desktop under a held button hears of its release only
// after a while, or never). Empty where the platform cannot say (no X11 connection).
std::optional<bool> PrimaryButtonDownNow();

}  // namespace ostrel
