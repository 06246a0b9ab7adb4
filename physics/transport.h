#pragma once

#include "state/shared_state.h"

namespace ostrel {

// The first pass of a simulation tick: for each neutron, the distribution tallies, the thermal
// random walk on matter, the move, leakage at the map's edge and its square in the frame.
void TransportPass(SharedState& s);

}  // namespace ostrel
