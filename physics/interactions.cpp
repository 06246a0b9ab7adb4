#include "physics/interactions.h"

#include <array>
#include <cstdint>

#include "physics/neutron_store.h"

namespace ostrel {
namespace {

// The rules' constants, each with its meaning. A change of any of them changes the draws'
// outcomes, and so the golden run's digests (see docs/design.md).

constexpr int kFullBurnUp = 50;  // burn-up count at which a fuel cell is spent

// The two windows in the beam tubes' line, inclusive cell ranges: the collimator at the right
// tube's mouth, the converter's fuel at the left one's.
struct CellWindow {
  int min_x, max_x, min_y, max_y;
  // Each range as one unsigned comparison, joined without a jump.
  constexpr bool Contains(int cx, int cy) const {
    return (static_cast<unsigned>(cx - min_x) <= static_cast<unsigned>(max_x - min_x)) &
           (static_cast<unsigned>(cy - min_y) <= static_cast<unsigned>(max_y - min_y));
  }
};
constexpr CellWindow kCollimationWindow{291, 295, 281, 301};
constexpr CellWindow kConverterWindow{226, 230, 281, 301};

// Chances of one test each, u < p. Water moderates first (a fast neutron becomes thermal, a
// thermal one stays so); a neutron it does not moderate meets the absorption test.
constexpr double kLightWaterModerates = 0.6;
constexpr double kLightWaterAbsorbs = 0.03;
constexpr double kHeavyWaterModerates = 0.3;
constexpr double kHeavyWaterAbsorbs = 0.007;
constexpr double kAbsorberCatchesFast = 0.2;   // rods and absorber; thermal ones always die
constexpr double kConverterMakesFast = 0.075;  // a thermal neutron in the converter's fuel
constexpr double kFreshFuelFissions = 0.03;    // at burn-up 0, falling to 0 when spent
constexpr double kSpentFuelAbsorbs = 0.005;    // when spent, rising from 0 at burn-up 0
constexpr int kFissionChildren = 3;

// Directions of the neutrons sent on, as factors of the draws: a collimated thermal neutron
// flies right at u * 4 * 0.5 with a small vertical spread; a converted one left at u - 1.
constexpr double kCollimatedSpeedFactor = 4;
constexpr double kCollimatedSpeedScale = 0.5;
constexpr double kCollimatedSpread = 0.32;
constexpr double kConvertedSpread = 0.08;

bool InCollimationWindow(int cx, int cy) {
  return kCollimationWindow.Contains(cx, cy);
}
bool InConverterWindow(int cx, int cy) {
  return kConverterWindow.Contains(cx, cy);
}

// What a material does to a fast or a thermal neutron, as at most two tests. The first test
// draws (if `first_draws`) and, when it succeeds, thermalises or kills; when it fails and
// `second_draws`, a second draw kills when it succeeds. Thermal neutrons in an absorber die
// without a draw. Fuel's thermal neutrons have rules of their own (ThermalInFuel).
//
// A test u < p with u = state / 2^32 is the same as state < ceil(p * 2^32), since scaling by a
// power of two is exact: the rules keep that threshold and compare the generator's state itself.
struct MaterialRule {
  bool first_draws = false;
  std::uint32_t first_below = 0;  // 0: the first test cannot succeed
  bool thermalise_on_first = false;
  bool die_on_first = false;
  bool second_draws = false;
  std::uint32_t second_below = 0;
  bool dies_outright = false;
};

constexpr std::uint32_t Threshold(double p) {
  const double scaled = p * 4294967296.0;
  const auto whole = static_cast<std::uint32_t>(scaled);
  return whole == scaled ? whole : whole + 1;
}

// Water thermalises a fast neutron, or lets a thermal one stay thermal, on its first test; when
// that fails, a second test absorbs the neutron.
constexpr MaterialRule Water(double thermalise, double absorb, bool fast) {
  return {.first_draws = true,
          .first_below = Threshold(thermalise),
          .thermalise_on_first = fast,
          .second_draws = true,
          .second_below = Threshold(absorb)};
}
constexpr MaterialRule kAbsorberFast{
    .first_draws = true, .first_below = Threshold(kAbsorberCatchesFast), .die_on_first = true};
constexpr MaterialRule kAbsorberThermal{.dies_outright = true};
constexpr MaterialRule kNothing{};

// By material code, then thermal (0) or fast (1).
constexpr std::array<std::array<MaterialRule, 2>, kMaterialCount> kMaterialRules = {{
    {kNothing, kNothing},  // Air
    {Water(kLightWaterModerates, kLightWaterAbsorbs, false),
     Water(kLightWaterModerates, kLightWaterAbsorbs, true)},  // LightWater
    {kAbsorberThermal, kAbsorberFast},                        // ControlRod
    {kNothing, kNothing},                                     // Steel
    {kAbsorberThermal, kAbsorberFast},                        // Absorber
    {kNothing, kNothing},                                     // Source
    {Water(kHeavyWaterModerates, kHeavyWaterAbsorbs, false),
     Water(kHeavyWaterModerates, kHeavyWaterAbsorbs, true)},  // HeavyWater
    {kAbsorberThermal, kAbsorberFast},                        // SafetyRod
    {kNothing, kNothing},                                     // Aluminium
    {kNothing, kNothing},                                     // Fuel: see ThermalInFuel
    {kNothing, kNothing},                                     // Waste
}};

// The rule of a material applied to one neutron. Whether the second draw is made depends on the
// first, so both are worked out ahead and the generator keeps only the draws made: the outcome is
// that of testing one after the other, without a jump that the processor cannot foresee.
void ApplyMaterialRule(RandomGenerator& random, Neutron& n, const MaterialRule& r) {
  const std::uint32_t now = random.State();
  const std::uint32_t once = RandomGenerator::Step(now);
  const std::uint32_t twice = RandomGenerator::StepTwice(now);
  const bool first = once < r.first_below;
  const bool second_made = r.second_draws & !first;
  const bool second = second_made & (twice < r.second_below);
  const std::uint32_t after_first = r.first_draws ? once : now;
  random.SetState(second_made ? twice : after_first);
  n.Fast = n.Fast & !(first & r.thermalise_on_first);
  n.Alive = n.Alive & !(r.dies_outright | (first & r.die_on_first) | second);
}

// Thermal neutrons entering the right beam tube are sent along it, nearly level.
void Collimate(RandomGenerator& random, Neutron& n) {
  n.VX = static_cast<float>(random.Next() * kCollimatedSpeedFactor * kCollimatedSpeedScale);
  n.VY = static_cast<float>((random.Next() - 0.5) * kCollimatedSpread);
}

// The converter turns thermal neutrons into fast ones flying left, down the left beam tube.
void Convert(SharedState& s, RandomGenerator& random, const Neutron& n) {
  if (random.Next() >= kConverterMakesFast)
    return;
  const auto dx = static_cast<float>(random.Next() - 1);
  const auto dy = static_cast<float>((random.Next() - 0.5) * kConvertedSpread);
  SpawnNeutron(s, n.X, n.Y, dx, dy);
}

void BurnUp(SharedState& s, int cx, int cy, int burn) {
  const auto burnt = static_cast<std::uint8_t>(burn + 1);
  s.BurnMap[cx][cy] = burnt;
  s.MapBitmap.SetPixel(
      cx, cy, BlendColor(burnt, kFullBurnUp, s.LegendColors[Fuel + 1], s.LegendColors[Waste + 1]));
}

void Fission(SharedState& s, RandomGenerator& random, Neutron& n, int cx, int cy, int burn) {
  // The counter stops at its largest value instead of overflowing.
  if (s.TotalFissions < INT32_MAX)
    ++s.TotalFissions;
  if (s.Form1.Burnout.Checked)
    BurnUp(s, cx, cy, burn);
  n.Alive = false;
  for (int child = 0; child < kFissionChildren; ++child) {
    const auto dx = static_cast<float>(random.Next() - 0.5);
    const auto dy = static_cast<float>(random.Next() - 0.5);
    SpawnNeutron(s, n.X, n.Y, dx, dy);
  }
}

// A thermal neutron in fuel: the converter gives a fast neutron; elsewhere it is counted and may
// fission, or, in burnt fuel, be absorbed.
void ThermalInFuel(SharedState& s, RandomGenerator& random, Neutron& n, int cx, int cy) {
  if (InConverterWindow(cx, cy)) {
    Convert(s, random, n);
    return;
  }
  ++s.FuelThermals;
  const int burn = s.BurnMap[cx][cy];
  const double fission = (kFullBurnUp - burn) * kFreshFuelFissions / kFullBurnUp;
  if (random.Next() < fission) {
    Fission(s, random, n, cx, cy, burn);
    return;
  }
  const double absorption = burn * kSpentFuelAbsorbs / kFullBurnUp;
  if (random.Next() < absorption)
    n.Alive = false;
}

}  // namespace

void InteractionPass(SharedState& s) {
  KeepMaterialsCurrent(s);
  // A copy of the generator for the pass: kept in a register, written back at the end.
  RandomGenerator random = s.Random;
  const std::int32_t last = s.NextFree - 1;
  for (std::int32_t slot = 1; slot <= last; ++slot) {
    Neutron& n = s.Neutrons[slot];
    if (!n.Alive)
      continue;
    // The cell and its material kept beside the record: where this tick's move left the neutron.
    const int cx = s.NeutronCells[slot].X;
    const int cy = s.NeutronCells[slot].Y;
    const std::uint8_t code = s.NeutronMaterials[slot];
    // Both rare cases in one test, worked out without a jump: a jump on the window's first
    // bound alone would go either way for half of all neutrons.
    const bool thermal = !n.Fast;
    const bool collimated = thermal & InCollimationWindow(cx, cy);
    if (collimated | (thermal & (code == Fuel))) [[unlikely]] {
      if (collimated)
        Collimate(random, n);
      if (code == Fuel) {
        ThermalInFuel(s, random, n, cx, cy);
        continue;
      }
    }
    if (code < kMaterialCount)  // any other code does nothing
      ApplyMaterialRule(random, n, kMaterialRules[code][n.Fast]);
  }
  s.Random = random;
}

TColor BlendColor(std::uint8_t a, std::uint8_t b, TColor c, TColor d) {
  if (b == 0)
    return c & 0x00FFFFFFu;
  const std::int32_t keep = b - a;
  auto channel = [&](std::uint8_t cc, std::uint8_t dc) {
    return static_cast<TColor>((keep * cc + a * dc) / b);
  };
  return channel(RedOf(c), RedOf(d)) | (channel(GreenOf(c), GreenOf(d)) << 8) |
         (channel(BlueOf(c), BlueOf(d)) << 16);
}

}  // namespace ostrel
