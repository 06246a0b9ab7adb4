// What assistive tools are told, and when: the spacing of tellings, what a click tells, and a
// hidden and shown button's focus, as both shells take them from the one rule.

#include "shell/assistive.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/simulator.h"
#include "tests/support/table_controls.h"

namespace ostrel {
namespace {

using assistive::Spacing;

// A step of a spaced call's life: at `at`, asked for (expecting the wait, or none where a call
// still waits), or the call made, telling or not.
struct SpacingStep {
  double at;
  enum { Ask, Made, MadeTellingNothing, Cancel } what;
  std::optional<double> wait = std::nullopt;  // what an Ask expects
};
struct SpacingCase {
  const char* name;
  std::vector<SpacingStep> steps;
};

TEST(Assistive, ASpacedCallComesAtOnceOrOnceItsWhileIsOver) {
  using S = SpacingStep;
  const std::vector<SpacingCase> cases = {
      {"the first call comes at once, at any time", {{-5000, S::Ask, 0.0}}},
      {"one asked for sooner waits the rest of the while",
       {{0, S::Ask, 0.0}, {0, S::Made}, {300, S::Ask, 700.0}}},
      {"asked for again while one waits: no second call",
       {{0, S::Ask, 0.0}, {0, S::Made}, {300, S::Ask, 700.0}, {600, S::Ask}, {999, S::Ask}}},
      {"the while over to the millisecond: at once",
       {{0, S::Ask, 0.0}, {0, S::Made}, {1000, S::Ask, 0.0}}},
      {"the waiting call made: the next waits from it",
       {{0, S::Ask, 0.0},
        {0, S::Made},
        {300, S::Ask, 700.0},
        {1000, S::Made},
        {1200, S::Ask, 800.0}}},
      {"a call that told nothing leaves the next free",
       {{0, S::Ask, 0.0},
        {0, S::Made},
        {300, S::Ask, 700.0},
        {1000, S::MadeTellingNothing},
        {1200, S::Ask, 0.0}}},
      {"a cancelled call leaves the while of the last one told",
       {{0, S::Ask, 0.0},
        {0, S::Made},
        {300, S::Ask, 700.0},
        {400, S::Cancel},
        {500, S::Ask, 500.0}}},
  };
  for (const SpacingCase& c : cases) {
    Spacing spacing(1000);
    for (const SpacingStep& step : c.steps) {
      switch (step.what) {
        case SpacingStep::Ask:
          EXPECT_EQ(spacing.Ask(step.at), step.wait) << c.name << ", asked at " << step.at;
          break;
        case SpacingStep::Made:
          spacing.Made(step.at, true);
          break;
        case SpacingStep::MadeTellingNothing:
          spacing.Made(step.at, false);
          break;
        case SpacingStep::Cancel:
          spacing.Cancel();
          break;
      }
    }
  }
}

// A reading as told over a running reactor's updates, each (time, reading) expecting what is told.
TEST(Assistive, AReadingIsToldAtMostOnceInAWhileAndTheLatestOnce) {
  struct Update {
    double at;
    const char* reading;
    const char* told;
  };
  struct Case {
    const char* name;
    std::vector<Update> updates;
  };
  const std::vector<Case> cases = {
      {"the first reading at once", {{0, "3", "3"}}},
      {"changes within the while wait, the latest is told once it is over",
       {{0, "3", "3"}, {100, "4", "3"}, {500, "5", "3"}, {999, "6", "3"}, {1000, "6", "6"}}},
      {"a reading back at what was told when the while is over tells nothing, and the next is "
       "free at once",
       {{0, "3", "3"}, {100, "4", "3"}, {1000, "3", "3"}, {1100, "7", "7"}}},
      {"a reading that stays is never told again", {{0, "3", "3"}, {5000, "3", "3"}}},
      {"told at the first update after the while, not before",
       {{0, "3", "3"}, {200, "4", "3"}, {2500, "4", "4"}}},
  };
  for (const Case& c : cases) {
    assistive::Reading reading(1000);
    for (const Update& u : c.updates)
      EXPECT_EQ(reading.Update(u.reading, u.at), u.told) << c.name << ", at " << u.at;
  }
}

// What a click tells is told again where it is the same text as the last: each is a click's.
TEST(Assistive, AClickTellingOfTheSameTextIsToldAgainAndTheLatestWaits) {
  assistive::Telling telling(assistive::kClickTellingsApartMs, /*only_changes=*/false);
  telling.Ask("50", 0);
  EXPECT_EQ(telling.Tellings(), 1u);
  telling.Ask("51", 100);
  telling.Ask("52", 200);
  telling.Catch(499);
  EXPECT_EQ(telling.Told(), "50") << "told before its while is over";
  telling.Catch(500);
  EXPECT_EQ(telling.Told(), "52") << "the latest is told, once";
  EXPECT_EQ(telling.Tellings(), 2u);
  telling.Ask("52", 1000);
  EXPECT_EQ(telling.Tellings(), 3u) << "the same text of a new click is told again";
  EXPECT_FALSE(telling.Due());
}

const controls::Row<MainWindowModel>& RowNamed(const char* name) {
  for (const auto& row : controls::kForm1) {
    if (std::string_view(row.name) == name)
      return row;
  }
  ADD_FAILURE() << "no row " << name;
  return controls::kForm1[0];
}

// A press and what it tells.
std::string Telling(SharedState& s, const test_support::Press& press) {
  const assistive::ClickTelling<MainWindowModel> telling(s.Form1, *press.row, controls::kForm1);
  test_support::PressAsAUser(s, press);
  return telling.After(s.Form1);
}

// Every press of the table: what it changed, and nothing where it changed nothing spoken.
TEST(Assistive, EveryPressTellsOnlyWhatItChangedInWhatItsControlIsCalledDescribedOrSetTo) {
  for (const test_support::Press& press : test_support::PressesOfTheMainWindow()) {
    auto s = test_support::StartedState();
    const assistive::ClickTelling<MainWindowModel> unchanged(s->Form1, *press.row,
                                                             controls::kForm1);
    EXPECT_EQ(unchanged.After(s->Form1), "") << press.row->name << " told with nothing changed";
    const auto before = assistive::SpokenTextsOf(s->Form1, *press.row, controls::kForm1);
    const std::string told = Telling(*s, press);
    const auto after = assistive::SpokenTextsOf(s->Form1, *press.row, controls::kForm1);
    if (told.empty())
      continue;
    EXPECT_TRUE((told == after.name && after.name != before.name) ||
                (told == after.description && after.description != before.description) ||
                (told == after.value && after.value != before.value))
        << press.row->name << " told \"" << told << "\", which its press did not change";
  }
}

TEST(Assistive, AClickTellsTheNameOverTheDescriptionAndNothingOverItsAlarm) {
  {
    // The language's button renamed: its group's heading changes language too, and is not told.
    auto s = test_support::StartedState();
    const std::string told = Telling(*s, {&RowNamed("Language")});
    EXPECT_EQ(told, s->Form1.Language.Caption);
  }
  {
    // A range up: the button's name stays, its description (the range) is told.
    auto s = test_support::StartedState();
    const std::string told = Telling(*s, {&RowNamed("Button3")});
    EXPECT_EQ(told, s->Form1.Accessible.DetectorDescription);
    EXPECT_NE(told, "");
  }
  {
    // A scram changes the safety circuit's state, its description, and writes its alarm, which
    // is heard instead.
    auto s = test_support::StartedState();
    Telling(*s, {&RowNamed("SCR_UP")});
    ASSERT_FALSE(s->Tripped) << "re-armed at the lowest range";
    const std::string state = s->Form1.Accessible.SafetyState;
    EXPECT_EQ(Telling(*s, {&RowNamed("Scram")}), "");
    EXPECT_NE(s->Form1.Memo1.Text, "");
    EXPECT_NE(s->Form1.Accessible.SafetyState, state) << "the fixture no longer shows the fault";
  }
}

// The rod drive's value as text that reads back as the position, and no longer than needed.
TEST(Assistive, TheRodDrivesStepIsToldAsItsPositionInItsShortestText) {
  auto s = test_support::StartedState();
  const test_support::Press up{&RowNamed("SpinButton1")};
  for (int step = 0; step < 30; ++step) {
    const std::string told = Telling(*s, up);
    if (told.empty())
      break;  // fully withdrawn
    EXPECT_EQ(std::stod(told), s->Form1.SpinButton1.Position) << "step " << step;
    EXPECT_LE(told.size(), 5u) << told << " at step " << step;
  }
}

// Every button a rule hides and shows again: seen once as such, and its focus back where shown.
TEST(Assistive, AButtonHiddenAndShownTakesBackTheFocusWhereItShows) {
  for (const auto& row : controls::kForm1) {
    auto* member = std::get_if<ButtonModel MainWindowModel::*>(&row.shows);
    if (member == nullptr)
      continue;
    ButtonModel button = test_support::StartedState()->Form1.**member;
    std::uint64_t shown = static_cast<std::uint64_t>(button.HiddenAndShown);
    EXPECT_FALSE(assistive::HiddenAndShownSince(button, shown)) << row.name;
    ++button.HiddenAndShown;
    EXPECT_TRUE(assistive::HiddenAndShownSince(button, shown)) << row.name;
    EXPECT_FALSE(assistive::HiddenAndShownSince(button, shown)) << row.name << " seen twice";
    for (const bool visible : {true, false}) {
      button.Visible = visible;
      EXPECT_EQ(assistive::TakesFocusBack(button, true), visible) << row.name;
      EXPECT_FALSE(assistive::TakesFocusBack(button, false)) << row.name;
    }
  }
}

}  // namespace
}  // namespace ostrel
