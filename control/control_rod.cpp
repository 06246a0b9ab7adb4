#include "control/control_rod.h"

namespace ostrel {

// The rod drive comes with the control issue; until then a click moves nothing.
void SpinButton1DownClick(SharedState&) {}
void SpinButton1UpClick(SharedState&) {}

}  // namespace ostrel
