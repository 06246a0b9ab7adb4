#include "control/safety_circuit.h"

namespace ostrel {

// Not built yet: the circuit stays as start-up left it.
void ScramClick(SharedState&) {}
void SCR_UPClick(SharedState&) {}
void CheckDetectorTrip(SharedState&) {}
void CheckPowerTrip(SharedState&) {}

}  // namespace ostrel
