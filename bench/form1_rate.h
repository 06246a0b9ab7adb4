#pragma once

#include <cstdio>

namespace ostrel {

// Reads and removes --form1_seconds=S from the command line (default 3 s; 0 skips the run).
double TakeForm1SecondsFlag(int& argc, char** argv);

// Runs the real main window with its timer for the given time, the store refilled to 99999 after
// every tick, and prints the ticks per second it held and the resident memory.
void ReportForm1Rate(double seconds, FILE* out);

}  // namespace ostrel
