#include "instruments/detector_power.h"

namespace ostrel {

// Not built yet: the gauges stay at zero.
void DetectorStep(SharedState&) {}
void PowerStep(SharedState&) {}
void Button3Click(SharedState&) {}
void Button4Click(SharedState&) {}
void BurnoutClick(SharedState&) {}

}  // namespace ostrel
