// What the page is told for assistive tools, as the module keeps it: readings spaced by their
// kind, and the focus given back to a button a rule hid and showed, only where the page had it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/web/page_description.h"
#include "tests/support/simulator.h"

namespace ostrel {
namespace {

constexpr double kWhile = controls::kReadingsToldApartMs;

// A label read by its caption is told within one while, a gauge within two (its telling is two
// changes on the page); each at once the first time.
TEST(PageAssistive, ALabelIsToldWithinAWhileAndAGaugeWithinTwo) {
  auto s = test_support::StartedState();
  PageAssistive told;
  told.Update(*s, 0);
  ASSERT_NE(told.Told("Label14"), nullptr) << "the fission count is read by its caption";
  ASSERT_NE(told.Told("Gauge1"), nullptr);
  EXPECT_EQ(*told.Told("Label14"), s->Form1.Label14.Caption);
  EXPECT_EQ(*told.Told("Gauge1"), std::to_string(s->Form1.Gauge1.Percent()));
  EXPECT_EQ(told.Told("Label6"), nullptr) << "a label with a spoken name has no reading";
  EXPECT_EQ(told.Told("Label5"), nullptr) << "a label hidden from assistive tools has none";

  s->Form1.Label14.Caption = "12345";
  s->Form1.Gauge1.SetProgress(s->Form1.Gauge1.MaxValue());
  told.Update(*s, kWhile / 2);
  EXPECT_NE(*told.Told("Label14"), "12345") << "told again before its while";
  ASSERT_TRUE(told.Wait(kWhile / 2).has_value()) << "a telling waits, and says when";
  EXPECT_EQ(*told.Wait(kWhile / 2), kWhile / 2);
  told.Update(*s, kWhile);
  EXPECT_EQ(*told.Told("Label14"), "12345");
  EXPECT_NE(*told.Told("Gauge1"), "100") << "a gauge told again after one while";
  told.Update(*s, 2 * kWhile);
  EXPECT_EQ(*told.Told("Gauge1"), "100");
  EXPECT_FALSE(told.Wait(2 * kWhile).has_value()) << "nothing waits once all is told";
}

// Every button of the main window, hidden and shown by a rule, with the page's focus on it, on
// another control, or nowhere.
TEST(PageAssistive, AHiddenAndShownButtonGetsTheFocusBackOnlyWhereThePageHadIt) {
  struct Case {
    const char* name;
    bool focus_on_it, focus_lost_before, visible;
    bool gets_it_back;
  };
  const std::vector<Case> cases = {
      {"the focus on it", true, false, true, true},
      {"the focus on another control", false, false, true, false},
      {"the focus left it before", true, true, true, false},
      {"hidden for good", true, false, false, false},
  };
  for (const auto& row : controls::kForm1) {
    auto* member = std::get_if<ButtonModel MainWindowModel::*>(&row.shows);
    if (member == nullptr)
      continue;
    for (const Case& c : cases) {
      auto s = test_support::StartedState();
      PageAssistive page;
      page.Update(*s, 0);
      page.Focused(c.focus_on_it ? row.name : "Memo1", true);
      if (c.focus_lost_before)
        page.Focused(row.name, false);
      ButtonModel& button = s->Form1.**member;
      ++button.HiddenAndShown;
      button.Visible = c.visible;
      page.Update(*s, 1);
      EXPECT_EQ(page.FocusReturns(), c.gets_it_back ? 1u : 0u) << row.name << ": " << c.name;
      if (c.gets_it_back)
        EXPECT_EQ(page.FocusReturnedTo(), row.name) << row.name << ": " << c.name;
      page.Update(*s, 2);
      EXPECT_LE(page.FocusReturns(), 1u) << row.name << ": given back twice for one hiding";
    }
  }
}

}  // namespace
}  // namespace ostrel
