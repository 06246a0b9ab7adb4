#pragma once

#include "state/materials.h"
#include "state/shared_state.h"

namespace ostrel {

// Insert and withdraw the neutron source: the flag the births read, and the 8 x 8 square of
// cells at columns 225..232, rows 247..254 that shows it.
void SinClick(SharedState& s);
void SoutClick(SharedState& s);
void FillSourceSquare(SharedState& s, MaterialCode code);

}  // namespace ostrel
