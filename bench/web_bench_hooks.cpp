// For the page's benchmark only, in a module of its own (build/web-bench/): fills the store to
// 99999 neutrons, as the desktop's main-window benchmark does after every tick, and runs the
// simulation's phases alone, as the native full-store benchmark times them (the whole tick also
// copies the frame into Image1 and runs the measurements and the frame load).

#include <emscripten/emscripten.h>

#include "shell/tick.h"
#include "state/shared_state.h"
#include "tests/support/full_store.h"

namespace ostrel {
SharedState& WebState();
}

extern "C" EMSCRIPTEN_KEEPALIVE void ostrel_fill_store() {
  ostrel::test_support::FillStore(ostrel::WebState(), 1);
}

extern "C" EMSCRIPTEN_KEEPALIVE void ostrel_simulation_step() {
  ostrel::SimulationStep(ostrel::WebState());
}
