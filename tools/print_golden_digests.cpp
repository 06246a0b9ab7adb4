// Runs the golden session and prints its digests, so that any build of the simulator (another
// compiler, another platform) can be held against tests/golden_digests.txt.

#include <cstdio>

#include "tools/golden_run.h"

int main() {
  std::fputs(ostrel::golden::FormatDigests(ostrel::golden::RunSession()).c_str(), stdout);
  return 0;
}
