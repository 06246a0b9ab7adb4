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

// What a neutron's cell does to it, sorted out before any draw is made. A test is one draw,
// u < p; when a material has two, the second is made only when the first fails.
enum Meeting : std::uint8_t {
  kPassesThrough,    // no test: air, steel, aluminium, the source, waste, a fast one in fuel
  kAbsorbed,         // a thermal neutron in a rod or the absorber dies without a draw
  kAbsorberTest,     // a fast one there: one test, which kills
  kLightWaterTests,  // water moderates on the first test (a thermal neutron stays thermal) ...
  kHeavyWaterTests,  // ... and a neutron it does not moderate meets the second, which absorbs
  kRare,             // the collimation window, or a thermal neutron in fuel: see MeetRarely
};
constexpr int kMeetingBits = 3;  // a meeting fits in the low bits of an entry of the work list

// A test u < p with u = state / 2^32 is the same as state < ceil(p * 2^32), since scaling by a
// power of two is exact: the rules keep that threshold and compare the generator's state itself.
constexpr std::uint32_t Threshold(double p) {
  const double scaled = p * 4294967296.0;
  const auto whole = static_cast<std::uint32_t>(scaled);
  return whole == scaled ? whole : whole + 1;
}

// The tests of a meeting that draws. The second test is made when the first draw is above
// `second_above`: for water, when the first fails; where there is none, above every draw.
struct Tests {
  std::uint32_t first_below = 0;
  std::uint32_t second_above = UINT32_MAX;
  std::uint32_t second_below = 0;
  bool first_moderates = false;  // a fast neutron becomes thermal
  bool first_kills = false;
};

constexpr Tests Water(double moderates, double absorbs) {
  return {.first_below = Threshold(moderates),
          .second_above = Threshold(moderates) - 1,
          .second_below = Threshold(absorbs),
          .first_moderates = true};
}

// By meeting; those that do not draw have no tests.
constexpr std::array<Tests, kRare + 1> kTests = {{
    {},
    {},
    {.first_below = Threshold(kAbsorberCatchesFast), .first_kills = true},
    Water(kLightWaterModerates, kLightWaterAbsorbs),
    Water(kHeavyWaterModerates, kHeavyWaterAbsorbs),
    {},
}};

// What a material does to a fast (1) or a thermal (0) neutron; any code beyond the legend's lets
// it pass. Written as choices of values without a jump, so that a loop over all slots becomes
// vector instructions.
constexpr std::uint8_t MeetingOf(std::uint8_t code, std::uint8_t fast) {
  const bool absorber = (code == ControlRod) | (code == Absorber) | (code == SafetyRod);
  std::uint8_t meeting = kPassesThrough;
  meeting = absorber ? static_cast<std::uint8_t>(kAbsorbed + fast) : meeting;
  meeting = code == LightWater ? std::uint8_t{kLightWaterTests} : meeting;
  meeting = code == HeavyWater ? std::uint8_t{kHeavyWaterTests} : meeting;
  return ((code == Fuel) & (fast == 0)) ? std::uint8_t{kRare} : meeting;
}
static_assert(kAbsorbed + 1 == kAbsorberTest);

// The tests of one neutron from the generator's state, and the state after the draws made. Both
// draws are worked out ahead, and the state keeps only those made: the outcome is that of testing
// one after the other, without a jump that the processor cannot foresee. The draws that follow
// wait only on the first test.
std::uint32_t TakeTests(std::uint32_t state, bool& fast, bool& alive, const Tests& t) {
  const std::uint32_t once = RandomGenerator::Step(state);
  const std::uint32_t twice = RandomGenerator::StepTwice(state);
  const bool first = once < t.first_below;
  const bool second_made = once > t.second_above;
  const bool second = second_made & (twice < t.second_below);
  fast = fast & !(first & t.first_moderates);
  alive = !((first & t.first_kills) | second);  // a neutron tested lives until now
  return second_made ? twice : once;
}

// One slot of the store seen as a record, for the rules that deal with one neutron at a time.
using NeutronRecord = NeutronStore::Record;

void Meet(RandomGenerator& random, NeutronRecord n, Meeting meeting) {
  if (meeting == kAbsorbed) {
    n.Alive = false;
  } else if (meeting != kPassesThrough) {
    random.SetState(TakeTests(random.State(), n.Fast, n.Alive, kTests[meeting]));
  }
}

