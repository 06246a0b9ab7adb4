// Runs the golden scenarios and prints their digests, so that any build of the simulator (another
// compiler, another platform) can be held against tests/golden_digests.txt.
//   print_golden_digests               the digests
//   print_golden_digests --update      writes them into tests/golden_digests.txt, below its header,
//                                      and prints each line that changed with the figures that
//                                      moved, old and new
//   print_golden_digests --map-colours how many pixels of each colour the map shows after the
//                                      first tick, as "RRGGBB count" lines

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// Each digest line of a text by its key, the scenario with its moment or its tick, in the text's
// order.
std::vector<std::pair<std::string, std::string>> LinesByKey(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#')
      continue;
    const auto parts = ostrel::golden::PartsOfLine(line);
    std::string key = parts[0].second;
    // A line at a tick of its own is known by the tick; one at a moment, by the moment.
    if (key.find(' ') == std::string::npos && parts.size() > 1 && parts[1].first == "tick")
      key += " tick " + parts[1].second;
    lines.emplace_back(key, line);
  }
  return lines;
}

// What changed between two lines of the same key: each part, old and new.
std::string ChangesOf(const std::string& before, const std::string& after) {
  std::map<std::string, std::string> old_parts;
  for (const auto& [name, value] : ostrel::golden::PartsOfLine(before))
    old_parts[name] = value;
  std::string changes;
  for (const auto& [name, value] : ostrel::golden::PartsOfLine(after)) {
    const std::string old = old_parts.count(name) ? old_parts[name] : "(none)";
    if (old == value)
      continue;
    changes += changes.empty() ? "" : ", ";
    changes += name == "physics" || name == "controls" ? name + " changed"
                                                       : name + " " + old + " -> " + value;
  }
  return changes;
}

// The file's header (its comment lines) kept, the digest lines written anew; each line that
// changed is named with the figures that moved, old and new.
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
  const auto before = LinesByKey(old_text.str()), after = LinesByKey(digests);
  const std::map<std::string, std::string> old_lines(before.begin(), before.end()),
      new_lines(after.begin(), after.end());
  int changed = 0;
  for (const auto& [key, line] : after) {
    const auto old = old_lines.find(key);
    if (old == old_lines.end()) {
      std::printf("%s: new\n", key.c_str());
      ++changed;
    } else if (old->second != line) {
      std::printf("%s: %s\n", key.c_str(), ChangesOf(old->second, line).c_str());
      ++changed;
    }
  }
  for (const auto& [key, line] : before) {
    if (!new_lines.count(key)) {
      std::printf("%s: gone\n", key.c_str());
      ++changed;
    }
  }
  if (changed == 0)
    std::printf("%s: no scenario changed\n", path);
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
