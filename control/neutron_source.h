#pragma once

#include "shell/state.h"

namespace ostrel {

void SinClick(SharedState& s);
void SoutClick(SharedState& s);

}  // namespace ostrel
