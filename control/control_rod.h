#pragma once

#include "shell/state.h"

namespace ostrel {

// The lower and the upper half of SpinButton1: insert and withdraw the control rod by one step.
void SpinButton1DownClick(SharedState& s);
void SpinButton1UpClick(SharedState& s);

}  // namespace ostrel
