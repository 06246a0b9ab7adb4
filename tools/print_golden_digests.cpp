// Runs the golden scenarios and prints their digests, so that any build of the simulator (another
// compiler, another platform) can be held against tests/golden_digests.txt.
//   print_golden_digests               the digests
//   print_golden_digests --update      writes them into tests/golden_digests.txt, below its header,
//                                      and says which scenarios changed
//   print_golden_digests --map-colours how many pixels of each colour the map shows after the
//                                      first tick, as "RRGGBB count" lines

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "shell/startup.h"
#include "shell/tick.h"
#include "tools/golden_run.h"

namespace {

int PrintMapColours() {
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

// The scenario each digest line of a text names, with the line.
std::multimap<std::string, std::string> LinesByScenario(const std::string& text) {
  std::multimap<std::string, std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#')
      lines.emplace(line.substr(0, line.find(' ')), line);
  }
  return lines;
}

// The file's header (its comment lines) kept, the digest lines written anew; the scenarios whose
// lines differ from the old ones are named.
int Update(const std::string& digests) {
  const char* path = OSTREL_GOLDEN_DIGESTS;
  std::ifstream old_file(path);
  std::stringstream old_text;
  old_text << old_file.rdbuf();
  std::string header;
  std::istringstream in(old_text.str());
  for (std::string line; std::getline(in, line) && (line.empty() || line[0] == '#');)
    header += line + "\n";
  std::ofstream out(path, std::ios::trunc);
  out << header << digests;
  if (!out) {
    std::fprintf(stderr, "print_golden_digests: cannot write %s\n", path);
    return 1;
  }
  const auto before = LinesByScenario(old_text.str()), after = LinesByScenario(digests);
  std::set<std::string> changed;
  for (const auto* lines : {&before, &after}) {
    for (const auto& [scenario, line] : *lines) {
      const auto& others = lines == &before ? after : before;
      auto [first, last] = others.equal_range(scenario);
      bool found = false;
      for (auto it = first; it != last; ++it)
        found |= it->second == line;
      if (!found)
        changed.insert(scenario);
    }
  }
  if (changed.empty())
    std::printf("%s: no scenario changed\n", path);
  for (const std::string& scenario : changed)
    std::printf("%s: %s changed\n", path, scenario.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--map-colours") == 0)
    return PrintMapColours();
  const std::string digests = ostrel::golden::FormatDigests(ostrel::golden::RunAll());
  if (argc == 2 && std::strcmp(argv[1], "--update") == 0)
    return Update(digests);
  if (argc != 1) {
    std::fprintf(stderr, "usage: print_golden_digests [--update | --map-colours]\n");
    return 2;
  }
  std::fputs(digests.c_str(), stdout);
  return 0;
}
