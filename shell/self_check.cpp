#include "shell/self_check.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "shell/control_table.h"
#include "state/materials.h"

namespace ostrel {
namespace {

// A fuel cell's burn-up count, at which it fissions no more.
constexpr std::uint8_t kMostBurnUp = 50;

bool StoreSound(const SharedState& s) {
  if (s.NextFree < 1 || s.NextFree > kStoreSlots)
    return false;
  for (std::int32_t slot = 1; slot < s.NextFree; ++slot) {
    if (!s.Neutrons.Alive[slot])
      return false;
  }
  return true;
}

// The rod's cells as its place has them: within its columns, rod on every row it covers after
// any sweep (its lower end's row and its upper end's may be either), none below it down to its
// lowest place or above it.
bool RodWhereItsPlaceSays(const SharedState& s) {
  if (s.RodPos < s.RodMinY || s.RodPos > s.RodMaxY)
    return false;
  const std::int32_t top = s.RodPos - (s.RodMaxY - s.RodMinY);
  for (std::int32_t x = s.RodMinX; x <= s.RodMaxX; ++x) {
    for (std::int32_t y = 0; y <= s.RodMaxY; ++y) {
      const bool rod = s.CoreMap[x][y] == ControlRod;
      if ((y > top && y < s.RodPos && !rod) || ((y < top || y > s.RodPos) && rod))
        return false;
    }
  }
  return true;
}

// The safety rod's channel all in or all out, as the circuit is tripped or armed: every row of
// it holds safety rod, or none does. Read a column at a time, as the grid lies in memory.
bool SafetyChannelAllInOrOut(const SharedState& s) {
  std::array<bool, kGridSize> row_in{};
  for (int x = 0; x < kGridSize; ++x) {
    const auto& column = s.CoreMap[x];
    for (std::int32_t y = s.SafetyTopY; y <= s.SafetyBottomY; ++y)
      row_in[y] = row_in[y] || column[y] == SafetyRod;
  }
  for (std::int32_t y = s.SafetyTopY; y <= s.SafetyBottomY; ++y) {
    if (row_in[y] != s.Tripped)
      return false;
  }
  return true;
}

// Burn-up grows only while it is on: the burn-up map is checked then.
bool BurnUpOnlyOnFuel(const SharedState& s) {
  if (!s.Form1.Burnout.Checked)
    return true;
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      const std::uint8_t burnt = s.BurnMap[x][y];
      if (burnt > kMostBurnUp || (burnt > 0 && s.CoreMap[x][y] != Fuel))
        return false;
    }
  }
  return true;
}

bool GaugesWithinTheirRanges(const SharedState& s) {
  for (const auto& row : controls::kForm1) {
    if (const auto* gauge = std::get_if<Gauge MainWindowModel::*>(&row.shows)) {
      const Gauge& g = s.Form1.**gauge;
      if (g.Progress() < g.MinValue() || g.Progress() > g.MaxValue())
        return false;
    }
  }
  int range = 1;
  for (int i = 0; i < s.RangeExponent; ++i)
    range *= 10;
  return s.Form1.Gauge1.MaxValue() == range;
}

}  // namespace

std::optional<std::string_view> BrokenInvariant(const SharedState& s) {
  if (!StoreSound(s))
    return "the store: NextFree within 1..100000, every slot below it alive";
  if (s.FirstTick)
    return std::nullopt;
  if (!RodWhereItsPlaceSays(s))
    return "the control rod's cells where RodPos has it";
  if (!SafetyChannelAllInOrOut(s))
    return "the safety rod's channel all in while tripped, all out while armed";
  if (!BurnUpOnlyOnFuel(s))
    return "burn-up at most 50, on fuel only";
  if (!GaugesWithinTheirRanges(s))
    return "every gauge within its range, the detector's the measuring range's";
  return std::nullopt;
}

bool TickChecksItself() {
  return OSTREL_CHECKS_ITSELF != 0;
}

void CheckItself(const SharedState& s) {
  if (const std::optional<std::string_view> broken = BrokenInvariant(s)) {
    std::fprintf(stderr, "ostrel: this no longer holds after the tick: %.*s\n",
                 static_cast<int>(broken->size()), broken->data());
    std::abort();
  }
}

}  // namespace ostrel
