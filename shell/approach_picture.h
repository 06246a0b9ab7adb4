#pragma once

// The approach to criticality as a small picture, drawn here for both shells: 1/M of each noted
// reading against the control rod's position, the line through the last points down to where it
// reaches zero, and a mark at that critical position; with its words beside it.

#include <string>

#include "lesson/operating_log.h"
#include "platform/raster.h"
#include "state/shared_state.h"

namespace ostrel {

inline constexpr int kApproachWidth = 216, kApproachHeight = 96;  // at scale 1
// The rod from 0 to 100 % across, 1/M from 0 to this at the top (a count below the first
// noted one gives 1/M above 1).
inline constexpr double kApproachHighest = 1.25;

inline constexpr TColor kApproachPoint = kBlack;
inline constexpr TColor kApproachLine = RGB(0, 70, 200);
inline constexpr TColor kApproachCritical = RGB(220, 0, 0);

// The picture's column of a rod position and row of a 1/M.
int ApproachColumnOf(int width, double rod_percent);
int ApproachRowOf(int height, double inverse_multiplication);

void DrawApproach(Raster& picture, const lesson::Approach& approach);

// "Kritische Stellung: 61,2 %", or what to do for one; and the points for assistive tools.
std::string CriticalPositionText(const SharedState& s, const lesson::Approach& approach);
std::string ApproachSummary(const SharedState& s, const lesson::Approach& approach);

}  // namespace ostrel
