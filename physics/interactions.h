#pragma once

#include <cstdint>

#include "platform/color.h"
#include "state/shared_state.h"

namespace ostrel {

// The second pass of a simulation tick: the collimation window of the right beam tube, then what
// the material under each neutron does to it: moderation, absorption, the converter, fission with
// three fast children, and burn-up while Burnout is checked.
void InteractionPass(SharedState& s);

// c and d mixed in the ratio (b - a) : a, channel by channel, with truncating division;
// a = 0 gives c, a = b gives d. b must be positive (c comes back otherwise).
TColor BlendColor(std::uint8_t a, std::uint8_t b, TColor c, TColor d);

}  // namespace ostrel
