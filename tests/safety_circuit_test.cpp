/*
 * Drives the trip and arm functions directly on a freshly rendered state and checks what they
 * leave in the map, the memo, the captions and the rod. No test runs a whole tick: a test presses
 * button handlers, sets a neutron count or power level, then calls the detector or power check
 * itself. Order matters throughout, because the circuit starts tripped and can be armed only in
 * the lowest measuring range, so tests arm first and raise the range afterwards.
 */
#include <gtest/gtest.h>

#include "control/control_rod.h"
#include "control/safety_circuit.h"
#include "instruments/detector_power.h"
#include "lang/language.h"
#include "tests/support/simulator.h"

namespace ostrel {
namespace {

using test_support::RenderedState;

// googletest builds a new fixture for each test and each parameter, so a trip or range change in
// one cannot reach the next.
class SafetyCircuitTest : public ::testing::Test {
 protected:
  void SetUp() override { s_ = RenderedState(); }

  // Counts over the whole map: 2112 means the safety rod is in, 0 that its channel is empty.
  int SafetyRodCells() const { return test_support::CountCodes(*s_)[SafetyRod]; }
  // Checks both ways over the rod's five columns: each row from first to last must be rod, and no
  // row outside them may be, so leftovers of a sweep fail too.
  bool RodCoversRows(int first, int last) const {
    for (int y = 0; y < kGridSize; ++y) {
      const bool want = y >= first && y <= last;
      for (int x = 252; x <= 256; ++x) {
        if ((s_->CoreMap[x][y] == ControlRod) != want)
          return false;
      }
    }
    return true;
  }
  // Works only in the lowest range. A failed ASSERT here leaves this helper but not the calling
  // test, which runs on.
  void Arm() {
    SCR_UPClick(*s_);
    ASSERT_FALSE(s_->Tripped);
  }
  void Withdraw(int clicks) {
    for (int i = 0; i < clicks; ++i)
      SpinButton1UpClick(*s_);
  }
  // The detector as the tick leaves it for the trip check.
  void Reading(int neutrons) {
    // Slots 1 to NextFree - 1 count as live, so 90 neutrons need NextFree 91. The records
    // themselves are not filled in; only the count is meaningful.
    s_->NextFree = neutrons + 1;
    DetectorStep(*s_);
  }
  std::unique_ptr<SharedState> s_;
};

TEST_F(SafetyCircuitTest, StartsTrippedWithBothRodsInAndReArmsInTheLowestRange) {
  EXPECT_TRUE(s_->Tripped);
  EXPECT_EQ(SafetyRodCells(), 2112);
  EXPECT_EQ(s_->Form1.Memo1.Text, "");
  SCR_UPClick(*s_);
  EXPECT_FALSE(s_->Tripped);
  EXPECT_EQ(SafetyRodCells(), 0);
  EXPECT_EQ(s_->Form1.Memo1.Color, kWhite);
  // Pressed again while armed: only the memo is cleared.
  s_->Form1.Memo1.Text = "typed";
  // A copy of the whole grid, so that a single cell written by the second press would show.
  const Grid grid = s_->CoreMap;
  SCR_UPClick(*s_);
  EXPECT_EQ(s_->Form1.Memo1.Text, "");
  EXPECT_EQ(s_->CoreMap, grid);
}

// What the safety buttons say of the circuit to assistive tools, through every way it trips and
// is armed, and in the other language.
TEST_F(SafetyCircuitTest, TheSafetyButtonsDescribeArmedAndTripped) {
  constexpr const char* kTripped = "Sicherheitskreis ausgelöst";
  constexpr const char* kArmed = "Sicherheitskreis scharf";
  // A reference, not a copy: each check below sees the text as the latest call left it.
  const std::string& said = s_->Form1.Accessible.SafetyState;
  EXPECT_EQ(said, kTripped);  // from the start
  SCR_UPClick(*s_);
  EXPECT_EQ(said, kArmed);
  ScramClick(*s_);
  EXPECT_EQ(said, kTripped);
  SCR_UPClick(*s_);
  s_->PowerLevel = 121;
  CheckPowerTrip(*s_);
  EXPECT_EQ(said, kTripped);
  s_->PowerLevel = 0;
  SCR_UPClick(*s_);
  // Sets the gauge without going through the neutron count; 95 lies above the 90 % limit of the
  // lowest range.
  s_->Form1.Gauge1.SetProgress(95);
  CheckDetectorTrip(*s_);
  EXPECT_EQ(said, kTripped);
  Button3Click(*s_);
  SCR_UPClick(*s_);  // refused outside the lowest range: still tripped
  EXPECT_EQ(said, kTripped);
  LanguageClick(*s_);
  EXPECT_EQ(said, "Safety circuit tripped");
  Button4Click(*s_);
  SCR_UPClick(*s_);
  EXPECT_EQ(said, "Safety circuit armed");
}

TEST_F(SafetyCircuitTest, InterlockOutsideTheLowestRangeChangesNothingElse) {
  // Tripped comes first because that is the starting state. The Button4Click that ends the first
  // pass brings the lowest range back, without which Arm would be refused in the second.
  for (bool armed : {false, true}) {
    if (armed)
      Arm();
    Button3Click(*s_);
    const Grid grid = s_->CoreMap;
    const bool tripped = s_->Tripped;
    SCR_UPClick(*s_);
    EXPECT_EQ(s_->Form1.Memo1.Text, s_->MsgNotLowestRange);
    EXPECT_EQ(s_->Form1.Memo1.Color, kAlarmColor);
    EXPECT_EQ(s_->Tripped, tripped);
    EXPECT_EQ(s_->CoreMap, grid);
    Button4Click(*s_);
  }
}

TEST_F(SafetyCircuitTest, ManualScramFromAWithdrawnRod) {
  Arm();
  Withdraw(10);
  ScramClick(*s_);
  EXPECT_TRUE(s_->Tripped);
  EXPECT_EQ(s_->Form1.Memo1.Text, "Handauslösung");
  EXPECT_EQ(s_->Form1.Memo1.Color, 0x8080FFu);
  EXPECT_EQ(s_->Form1.Scram.FontColor, kRed);
  EXPECT_EQ(SafetyRodCells(), 2112);
  EXPECT_EQ(s_->RodPos, 341);
  EXPECT_EQ(s_->Form1.CRPos.Caption, "  0.0 %");
  // It stood at rows 119..290; the sweep from 291 down brought it to 170..341.
  EXPECT_TRUE(RodCoversRows(170, 341));
  // Scram while tripped: nothing at all.
  s_->Form1.Memo1.Text = "unchanged";
  ScramClick(*s_);
  EXPECT_EQ(s_->Form1.Memo1.Text, "unchanged");
}

TEST_F(SafetyCircuitTest, ManualScramWithTheRodFullyInSweepsNoRow) {
  Arm();
  const Grid grid = s_->CoreMap;
  // A sweep that moves the rod rewrites this caption, so a surviving marker shows that none did.
  s_->Form1.CRPos.Caption = "marker";
  ScramClick(*s_);
  EXPECT_EQ(s_->Form1.CRPos.Caption, "marker");
  EXPECT_EQ(SafetyRodCells(), 2112);
  for (int x = 252; x <= 256; ++x) {
    for (int y = 0; y < kGridSize; ++y)
      EXPECT_EQ(s_->CoreMap[x][y], grid[x][y]);
  }
}

// Each click on higher multiplies the range by ten, from 100. One click gives 1000, so the limits
// are 30 and 900: 30 stands, 29 and 910 trip. Three clicks give 100000, with the lower limit at
// 3000. In the lowest range 0 neutrons do not trip, as the lower limit does not apply there.
struct DensityCase {
  int range_clicks, neutrons;
  bool trips;
  const char* message;
};

// googletest finds this by argument-dependent lookup and names a failing case with it instead of
// dumping its bytes.
void PrintTo(const DensityCase& c, std::ostream* os) {
  *os << c.neutrons << " neutrons after " << c.range_clicks << " clicks on higher";
}

class DensityTripTest : public SafetyCircuitTest,
                        public ::testing::WithParamInterface<DensityCase> {};

TEST_P(DensityTripTest, TripsExactlyPastItsThresholds) {
  const DensityCase& c = GetParam();
  // Before the range clicks, since arming is refused once the range is raised.
  Arm();
  for (int i = 0; i < c.range_clicks; ++i)
    Button3Click(*s_);
  Reading(c.neutrons);
  CheckDetectorTrip(*s_);
  EXPECT_EQ(s_->Tripped, c.trips);
  EXPECT_EQ(s_->Form1.Memo1.Text, c.message);
  EXPECT_EQ(s_->Form1.Scram.HiddenAndShown, c.trips ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, DensityTripTest,
    ::testing::Values(
        DensityCase{0, 90, false, ""},
        DensityCase{0, 91, true, "Neutronendichte > 90 % im angewählten Messbereich"},
        DensityCase{0, 0, false, ""}, DensityCase{1, 30, false, ""},
        DensityCase{1, 29, true, "Neutronendichte < 3 % im angewählten Messbereich"},
        DensityCase{1, 910, true, "Neutronendichte > 90 % im angewählten Messbereich"},
        DensityCase{3, 2999, true, "Neutronendichte < 3 % im angewählten Messbereich"},
        DensityCase{3, 3000, false, ""}));

TEST_F(SafetyCircuitTest, DetectorTripDropsTheRodWithTheFullSweep) {
  Arm();
  Withdraw(7);
  Reading(95);
  CheckDetectorTrip(*s_);
  EXPECT_EQ(s_->Form1.CRPos.Caption, "  0.0 %");
  EXPECT_TRUE(RodCoversRows(170, 341));
  // Column 254 is the middle of 252..256, where the drive shaft is drawn. It exists only in the
  // picture: the pixels are steel-coloured while the cells stay air. Legend colours are indexed by
  // material code plus one.
  for (int y = 0; y <= 169; ++y) {
    EXPECT_EQ(s_->MapBitmap.Pixel(254, y), s_->LegendColors[Steel + 1]) << y;
    EXPECT_EQ(s_->CoreMap[254][y], Air);
  }
  EXPECT_EQ(s_->Form1.Scram.FontColor, kRed);
  EXPECT_EQ(SafetyRodCells(), 2112);
}

// Unlike the manual scram, this trip sweeps even with the rod fully in, yet the position caption
// is left alone.
TEST_F(SafetyCircuitTest, DetectorTripWithTheRodFullyInLeavesItsReadingAndStillSweeps) {
  Arm();
  s_->Form1.CRPos.Caption = "marker";
  Reading(95);
  CheckDetectorTrip(*s_);
  EXPECT_EQ(s_->Form1.CRPos.Caption, "marker");
  EXPECT_TRUE(RodCoversRows(170, 341));
}

TEST_F(SafetyCircuitTest, ScramCaptionTurnsBlackOnATrippedTickInTheLowestRangeBelowNinety) {
  Arm();
  ScramClick(*s_);
  Reading(10);
  // Taking the reading does not touch the caption; the trip check that follows turns it black.
  EXPECT_EQ(s_->Form1.Scram.FontColor, kRed);
  CheckDetectorTrip(*s_);
  EXPECT_EQ(s_->Form1.Scram.FontColor, kBlack);
}

TEST_F(SafetyCircuitTest, ScramCaptionOfATripInRange1000StaysRedUntilTheRangeComesDown) {
  Arm();
  Button3Click(*s_);
  // 10 of 1000 is 1 %, below the 3 % limit, so this trips. The same count read again in the range
  // of 100 is 10 %, which lets the caption turn black.
  Reading(10);
  CheckDetectorTrip(*s_);
  EXPECT_TRUE(s_->Tripped);
  CheckDetectorTrip(*s_);
  EXPECT_EQ(s_->Form1.Scram.FontColor, kRed);
  Button4Click(*s_);
  Reading(10);
  CheckDetectorTrip(*s_);
  EXPECT_EQ(s_->Form1.Scram.FontColor, kBlack);
  SCR_UPClick(*s_);
  EXPECT_FALSE(s_->Tripped);
}

TEST_F(SafetyCircuitTest, PowerTripRepeatsEveryTickAndUndoesAReArm) {
  Arm();
  Withdraw(3);
  s_->PowerLevel = 120.0f;
  CheckPowerTrip(*s_);
  EXPECT_FALSE(s_->Tripped);  // strictly above 120
  s_->PowerLevel = 120.5f;
  CheckPowerTrip(*s_);
  EXPECT_TRUE(s_->Tripped);
  EXPECT_EQ(s_->Form1.Memo1.Text, "Leistung > 120 %");
  EXPECT_EQ(s_->Form1.Scram.FontColor, kBlack);  // the power trip leaves the caption alone
  EXPECT_EQ(s_->Form1.Scram.HiddenAndShown, 0);
  EXPECT_TRUE(RodCoversRows(170, 341));
  // Arming does not look at the power, so it succeeds at 120.5 and lifts the safety rod out; the
  // next power check drops it again.
  SCR_UPClick(*s_);
  EXPECT_FALSE(s_->Tripped);
  EXPECT_EQ(SafetyRodCells(), 0);
  CheckPowerTrip(*s_);
  EXPECT_TRUE(s_->Tripped);
  EXPECT_EQ(SafetyRodCells(), 2112);
  EXPECT_EQ(s_->Form1.Memo1.Text, "Leistung > 120 %");
}

TEST_F(SafetyCircuitTest, DetectorAndPowerTripInOneTickEndWithThePowerMessage) {
  Arm();
  Reading(99);
  CheckDetectorTrip(*s_);
  // The circuit is already tripped here, and the power check still replaces the detector's
  // message. The red caption is the detector trip's and stays.
  s_->PowerLevel = 130;
  CheckPowerTrip(*s_);
  EXPECT_EQ(s_->Form1.Memo1.Text, s_->MsgPowerHigh);
  EXPECT_EQ(s_->Form1.Scram.FontColor, kRed);
}

}  // namespace
}  // namespace ostrel
