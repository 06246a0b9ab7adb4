// The control table itself: no two controls the main window shows stand over each other, unless
// the layout puts them so on purpose.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "shell/control_table.h"
#include "tests/support/simulator.h"
#include "tests/support/table_controls.h"

namespace ostrel {
namespace {

bool Overlap(const layout::Box& a, const layout::Box& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// The pairs the layout stands one over the other on purpose, each with why.
const std::set<std::pair<std::string, std::string>> kPlacedOver = {
    // The overload gauge stands on top of the power gauge, the two frames sharing one line.
    {"Power", "Power1"},
};

// Every pair of controls the main window shows at start-up whose boxes meet, but for the pairs
// placed so.
TEST(ControlTable, NoTwoShownControlsOfTheMainWindowOverlapUnlessPlacedSo) {
  auto s = test_support::StartedState();
  const auto rows = controls::kForm1;
  std::set<std::pair<std::string, std::string>> met;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      const auto& a = rows[i];
      const auto& b = rows[j];
      if (a.box.width == 0 || b.box.width == 0 || !test_support::Shown(a, s->Form1) ||
          !test_support::Shown(b, s->Form1))
        continue;
      if (!Overlap(a.box, b.box))
        continue;
      const std::pair<std::string, std::string> pair{a.name, b.name}, back{b.name, a.name};
      met.insert(kPlacedOver.count(back) ? back : pair);
      EXPECT_TRUE(kPlacedOver.count(pair) || kPlacedOver.count(back))
          << a.name << " and " << b.name << " stand over each other";
    }
  }
  // An allowed pair that no longer meets is left over: the table says so.
  for (const auto& pair : kPlacedOver)
    EXPECT_TRUE(met.count(pair)) << pair.first << " and " << pair.second << " no longer meet";
}

}  // namespace
}  // namespace ostrel
