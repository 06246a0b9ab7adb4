#pragma once

#include <cstdint>

#include "state/shared_state.h"

namespace ostrel {

// The lower and the upper half of SpinButton1: insert and withdraw the control rod by one step
// of five rows. Withdrawing does nothing while the safety circuit is tripped.
void SpinButton1DownClick(SharedState& s);
void SpinButton1UpClick(SharedState& s);

// CRPos := how far the rod is withdrawn, "  0.0 %" to "100.0 %".
void ShowRodPosition(SharedState& s);

// The downward sweep, rows first..last: the rod's lower end enters each row, its upper end leaves
// the row one travel above, and the drive shaft shows again there (in the picture only).
void InsertRodRows(SharedState& s, std::int32_t first, std::int32_t last);
// The upward sweep: the lower end leaves each row, the upper end enters the row one travel above.
void WithdrawRodRows(SharedState& s, std::int32_t first, std::int32_t last);

}  // namespace ostrel
