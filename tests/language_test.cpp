#include <gtest/gtest.h>

#include "control/safety_circuit.h"
#include "lang/language.h"
#include "test_support.h"

namespace ostrel {
namespace {

std::vector<std::string> AllToggledTexts(SharedState& s) {
  std::vector<std::string> texts;
  for (const Text& t : kToggledTexts) {
    const std::string* target = TextTarget(s, t.id);
    texts.push_back(target != nullptr ? *target : "(absent)");
  }
  return texts;
}

TEST(Language, EveryTextOfTheTableInBothLanguages) {
  auto s = testing::StartedState();
  for (const Text& t : kToggledTexts)
    EXPECT_EQ(*TextTarget(*s, t.id), t.german);
  LanguageClick(*s);
  for (const Text& t : kToggledTexts)
    EXPECT_EQ(*TextTarget(*s, t.id), t.english);
  EXPECT_EQ(s->Form1.Language.Caption, "Deutsch");
  EXPECT_EQ(s->Form1.Label10.Caption, "Measuring Range");
  EXPECT_EQ(s->MsgNotLowestRange, "Neutron Detector not in Lowest Range!");
}

TEST(Language, TogglingTwiceRestoresEveryTextAndEmptiesTheMemo) {
  auto s = testing::RenderedState();
  const auto german = AllToggledTexts(*s);
  s->Tripped = false;
  ScramClick(*s);
  ASSERT_EQ(s->Form1.Memo1.Color, kAlarmColor);
  LanguageClick(*s);
  EXPECT_EQ(s->Form1.Memo1.Text, "");
  EXPECT_EQ(s->Form1.Memo1.Color, kWhite);
  EXPECT_TRUE(s->Tripped);  // the trip stays in force
  EXPECT_EQ(s->Form1.Scram.FontColor, kRed);
  LanguageClick(*s);
  EXPECT_EQ(AllToggledTexts(*s), german);
  EXPECT_EQ(s->Form1.Memo1.Text, "");
}

TEST(Language, PlotWindowCaptionsAreLeftAloneBeforeTheWindowsExist) {
  auto s = testing::NewState(1);
  CreateForm1(*s);
  FormCreate(*s);  // its language step runs before Form2 and Form3 are created
  EXPECT_FALSE(s->Form2.Exists);
  EXPECT_EQ(s->Form2.Caption, "");
  CreateForm2(*s);
  CreateForm3(*s);
  EXPECT_EQ(s->Form3.Caption, "NDV vertikal");
  LanguageClick(*s);
  EXPECT_EQ(s->Form3.Caption, "NDD, vertical");
}

TEST(Language, AnyCaptionButDeutschSelectsEnglishTexts) {
  auto s = testing::StartedState();
  s->Form1.Language.Caption = "deutsch";
  LanguageClick(*s);
  EXPECT_EQ(s->Form1.Language.Caption, "Deutsch");
  EXPECT_EQ(s->Form1.Scram.Caption, "SCRAM");
  EXPECT_EQ(CurrentLegend(*s).fast, std::string("red - Fast Neutrons"));
}

TEST(Language, GermanTextsKeepTheirUmlauts) {
  auto s = testing::StartedState();
  EXPECT_EQ(s->Form1.Button3.Caption, "h\xC3\xB6her");
  EXPECT_EQ(s->MsgManualScram, "Handausl\xC3\xB6sung");
  EXPECT_EQ(s->MsgHighDensity, "Neutronendichte > 90 % im angew\xC3\xA4hlten Messbereich");
}

}  // namespace
}  // namespace ostrel
