#pragma once

#include "state/shared_state.h"

namespace ostrel {

// The whole start-up, as the program's entry runs it: Form1 with its design-time content and its
// creation handler FormCreate, then the two plot windows, hidden. The program, the tests, the
// benchmarks and the golden run all start this way; the first tick is the timer's.
void StartUp(SharedState& s);

// Its steps, in that order.
// The main window's design-time content: the two pictures in Image1 and Image2.
void CreateForm1(SharedState& s);
// The main window's creation handler: the start-up of the simulation itself.
void FormCreate(SharedState& s);
void ResetSimulation(SharedState& s);
// The plot windows come into being after the main window's start-up.
void CreateForm2(SharedState& s);
void CreateForm3(SharedState& s);

}  // namespace ostrel
