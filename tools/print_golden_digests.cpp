// Runs the golden session and prints its digests, so that any build of the simulator (another
// compiler, another platform) can be held against tests/golden_digests.txt.
//   print_golden_digests               the digests
//   print_golden_digests --map-colours how many pixels of each colour the map shows after the
//                                      first tick, as "RRGGBB count" lines

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "shell/startup.h"
#include "shell/tick.h"
#include "tools/golden_run.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--map-colours") == 0) {
    auto s = std::make_unique<ostrel::SharedState>();
    ostrel::StartUp(*s);
    ostrel::Timer1Timer(*s);
    std::map<ostrel::TColor, int> counts;
    for (int y = 0; y < s->MapBitmap.Height(); ++y) {
      for (int x = 0; x < s->MapBitmap.Width(); ++x)
        ++counts[s->MapBitmap.Pixel(x, y)];
    }
    for (const auto& [colour, count] : counts) {
      std::printf("%02x%02x%02x %d\n", ostrel::RedOf(colour), ostrel::GreenOf(colour),
                  ostrel::BlueOf(colour), count);
    }
    return 0;
  }
  std::fputs(ostrel::golden::FormatDigests(ostrel::golden::RunSession()).c_str(), stdout);
  return 0;
}
