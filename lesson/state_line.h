#pragma once

// The lesson's state line: whether the safety circuit is armed or tripped and by what, whether
// the source is in, and the next step the rules allow, with every figure it names taken from the
// rules' own thresholds. It is read from what the observer saw, and so keeps a trip's cause
// after the language toggle has emptied Memo1 and after the interlock's refusal has replaced it.

#include <cstdint>
#include <string>

#include "lesson/observer.h"
#include "state/shared_state.h"

namespace ostrel::lesson {

// What a trip was, as the state line names it.
enum class TripKind : std::uint8_t { StartUp, ManualScram, HighDensity, LowDensity, PowerHigh };

// What the state line is read from: the circuit, the last trip, the source, the range, and the
// count over the last seconds (its lowest and highest, since it wanders from tick to tick).
struct StateLineInputs {
  bool tripped = true;
  TripKind cause = TripKind::StartUp;
  bool source_in = false;
  int range_exponent = 2;
  std::int32_t count = 0;   // the newest tick's
  std::int32_t fewest = 0;  // the lowest count over the last kStateLineLookbackTicks
  std::int32_t most = 0;    // and the highest
  float power = 0;          // PowerLevel, percent
};

// The count's lowest and highest over the last 2 s, against which the next step is judged: a
// count that wandered below 3 % of the next range a second ago may well do so again.
inline constexpr std::int64_t kStateLineLookbackTicks = 100;

// Told to assistive tools as it changes, the latest at most this often: the count at the edge of
// a warning wanders across it.
inline constexpr int kStateLineToldApartMs = 3000;

enum class NextStep : std::uint8_t {
  LowerTheRangeToArm,      // tripped outside the lowest range: the interlock refuses
  WaitForThePower,         // tripped, the power above its trip: arming trips again
  WaitForTheDetector,      // tripped in the lowest range above its high-density trip
  Arm,                     // tripped, nothing in the way
  NearThePowerTrip,        // armed above full power
  NearTheHighDensityTrip,  // armed, the detector's bar red
  RaisingWouldTripLow,     // armed, the count below the low-density trip of the next range
  LoweringWouldTripHigh,   // armed, the count above the high-density trip of the range below
  NoTripNear,
};

struct StateLine {
  bool tripped = true;
  TripKind cause = TripKind::StartUp;
  bool source_in = false;
  NextStep next = NextStep::Arm;
  int range_exponent = 2;  // the range the next step names (the lowest, the next, the one below)
};

StateLineInputs StateLineInputsOf(const SharedState& s, const Observer& observer);
StateLine StateLineOf(const StateLineInputs& in);
inline StateLine StateLineOf(const SharedState& s, const Observer& observer) {
  return StateLineOf(StateLineInputsOf(s, observer));
}

// The line in the interface's language, its parts apart by "; ": "Safety circuit tripped
// (Power > 120 %); source in; next: wait until the power falls to 120 % or below".
std::string StateLineText(const SharedState& s, const StateLine& line);

// The rules' own message of a trip's cause (Memo1's text for it), in the current language;
// not for the start-up, which has none.
const std::string& CauseText(const SharedState& s, TripKind cause);
TripKind TripKindOf(const Event& trip);

inline bool operator==(const StateLine& a, const StateLine& b) {
  return a.tripped == b.tripped && a.cause == b.cause && a.source_in == b.source_in &&
         a.next == b.next && a.range_exponent == b.range_exponent;
}

}  // namespace ostrel::lesson
