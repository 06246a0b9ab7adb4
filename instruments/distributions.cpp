#include "instruments/distributions.h"

namespace ostrel {

// Not built yet: no measurement starts.
void Button1Click(SharedState&) {}
void Button2Click(SharedState&) {}
void HorizontalMeasurementStep(SharedState&) {}
void VerticalMeasurementStep(SharedState&) {}

}  // namespace ostrel
