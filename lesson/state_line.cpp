/*
 * Turns the reactor's present condition into one line of text: whether the circuit is tripped and
 * why, whether the source is in, and which step or nearby trip matters next. Data flows one way:
 * StateLineInputsOf takes a snapshot of the shared state and the observer's recent readings,
 * StateLineOf picks the next step from that snapshot alone, and StateLineText puts the result into
 * the current language. The choice can therefore be exercised with hand-made inputs, without a
 * running reactor. Nothing here changes the shared state or the observer.
 */
#include "lesson/state_line.h"

#include <algorithm>
#include <string>

#include "control/safety_circuit.h"
#include "instruments/detector_power.h"
#include "lang/lesson_texts.h"
#include "lesson/lesson_format.h"
#include "platform/gauge.h"

namespace ostrel::lesson {

namespace {

int RangeOf(int exponent) {
  int range = 1;
  for (int i = 0; i < exponent; ++i)
    range *= kRangeStep;
  return range;
}

// The percent the detector would show of `count` in the range 10^exponent: the gauge's own.
int PercentIn(int exponent, std::int32_t count) {
  // A fresh local gauge, so asking about a neighbouring range leaves the displayed one alone.
  Gauge detector;
  detector.SetMaxValue(RangeOf(exponent));
  detector.SetProgress(count);
  return detector.Percent();
}

}  // namespace

TripKind TripKindOf(const Event& trip) {
  if (trip.kind == EventKind::ManualScram)
    return TripKind::ManualScram;
  // An event that is neither a trip nor a manual scram means no trip has been recorded, so the
  // circuit counts as tripped since start-up.
  if (trip.kind != EventKind::Trip)
    return TripKind::StartUp;
  switch (static_cast<TripCause>(trip.value)) {
    case TripCause::LowDensity:
      return TripKind::LowDensity;
    case TripCause::PowerHigh:
      return TripKind::PowerHigh;
    case TripCause::HighDensity:
      break;
  }
  return TripKind::HighDensity;
}

namespace {

// The tests run in the order the conditions must be cleared: range first, then power, then
// detector. The detector is thus judged only once the lowest range is selected. The line carries
// the lowest exponent because that is the range the operator is told to go to.
StateLine Tripped(const StateLineInputs& in) {
  StateLine line{true, in.cause, in.source_in, NextStep::Arm, kLowestExponent};
  if (in.range_exponent > kLowestExponent)
    line.next = NextStep::LowerTheRangeToArm;
  else if (in.power > kPowerTripPercent)
    line.next = NextStep::WaitForThePower;
  else if (PercentIn(in.range_exponent, in.most) > kHighDensityPercent)
    line.next = NextStep::WaitForTheDetector;
  return line;
}

// The first match wins, so a trip threatening in the present range hides advice about changing
// range. Raising is tested with the fewest count and lowering with the most, the worst reading for
// each move. For example, 200 neutrons fill 20 percent of range 10^3 but only 2 percent of 10^4.
StateLine Armed(const StateLineInputs& in) {
  StateLine line{false, in.cause, in.source_in, NextStep::NoTripNear, in.range_exponent};
  if (in.power > kFullPower) {
    line.next = NextStep::NearThePowerTrip;
  } else if (PercentIn(in.range_exponent, in.most) > kDetectorRedPercent) {
    line.next = NextStep::NearTheHighDensityTrip;
  } else if (in.range_exponent < kHighestExponent &&
             PercentIn(in.range_exponent + 1, in.fewest) < kLowDensityPercent) {
    line.next = NextStep::RaisingWouldTripLow;
    // The text names the range that would trip, not the present one.
    line.range_exponent = in.range_exponent + 1;
  } else if (in.range_exponent > kLowestExponent &&
             PercentIn(in.range_exponent - 1, in.most) > kHighDensityPercent) {
    line.next = NextStep::LoweringWouldTripHigh;
    line.range_exponent = in.range_exponent - 1;
  }
  return line;
}

LessonWord WordOf(NextStep next, int range_exponent) {
  switch (next) {
    case NextStep::LowerTheRangeToArm:
      return LessonWord::NextLowerTheRangeToArm;
    case NextStep::WaitForThePower:
      return LessonWord::NextWaitForThePower;
    case NextStep::WaitForTheDetector:
      return LessonWord::NextWaitForTheDetector;
    case NextStep::Arm:
      return LessonWord::NextArm;
    case NextStep::NearThePowerTrip:
      return LessonWord::NextNearThePowerTrip;
    case NextStep::NearTheHighDensityTrip:
      // At the highest range there is no higher one to move to, so the wording differs.
      return range_exponent < kHighestExponent ? LessonWord::NextNearTheHighDensityTrip
                                               : LessonWord::NextNearTheHighDensityTripAtTheTop;
    case NextStep::RaisingWouldTripLow:
      return LessonWord::NextRaisingWouldTripLow;
    case NextStep::LoweringWouldTripHigh:
      return LessonWord::NextLoweringWouldTripHigh;
    case NextStep::NoTripNear:
      break;
  }
  return LessonWord::NextNoTripNear;
}

// The first figure of a step's words: the threshold it is about.
std::string FigureOf(const SharedState& s, NextStep next) {
  switch (next) {
    case NextStep::WaitForThePower:
    case NextStep::NearThePowerTrip:
      return Decimal(s, kPowerTripPercent, 0);
    case NextStep::WaitForTheDetector:
    case NextStep::NearTheHighDensityTrip:
    case NextStep::LoweringWouldTripHigh:
      return std::to_string(kHighDensityPercent);
    case NextStep::RaisingWouldTripLow:
      return std::to_string(kLowDensityPercent);
    case NextStep::Arm:
      return s.Form1.SCR_UP.Caption;
    case NextStep::LowerTheRangeToArm:
    case NextStep::NoTripNear:
      break;
  }
  return {};
}

}  // namespace

StateLineInputs StateLineInputsOf(const SharedState& s, const Observer& observer) {
  StateLineInputs in;
  in.tripped = s.Tripped;
  in.cause = TripKindOf(observer.LastTrip());
  in.source_in = s.SourceIn;
  in.range_exponent = s.RangeExponent;
  in.count = s.NextFree - 1;
  // Starting from the present count keeps both extremes valid even when the loop below finds no
  // readings.
  in.fewest = in.most = in.count;
  // Both ends are included, hence the + 1: at tick 500, a lookback of 50 would start at 451.
  const std::int64_t first =
      std::max(observer.OldestTickKept(), observer.Ticks() - kStateLineLookbackTicks + 1);
  for (std::int64_t tick = first; tick <= observer.Ticks(); ++tick) {
    const std::int32_t count = observer.ReadingOfTick(tick).count;
    in.fewest = std::min(in.fewest, count);
    in.most = std::max(in.most, count);
  }
  in.power = s.PowerLevel;
  return in;
}

StateLine StateLineOf(const StateLineInputs& in) {
  return in.tripped ? Tripped(in) : Armed(in);
}

std::string StateLineText(const SharedState& s, const StateLine& line) {
  std::string text =
      LessonTextOf(s, line.tripped ? LessonWord::CircuitTripped : LessonWord::CircuitArmed);
  if (line.tripped) {
    text += " (";
    // Start-up must be caught here, since CauseText would answer it with the high-density message.
    text += line.cause == TripKind::StartUp
                ? std::string(LessonTextOf(s, LessonWord::TrippedAtStartUp))
                : CauseText(s, line.cause);
    text += ")";
  }
  text += "; ";
  text += LessonTextOf(s, line.source_in ? LessonWord::SourceIsIn : LessonWord::SourceIsOut);
  text += "; ";
  text += LessonTextOf(s, LessonWord::NextStep);
  text += ": ";
  text += Filled(LessonTextOf(s, WordOf(line.next, line.range_exponent)), FigureOf(s, line.next),
                 RangeText(line.range_exponent));
  return text;
}

// The reference points into `s`, so it must not outlive it.
const std::string& CauseText(const SharedState& s, TripKind cause) {
  switch (cause) {
    case TripKind::ManualScram:
      return s.MsgManualScram;
    case TripKind::LowDensity:
      return s.MsgLowDensity;
    case TripKind::PowerHigh:
      return s.MsgPowerHigh;
    case TripKind::HighDensity:
    case TripKind::StartUp:
      break;
  }
  return s.MsgHighDensity;
}

}  // namespace ostrel::lesson
