#pragma once

#include <cstdio>

namespace ostrel {

// Reads and removes a flag of ours such as "--form1_seconds=" and its number from the command
// line, before the benchmark library reads the rest; the default where it is not given.
double TakeNumberFlag(int& argc, char** argv, const char* flag, double fallback);

// Runs, for --form1_seconds=S (default 3 s; 0 skips the run), the real main window with its timer
// for the given time, the store refilled to 99999 after every tick, and prints the ticks per second
// it held and the resident memory.
void ReportForm1Rate(double seconds, FILE* out);

}  // namespace ostrel
