/*
 * Checks the German/English toggle on simulator states built by the test helpers. A started state
 * shows German; LanguageClick rewrites the captions, messages and spoken texts inside SharedState,
 * and the tests read them back from there. Expected wording comes from a table kept here, while
 * the program's own ToggledTexts table serves to show that no row is skipped. Other tests cover
 * what a toggle does to a standing alarm, to plot windows not yet created, and to sentences
 * composed from the range and the measured profiles.
 */
#include <gtest/gtest.h>

#include "control/safety_circuit.h"
#include "instruments/detector_power.h"
#include "instruments/distributions.h"
#include "lang/language.h"
#include "tests/support/simulator.h"

namespace ostrel {
namespace {

// Takes a snapshot in table order, so two snapshots can be compared as whole vectors. A row whose
// target is null becomes "(absent)" instead of being dropped, which keeps the later rows at the
// same index.
std::vector<std::string> AllToggledTexts(SharedState& s) {
  std::vector<std::string> texts;
  for (const Text& t : ToggledTexts()) {
    const std::string* target = t.target(s);
    texts.push_back(target != nullptr ? *target : "(absent)");
  }
  return texts;
}

// The texts the toggle sets, as the program publishes them, written here on their own: a wrong
// text in the program's table fails. (The plot window's legend follows its button, not the
// toggle: tests/distributions_test.cpp.)
struct PublishedText {
  // A plain function pointer is enough because the lambdas that fill it capture nothing. The state
  // is passed in at each call, so one table serves any SharedState.
  const std::string& (*shown)(const SharedState& s);
  const char* english;
  const char* german;
};
// The argument may be a dotted path such as Form1.Label1.Caption, since it is pasted after "s." as
// it stands. The explicit return type makes the lambda return a reference to the live string, not
// a copy.
#define OSTREL_SHOWN(member) [](const SharedState& s) -> const std::string& { return s.member; }
// The Language row runs opposite to the others: the button names the language a click would bring,
// so it reads "Deutsch" while the texts are English. Rows with the same word in both columns, such
// as "horizontal", cannot show a missed switch.
const PublishedText kPublished[] = {
    {OSTREL_SHOWN(Form1.Label1.Caption), "Control Rods", "Steuerstäbe"},
    {OSTREL_SHOWN(Form1.Label2.Caption), "Neutron", "Neutronen-"},
    {OSTREL_SHOWN(Form1.Label3.Caption), "Options", "Optionen"},
    {OSTREL_SHOWN(Form1.Label4.Caption), "Power", "Leistung"},
    {OSTREL_SHOWN(Form1.Label7.Caption), "Neutron Source", "Neutronenquelle"},
    {OSTREL_SHOWN(Form1.Label8.Caption), "Safety Circuit", "Sicherheitskreis"},
    {OSTREL_SHOWN(Form1.Label9.Caption), "Ostrel", "Ostrel"},
    {OSTREL_SHOWN(Form1.Label10.Caption), "Measuring Range", "Mess- bereich"},
    {OSTREL_SHOWN(Form1.Label11.Caption), "Detector", "Detektor"},
    {OSTREL_SHOWN(Form1.Label12.Caption), "Neutron Density", "Neutronendichte-"},
    {OSTREL_SHOWN(Form1.Label13.Caption), "Distributions", "verteilungen"},
    {OSTREL_SHOWN(Form1.Sin.Caption), "IN", "Einfahren"},
    {OSTREL_SHOWN(Form1.Sout.Caption), "OUT", "Ausfahren"},
    {OSTREL_SHOWN(Form1.Slowmo.Caption), "Slow motion", "Zeitlupe"},
    {OSTREL_SHOWN(Form1.Scram.Caption), "SCRAM", "RESA"},
    {OSTREL_SHOWN(Form1.SCR_UP.Caption), "Safety rod up", "Sicherheitsstab ausfahren"},
    {OSTREL_SHOWN(Form1.Button1.Caption), "horizontal", "horizontal"},
    {OSTREL_SHOWN(Form1.Button2.Caption), "vertical", "vertikal"},
    {OSTREL_SHOWN(Form1.Button3.Caption), "higher", "höher"},
    {OSTREL_SHOWN(Form1.Button4.Caption), "lower", "tiefer"},
    {OSTREL_SHOWN(Form1.Language.Caption), "Deutsch", "English"},
    {OSTREL_SHOWN(Form1.Burnout.Caption), "Burnout", "Abbrand"},
    {OSTREL_SHOWN(MsgHighDensity), "Neutron Density > 90 % in selected measuring range",
     "Neutronendichte > 90 % im angewählten Messbereich"},
    {OSTREL_SHOWN(MsgLowDensity), "Neutron Density < 3 % in selected measuring range",
     "Neutronendichte < 3 % im angewählten Messbereich"},
    {OSTREL_SHOWN(MsgPowerHigh), "Power > 120 %", "Leistung > 120 %"},
    {OSTREL_SHOWN(MsgManualScram), "Manually Triggered Scram", "Handauslösung"},
    {OSTREL_SHOWN(MsgNotLowestRange), "Neutron Detector not in Lowest Range!",
     "Neutronendetektor ist nicht im untersten Messbereich!"},
    {OSTREL_SHOWN(Form2.Caption), "Neutron Density Distribution, horizontal",
     "Neutronendichteverteilung horizontal"},
    {OSTREL_SHOWN(Form3.Caption), "NDD, vertical", "NDV vertikal"},
    {OSTREL_SHOWN(Form1.Label15.Caption), "Fissions, total:", "Spaltungen gesamt:"},
};
#undef OSTREL_SHOWN

// The first loop pins German as the starting language, the second checks one click, and the third
// shows that a second click leads back. The rows include the captions of Form2 and Form3, so the
// state must already have both windows.
TEST(Language, EveryPublishedTextInBothLanguages) {
  auto s = test_support::StartedState();
  for (const PublishedText& t : kPublished)
    EXPECT_EQ(t.shown(*s), t.german);
  LanguageClick(*s);
  for (const PublishedText& t : kPublished)
    EXPECT_EQ(t.shown(*s), t.english);
  LanguageClick(*s);
  for (const PublishedText& t : kPublished)
    EXPECT_EQ(t.shown(*s), t.german);
}

// The toggle sets every row of the text table, whatever its target: none is left out.
TEST(Language, TheToggleSetsEveryRowOfTheTable) {
  auto s = test_support::StartedState();
  LanguageClick(*s);
  // Each target is dereferenced without a null check, so the test relies on a state in which all
  // of them exist. The German text is printed on failure to tell which row was missed.
  for (const Text& t : ToggledTexts())
    EXPECT_EQ(*t.target(*s), t.english) << t.german;
}

TEST(Language, TogglingTwiceRestoresEveryTextAndEmptiesTheMemo) {
  auto s = test_support::RenderedState();
  const auto german = AllToggledTexts(*s);
  // ScramClick does nothing on a reactor that is already tripped, so the flag is cleared first to
  // make sure the click raises an alarm.
  s->Tripped = false;
  ScramClick(*s);
  // Without an alarm showing, the checks for an empty white memo below could pass without the
  // toggle having cleared anything.
  ASSERT_EQ(s->Form1.Memo1.Color, kAlarmColor);
  LanguageClick(*s);
  EXPECT_EQ(s->Form1.Memo1.Text, "");
  EXPECT_EQ(s->Form1.Memo1.Color, kWhite);
  EXPECT_TRUE(s->Tripped);  // the trip stays in force
  EXPECT_EQ(s->Form1.Scram.FontColor, kRed);
  LanguageClick(*s);
  // The snapshot dates from before the scram, so this also shows that neither the trip nor the two
  // clicks left a changed text behind.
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
  // No click has happened since the windows were created, so the German caption is in place
  // without one.
  EXPECT_EQ(s->Form3.Caption, "NDV vertikal");
  LanguageClick(*s);
  EXPECT_EQ(s->Form3.Caption, "NDD, vertical");
}

TEST(Language, AnyCaptionButDeutschSelectsEnglishTexts) {
  auto s = test_support::StartedState();
  // The caption itself decides the direction, and the match is exact. If case were ignored,
  // "deutsch" would select German and the scram button would still read "RESA".
  s->Form1.Language.Caption = "deutsch";
  LanguageClick(*s);
  EXPECT_EQ(s->Form1.Language.Caption, "Deutsch");
  EXPECT_EQ(s->Form1.Scram.Caption, "SCRAM");
  EXPECT_EQ(CurrentLegend(*s).fast, std::string("red - Fast Neutrons"));
}

// The expected strings spell out the UTF-8 bytes, C3 B6 for ö and C3 A4 for ä, so they do not
// depend on how this source file is encoded. A hex escape takes in every hex digit after it; here
// each is followed by a letter beyond f, which ends it.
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
  // A reference, so the checks below read the current texts after each click.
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
  // One tally per curve puts each maximum in a known column, 300 for thermal and 120 for fast, and
  // the different columns would expose swapped curves.
  s->HorizThermal[300] = 5;  // as the transport pass tallies them
  s->HorizFast[120] = 2;
  // Calls the measurement step directly, without the timer, so no transport adds to the tallies. A
  // hundred steps complete the measurement, as the assertion below confirms.
  for (int tick = 0; tick < 100; ++tick)
    HorizontalMeasurementStep(*s);
  ASSERT_FALSE(s->HorizMeasuring);
  EXPECT_EQ(s->Form2.CurvesInWords,
            "Highest thermal density at column 300, highest fast density at column 120");
  // The sentence changes language with no new measurement, and the columns 300 and 120 carry over.
  LanguageClick(*s);
  EXPECT_EQ(s->Form2.CurvesInWords,
            "Größte thermische Dichte in Spalte 300, größte schnelle Dichte in Spalte 120");
  s->Form2.Visible = false;  // closed, then measured anew: no profile until it ends
  Button1Click(*s);
  EXPECT_EQ(s->Form2.CurvesInWords, "Noch kein Profil gemessen");
}

}  // namespace
}  // namespace ostrel
