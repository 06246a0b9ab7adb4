#include "control/neutron_source.h"

namespace ostrel {

// Not built yet: the source stays out.
void SinClick(SharedState&) {}
void SoutClick(SharedState&) {}

}  // namespace ostrel