// Thermal neutrons entering the right beam tube are sent along it, nearly level.
void Collimate(RandomGenerator& random, NeutronRecord n) {
  n.VX = static_cast<float>(random.Next() * kCollimatedSpeedFactor * kCollimatedSpeedScale);
  n.VY = static_cast<float>((random.Next() - 0.5) * kCollimatedSpread);
}

// The converter turns thermal neutrons into fast ones flying left, down the left beam tube.
void Convert(SharedState& s, RandomGenerator& random, NeutronRecord n) {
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

void Fission(SharedState& s, RandomGenerator& random, NeutronRecord n, int cx, int cy, int burn) {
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
void ThermalInFuel(SharedState& s, RandomGenerator& random, NeutronRecord n, int cx, int cy) {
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

// The neutrons whose meetings are rare, one by one with every rule, in their place in slot order.
void MeetRarely(SharedState& s, RandomGenerator& random, NeutronRecord n, int cx, int cy,
                std::uint8_t code) {
  if (InCollimationWindow(cx, cy))
    Collimate(random, n);
  if (code == Fuel) {
    ThermalInFuel(s, random, n, cx, cy);
    return;
  }
  Meet(random, n, static_cast<Meeting>(MeetingOf(code, n.Fast)));
}

// Each live neutron's meeting, slot by slot. The loop has no jump and reads whether a neutron is
// fast or alive as the byte it is stored in, so that it runs as vector instructions over many
// slots at once. A thermal neutron in an absorber dies here, since it draws nothing.
void SortByMeeting(SharedState& s, std::int32_t last) {
  // A bool is stored as the byte 0 or 1, which an unsigned char may read and write.
  auto* const alive = reinterpret_cast<unsigned char*>(s.Neutrons.Alive.data());
  const auto* const fast = reinterpret_cast<const unsigned char*>(s.Neutrons.Fast.data());
  const Cell* const cells = s.NeutronCells.data();
  const std::uint8_t* const codes = s.NeutronMaterials.data();
  std::uint8_t* const meetings = s.Meetings.data();
  for (std::int32_t slot = 1; slot <= last; ++slot) {
    // The cell and its material kept beside the record: where this tick's move left the neutron.
    const bool collimated = (fast[slot] == 0) & InCollimationWindow(cells[slot].X, cells[slot].Y);
    std::uint8_t meeting = MeetingOf(codes[slot], fast[slot]);
    meeting = collimated ? std::uint8_t{kRare} : meeting;
    meetings[slot] = alive[slot] != 0 ? meeting : std::uint8_t{kPassesThrough};
    alive[slot] = alive[slot] & (meeting != kAbsorbed);
  }
}

// The neutrons that draw, in slot order, each slot with its meeting: the loop that draws follows
// the generator from one to the next.
void ListTheTested(SharedState& s, std::int32_t last) {
  const std::uint8_t* const meetings = s.Meetings.data();
  std::uint32_t* const list = s.WorkList.data();
  std::int32_t count = 0;
  // The entry of each slot with no meeting yet: its number in the high bits.
  std::uint32_t entry = 1u << kMeetingBits;
  for (std::int32_t slot = 1; slot <= last; ++slot, entry += 1u << kMeetingBits) {
    const std::uint8_t meeting = meetings[slot];
    list[count] = entry | meeting;
    count += meeting >= kAbsorberTest;
  }
  s.WorkCount = count;
}

void TestInSlotOrder(SharedState& s) {
  // The generator's state for the loop: kept in a register, written back at the end.
  std::uint32_t state = s.Random.State();
  const std::uint32_t* const list = s.WorkList.data();
  bool* const fast = s.Neutrons.Fast.data();
  bool* const alive = s.Neutrons.Alive.data();
  const std::int32_t count = s.WorkCount;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t slot = static_cast<std::int32_t>(list[i] >> kMeetingBits);
    const auto meeting = static_cast<Meeting>(list[i] & ((1u << kMeetingBits) - 1));
    if (meeting == kRare) [[unlikely]] {
      RandomGenerator random;
      random.SetState(state);
      MeetRarely(s, random, s.Neutrons[slot], s.NeutronCells[slot].X, s.NeutronCells[slot].Y,
                 s.NeutronMaterials[slot]);
      state = random.State();
      continue;
    }
    state = TakeTests(state, fast[slot], alive[slot], kTests[meeting]);
  }
  s.Random.SetState(state);
}

}  // namespace

void InteractionPass(SharedState& s) {
  KeepMaterialsCurrent(s);
  const std::int32_t last = s.NextFree - 1;
  SortByMeeting(s, last);
  ListTheTested(s, last);
  TestInSlotOrder(s);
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
