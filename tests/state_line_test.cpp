// The lesson's state line: what it says for each state of the circuit, the range, the count and
// the source, with the figures of the rules' thresholds; and that a run's trip cause survives the
// language toggle and the interlock's refusal.

#include <gtest/gtest.h>

#include <string>

#include "control/control_rod.h"
#include "control/neutron_source.h"
#include "control/safety_circuit.h"
#include "instruments/detector_power.h"
#include "lang/language.h"
#include "lesson/state_line.h"
#include "shell/tick_driver.h"
#include "tests/support/simulator.h"

namespace ostrel {
namespace {

using lesson::NextStep;
using lesson::StateLineInputs;
using lesson::TripKind;

// Truncates toward zero, so a threshold of 90 prints as "90", where std::to_string on the double
// would give "90.000000". A threshold with a fraction would lose it here.
std::string N(double value) {
  return std::to_string(static_cast<int>(value));
}

// The count that reads `percent` in the range 10^exponent, and the one just above it.
int CountAt(int percent, int exponent) {
  // Builds 10^exponent in integers, so no rounding enters: exponent 3 gives 1000.
  int range = 1;
  for (int i = 0; i < exponent; ++i)
    range *= 10;
  // Multiplies before dividing, since percent / 100 alone would be 0 in integers: 3 % of 10^3 is 3
  // * 1000 / 100 = 30. The largest product here, about 91 * 100000, fits an int.
  return percent * range / 100;
}

// The count now, and its lowest and highest over the last seconds.
struct Counts {
  // The order matters, as the table fills these by position: {90, 0, 91} is 90 now, having been as
  // low as 0 and as high as 91.
  int now, fewest, most;
};
// A count that has not moved: all three figures agree, so a row built with it tests the threshold
// alone and not the memory of the last seconds.
Counts Steady(int count) {
  return {count, count, count};
}

// One row: the inputs of the line and the whole text expected in each language. On an armed row
// `cause` is the last trip's, and the expected text leaves it out.
struct Case {
  const char* name;
  bool tripped;
  TripKind cause;
  int exponent;
  Counts counts;
  float power;
  bool source_in;
  std::string english, german;
};

TEST(StateLine, SaysTheCircuitTheSourceAndTheNextStepTheRulesAllow) {
  // The figures in the advice come from the rules' constants, so they follow a changed threshold.
  // The causes in parentheses below are written out with their numbers and would have to be edited
  // by hand.
  const std::string high = N(kHighDensityPercent), low = N(kLowDensityPercent),
                    power = N(kPowerTripPercent);
  const std::string tripped_en = "Safety circuit tripped",
                    tripped_de = "Sicherheitskreis ausgelöst";
  const std::string armed_en = "Safety circuit armed", armed_de = "Sicherheitskreis scharf";
  const std::string in_en = "; source in; next: ", in_de = "; Quelle eingefahren; als Nächstes: ";
  const std::string out_en = "; source out; next: ",
                    out_de = "; Quelle ausgefahren; als Nächstes: ";
  const std::string arm_en = "the circuit can be armed: “Safety rod up”",
                    arm_de = "der Kreis kann scharf geschaltet werden: „Sicherheitsstab ausfahren“";
  // Most thresholds are tested on both sides. At 10², a count of 29 would read 2.9 % in 10³ and
  // brings the warning against raising, while 30 reads exactly 3 % and brings none. Rows with
  // differing counts show that the extremes decide: 90 now still means waiting if 91 was seen
  // within the last seconds. For lowering, 3000 is 30 % of 10⁴ but 300 % of 10³.
  const Case cases[] = {
      {"start-up", true, TripKind::StartUp, 2, Steady(2), 0, false,
       tripped_en + " (at start-up)" + out_en + arm_en,
       tripped_de + " (beim Programmstart)" + out_de + arm_de},
      {"tripped, count above the high trip", true, TripKind::HighDensity, 2,
       Steady(CountAt(kHighDensityPercent + 1, 2)), 0, true,
       tripped_en + " (Neutron Density > 90 % in selected measuring range)" + in_en +
           "wait until the detector falls to " + high + " % of 10² or below",
       tripped_de + " (Neutronendichte > 90 % im angewählten Messbereich)" + in_de +
           "warten, bis der Detektor auf " + high + " % von 10² oder darunter fällt"},
      {"tripped, count at the high trip", true, TripKind::HighDensity, 2,
       Steady(CountAt(kHighDensityPercent, 2)), 0, true,
       tripped_en + " (Neutron Density > 90 % in selected measuring range)" + in_en + arm_en,
       tripped_de + " (Neutronendichte > 90 % im angewählten Messbereich)" + in_de + arm_de},
      {"tripped, above the high trip a second ago",
       true,
       TripKind::HighDensity,
       2,
       {CountAt(kHighDensityPercent, 2), 0, CountAt(kHighDensityPercent + 1, 2)},
       0,
       true,
       tripped_en + " (Neutron Density > 90 % in selected measuring range)" + in_en +
           "wait until the detector falls to " + high + " % of 10² or below",
       tripped_de + " (Neutronendichte > 90 % im angewählten Messbereich)" + in_de +
           "warten, bis der Detektor auf " + high + " % von 10² oder darunter fällt"},
      {"tripped outside the lowest range", true, TripKind::LowDensity, 3, Steady(20), 0, true,
       tripped_en + " (Neutron Density < 3 % in selected measuring range)" + in_en +
           "arm only in the lowest range: lower the range to 10²",
       tripped_de + " (Neutronendichte < 3 % im angewählten Messbereich)" + in_de +
           "scharf schalten nur im niedrigsten Messbereich: den Bereich auf 10² senken"},
      {"tripped by hand in the top range", true, TripKind::ManualScram, 5, Steady(0), 0, false,
       tripped_en + " (Manually Triggered Scram)" + out_en +
           "arm only in the lowest range: lower the range to 10²",
       tripped_de + " (Handauslösung)" + out_de +
           "scharf schalten nur im niedrigsten Messbereich: den Bereich auf 10² senken"},
      {"tripped, power above its trip", true, TripKind::PowerHigh, 2, Steady(50),
       kPowerTripPercent + 0.5f, false,
       tripped_en + " (Power > 120 %)" + out_en + "wait until the power falls to " + power +
           " % or below",
       tripped_de + " (Leistung > 120 %)" + out_de + "warten, bis die Leistung auf " + power +
           " % oder darunter fällt"},
      {"tripped, power at its trip", true, TripKind::PowerHigh, 2, Steady(50), kPowerTripPercent,
       false, tripped_en + " (Power > 120 %)" + out_en + arm_en,
       tripped_de + " (Leistung > 120 %)" + out_de + arm_de},
      {"armed, raising would trip low", false, TripKind::StartUp, 2,
       Steady(CountAt(kLowDensityPercent, 3) - 1), 0, true,
       armed_en + in_en + "raising the range now would trip on low density (below " + low +
           " % of 10³)",
       armed_de + in_de + "den Bereich jetzt zu erhöhen löst bei niedriger Dichte aus (unter " +
           low + " % von 10³)"},
      {"armed, raising just safe", false, TripKind::StartUp, 2,
       Steady(CountAt(kLowDensityPercent, 3)), 0, true, armed_en + in_en + "no trip near",
       armed_de + in_de + "keine Auslösung nah"},
      {"armed, the count wandered low a second ago",
       false,
       TripKind::HighDensity,
       2,
       {CountAt(kLowDensityPercent, 3) + 10, CountAt(kLowDensityPercent, 3) - 1,
        CountAt(kLowDensityPercent, 3) + 10},
       0,
       true,
       armed_en + in_en + "raising the range now would trip on low density (below " + low +
           " % of 10³)",
       armed_de + in_de + "den Bereich jetzt zu erhöhen löst bei niedriger Dichte aus (unter " +
           low + " % von 10³)"},
      {"armed, the bar red", false, TripKind::StartUp, 3,
       Steady(CountAt(kDetectorRedPercent + 1, 3)), 0, false,
       armed_en + out_en + "near the high-density trip (above " + high +
           " % of 10³): raise the range or insert the rod",
       armed_de + out_de + "nahe der Auslösung bei hoher Dichte (über " + high +
           " % von 10³): den Bereich erhöhen oder den Stab einfahren"},
      {"armed, the bar at its red edge", false, TripKind::StartUp, 2,
       Steady(CountAt(kDetectorRedPercent, 2)), 0, false, armed_en + out_en + "no trip near",
       armed_de + out_de + "keine Auslösung nah"},
      {"armed, the bar red in the top range", false, TripKind::StartUp, 5,
       Steady(CountAt(kDetectorRedPercent + 1, 5)), 0, false,
       armed_en + out_en + "near the high-density trip (above " + high +
           " % of 10⁵): insert the rod",
       armed_de + out_de + "nahe der Auslösung bei hoher Dichte (über " + high +
           " % von 10⁵): den Stab einfahren"},
      {"armed, lowering would trip high", false, TripKind::StartUp, 4,
       Steady(CountAt(kLowDensityPercent, 5)), 0, false,
       armed_en + out_en + "lowering the range now would trip on high density (above " + high +
           " % of 10³)",
       armed_de + out_de + "den Bereich jetzt zu senken löst bei hoher Dichte aus (über " + high +
           " % von 10³)"},
      {"armed above full power", false, TripKind::StartUp, 2, Steady(CountAt(50, 2)),
       kFullPower + 1, false,
       armed_en + out_en + "near the power trip (above " + power + " %): insert the rod",
       armed_de + out_de + "nahe der Leistungsauslösung (über " + power +
           " %): den Stab einfahren"},
      {"armed at full power", false, TripKind::StartUp, 2, Steady(CountAt(50, 2)), kFullPower,
       false, armed_en + out_en + "no trip near", armed_de + out_de + "keine Auslösung nah"},
  };
  // One state serves all the rows, only to supply the texts and the language; what the line says
  // comes from the inputs alone.
  auto s = test_support::StartedState();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StateLineInputs in;
    in.tripped = c.tripped;
    in.cause = c.cause;
    in.range_exponent = c.exponent;
    in.count = c.counts.now;
    in.fewest = c.counts.fewest;
    in.most = c.counts.most;
    in.power = c.power;
    in.source_in = c.source_in;
    // Worked out once and then put into words twice, so the same line must serve both languages.
    const lesson::StateLine line = lesson::StateLineOf(in);
    // Each row relies on starting in German. Stopping here keeps a language left over from the row
    // before from looking like wrong wording.
    ASSERT_FALSE(InterfaceIsEnglish(*s));
    EXPECT_EQ(lesson::StateLineText(*s, line), c.german);
    LanguageClick(*s);
    EXPECT_EQ(lesson::StateLineText(*s, line), c.english);
    // Back to German for the next row. The comparisons above are EXPECTs, so this runs even when
    // one of them fails.
    LanguageClick(*s);
  }
}

// A run driven to the power trip in a raised range: the interlock refuses, the power trip writes
// its message again, the toggle empties Memo1; the line keeps the cause and says what to do,
// and once it says the circuit can be armed, arming holds.
TEST(StateLine, KeepsTheTripsCauseThroughARefusalAndTheToggleAndSaysWhenToArm) {
  auto s = test_support::StartedState(2);
  TickDriver driver(*s);
  // Calls a handler and then tells the driver, as the line is read partly from the driver's
  // observer and must take in what the handler changed.
  auto click = [&](void (*handler)(SharedState&)) {
    handler(*s);
    driver.AfterHandler();
  };
  // Worked out anew at each call from the state and the observer, so it is current after every
  // click and tick.
  auto line = [&] { return lesson::StateLineOf(*s, driver.Observer()); };
  driver.TimerEvent();
  click(SCR_UPClick);
  click(SinClick);
  // All the steps are taken before another tick runs.
  for (int step = 0; step < 24; ++step)
    click(SpinButton1UpClick);
  // The limit ends a run that never trips; the assertion after the loop then fails instead of the
  // test hanging.
  while (!s->Tripped && driver.TicksRun() < 20000) {
    // By now the source has done its part; withdrawing it is why the line further down says
    // "source out".
    if (driver.TicksRun() == 500)
      click(SoutClick);
    // Raising at 80 % stays ahead of the high-density trip at 90 %, and the same count reads about
    // 8 % in the next range, clear of the 3 % low trip. This leaves the power trip to end the run.
    if (s->Form1.Gauge1.Percent() > 80 && s->RangeExponent < 5)
      click(Button3Click);
    driver.TimerEvent();
  }
  // The rest needs this very ending: a power trip, in a range above the lowest, so that arming is
  // refused.
  ASSERT_TRUE(s->Tripped);
  ASSERT_EQ(s->Form1.Memo1.Text, s->MsgPowerHigh);
  ASSERT_GT(s->RangeExponent, kLowestExponent);
  // The refusal overwrites the trip's message in Memo1, so from here the cause cannot be read back
  // from that text.
  click(SCR_UPClick);
  ASSERT_EQ(s->Form1.Memo1.Text, s->MsgNotLowestRange);
  EXPECT_EQ(line().cause, TripKind::PowerHigh);
  EXPECT_EQ(line().next, NextStep::LowerTheRangeToArm);
  driver.TimerEvent();
  // The state starts in German, so one toggle makes the line English, and it must still name the
  // cause with Memo1 empty.
  click(LanguageClick);
  ASSERT_TRUE(s->Form1.Memo1.Text.empty());
  EXPECT_EQ(lesson::StateLineText(*s, line()),
            "Safety circuit tripped (Power > 120 %); source out; next: arm only in the lowest "
            "range: lower the range to 10²");
  while (s->RangeExponent > kLowestExponent)
    click(Button4Click);
  std::int64_t waited = 0;
  while (line().next != NextStep::Arm && waited < 10000) {
    const NextStep next = line().next;
    // In the lowest range only the two waits may come before arming; advice to lower the range
    // again would be wrong.
    EXPECT_TRUE(next == NextStep::WaitForTheDetector || next == NextStep::WaitForThePower)
        << static_cast<int>(next);
    driver.TimerEvent();
    ++waited;
  }
  ASSERT_EQ(line().next, NextStep::Arm) << "never ready after " << waited << " ticks";
  // The same handler that was refused above, now in the lowest range with the line saying to arm.
  click(SCR_UPClick);
  // Arming must hold and not merely be accepted: a trip in any of the next 100 ticks would make
  // the line's advice false.
  for (int tick = 0; tick < 100; ++tick) {
    driver.TimerEvent();
    ASSERT_FALSE(s->Tripped) << "tripped " << tick
                             << " ticks after the line said to arm: " << s->Form1.Memo1.Text;
  }
  EXPECT_FALSE(line().tripped);
  // Arming ends the tripped state but does not clear the remembered cause.
  EXPECT_EQ(line().cause, TripKind::PowerHigh) << "the last trip is still the power's";
}

}  // namespace
}  // namespace ostrel
