#include <gtest/gtest.h>

#include "control/safety_circuit.h"
#include "instruments/detector_power.h"
#include "instruments/distributions.h"
#include "lang/language.h"
#include "tests/support/simulator.h"

namespace ostrel {
namespace {

std::vector<std::string> AllToggledTexts(SharedState& s) {
  std::vector<std::string> texts;
  for (const Text& t : ToggledTexts()) {
    const std::string* target = t.target(s);
    texts.push_back(target != nullptr ? *target : "(absent)");
  }
  return texts;
}

TEST(Language, EveryTextOfTheTableInBothLanguages) {
  auto s = test_support::StartedState();
  for (const Text& t : ToggledTexts())
    EXPECT_EQ(*t.target(*s), t.german);
  LanguageClick(*s);
  for (const Text& t : ToggledTexts())
    EXPECT_EQ(*t.target(*s), t.english);
  EXPECT_EQ(s->Form1.Language.Caption, "Deutsch");
  EXPECT_EQ(s->Form1.Label10.Caption, "Measuring Range");
  EXPECT_EQ(s->MsgNotLowestRange, "Neutron Detector not in Lowest Range!");
}

TEST(Language, TogglingTwiceRestoresEveryTextAndEmptiesTheMemo) {
  auto s = test_support::RenderedState();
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
  auto s = test_support::NewState(1);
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
  auto s = test_support::StartedState();
  s->Form1.Language.Caption = "deutsch";
  LanguageClick(*s);
  EXPECT_EQ(s->Form1.Language.Caption, "Deutsch");
  EXPECT_EQ(s->Form1.Scram.Caption, "SCRAM");
  EXPECT_EQ(CurrentLegend(*s).fast, std::string("red - Fast Neutrons"));
}

TEST(Language, GermanTextsKeepTheirUmlauts) {
  auto s = test_support::StartedState();
  EXPECT_EQ(s->Form1.Button3.Caption, "h\xC3\xB6her");
  EXPECT_EQ(s->MsgManualScram, "Handausl\xC3\xB6sung");
  EXPECT_EQ(s->MsgHighDensity, "Neutronendichte > 90 % im angew\xC3\xA4hlten Messbereich");
}

// What assistive tools read that is put together from the controls follows each of its parts:
// the range's exponent, the language, a measurement's start and end.
TEST(Language, ComposedSpokenTextsFollowTheRangeTheLanguageAndTheMeasurements) {
  auto s = test_support::RenderedState();
  const AccessibleTexts& a = s->Form1.Accessible;
  EXPECT_EQ(a.RangeName, "10²");
  EXPECT_EQ(a.DetectorDescription, "Messbereich 10²");
  EXPECT_EQ(s->Form2.CurvesInWords, "Noch kein Profil gemessen");
  Button3Click(*s);
  EXPECT_EQ(a.RangeName, "10³");
  LanguageClick(*s);
  EXPECT_EQ(a.DetectorDescription, "measuring range 10³");
  EXPECT_EQ(s->Form3.CurvesInWords, "No profile measured yet");
  Button1Click(*s);
  s->HorizThermal[300] = 5;  // as the transport pass tallies them
  s->HorizFast[120] = 2;
  for (int tick = 0; tick < 100; ++tick)
    HorizontalMeasurementStep(*s);
  ASSERT_FALSE(s->HorizMeasuring);
  EXPECT_EQ(s->Form2.CurvesInWords,
            "Highest thermal density at column 300, highest fast density at column 120");
  LanguageClick(*s);
  EXPECT_EQ(s->Form2.CurvesInWords,
            "Größte thermische Dichte in Spalte 300, größte schnelle Dichte in Spalte 120");
  s->Form2.Visible = false;  // closed, then measured anew: no profile until it ends
  Button1Click(*s);
  EXPECT_EQ(s->Form2.CurvesInWords, "Noch kein Profil gemessen");
}

}  // namespace
}  // namespace ostrel
