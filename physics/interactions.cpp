#include "physics/interactions.h"

#include <array>
#include <bit>
#include <cstdint>

#include "physics/marked_map.h"
#include "physics/neutron_store.h"
#include "physics/slot_words.h"

namespace ostrel {
namespace {

// The rules' constants, each with its meaning. A change of any of them changes the draws'
// outcomes, and so the golden run's digests (see docs/design.md).

constexpr int kFullBurnUp = 50;  // burn-up count at which a fuel cell is spent

// The converter's fuel at the left beam tube's mouth, in the tubes' line (the collimation window
// at the right one's is in physics/marked_map.cpp).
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

// What a neutron's cell does to it, sorted out before any draw is made. The meetings that draw
// come from kAbsorberTest on, and the two waters, which nearly every neutron that draws meets,
// come last.
enum Meeting : std::uint8_t {
  kPassesThrough,  // no test: air, steel, aluminium, the source, waste, a fast one in fuel
  kAbsorbed,       // a thermal neutron in a rod or the absorber dies without a draw
  kAbsorberTest,   // a fast one there: one test, which kills
  kRare,           // the collimation window, or a thermal neutron in fuel: see MeetOneByOne
  kLightWater,     // see WaterTests
  kHeavyWater,
};

// A test u < p with u = state / 2^32 is the same as state < ceil(p * 2^32), since scaling by a
// power of two is exact: the rules keep that threshold and compare the generator's state itself.
constexpr std::uint32_t Threshold(double p) {
  const double scaled = p * 4294967296.0;
  const auto whole = static_cast<std::uint32_t>(scaled);
  return whole == scaled ? whole : whole + 1;
}

// Water moderates on its first test (a fast neutron becomes thermal, a thermal one stays so); a
// neutron it does not moderate meets the second test, which absorbs it.
struct WaterTests {
  std::uint32_t moderates_below = 0;
  std::uint32_t absorbs_below = 0;
};
// By meeting: the rows of the two waters, last, are the only ones read.
constexpr std::array<WaterTests, kHeavyWater + 1> kWaters = {{
    {},
    {},
    {},
    {},
    {Threshold(kLightWaterModerates), Threshold(kLightWaterAbsorbs)},
    {Threshold(kHeavyWaterModerates), Threshold(kHeavyWaterAbsorbs)},
}};

// What a material does to a fast (1) or a thermal (0) neutron; any code beyond the legend's lets
// it pass. Written as choices of values without a jump, so that a loop over all slots becomes
// vector instructions.
constexpr std::uint8_t MeetingOf(std::uint8_t code, std::uint8_t fast) {
  const bool absorber = (code == ControlRod) | (code == Absorber) | (code == SafetyRod);
  std::uint8_t meeting = kPassesThrough;
  meeting = absorber ? static_cast<std::uint8_t>(kAbsorbed + fast) : meeting;
  meeting = code == LightWater ? std::uint8_t{kLightWater} : meeting;
  meeting = code == HeavyWater ? std::uint8_t{kHeavyWater} : meeting;
  return ((code == Fuel) & (fast == 0)) ? std::uint8_t{kRare} : meeting;
}
static_assert(kAbsorbed + 1 == kAbsorberTest);

// Water's tests of one neutron from the generator's state, and the state after the draws made.
// Both draws are worked out ahead, and the state keeps only those made: the outcome is that of
// testing one after the other, without a jump that the processor cannot foresee. The draws that
// follow wait only on the first test.
std::uint32_t TakeWaterTests(std::uint32_t state, bool& fast, bool& alive, const WaterTests& t) {
  const std::uint32_t once = RandomGenerator::Step(state);
  const std::uint32_t twice = RandomGenerator::StepTwice(state);
  const bool moderated = once < t.moderates_below;
  fast = fast & !moderated;
  alive = moderated | (twice >= t.absorbs_below);  // a neutron tested lives until now
  return moderated ? once : twice;
}

// One slot of the store seen as a record, for the rules that deal with one neutron at a time.
using NeutronRecord = NeutronStore::Record;

void Meet(RandomGenerator& random, NeutronRecord n, Meeting meeting) {
  switch (meeting) {
    case kAbsorbed:
      n.Alive = false;
      break;
    case kAbsorberTest:
      if (random.Next() < kAbsorberCatchesFast)
        n.Alive = false;
      break;
    case kLightWater:
    case kHeavyWater:
      random.SetState(TakeWaterTests(random.State(), n.Fast, n.Alive, kWaters[meeting]));
      break;
    case kPassesThrough:
    case kRare:
      break;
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
  if (kConverterWindow.Contains(cx, cy)) {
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

// A neutron that meets an absorber or one of the rare cases, by itself in its place in slot
// order with every rule, and the generator's state after its draws.
std::uint32_t MeetOneByOne(SharedState& s, std::uint32_t state, std::int32_t slot,
                           Meeting meeting) {
  RandomGenerator random;
  random.SetState(state);
  const NeutronRecord n = s.Neutrons[slot];
  if (meeting != kRare) {
    Meet(random, n, meeting);
    return random.State();
  }
  const int cx = s.NeutronCells[slot].X;
  const int cy = s.NeutronCells[slot].Y;
  const std::uint8_t kept = s.NeutronMaterials[slot];
  const std::uint8_t code = MaterialOf(kept);
  if (InCollimationWindow(kept))
    Collimate(random, n);
  if (code == Fuel) {
    ThermalInFuel(s, random, n, cx, cy);
  } else {
    Meet(random, n, static_cast<Meeting>(MeetingOf(code, n.Fast)));
  }
  return random.State();
}

// Each live neutron's meeting, slot by slot, from whether it lives (`alive`) and is fast, both
// read as the bytes they are stored in, and its cell's material with the window's mark. The loop
// has no jump, and the arrays it reads are apart from the one it writes (said so, as no compiler
// could see it), so that it runs as vector instructions over many slots at once.
void SortSlotsByMeeting(const unsigned char* __restrict alive, const unsigned char* __restrict fast,
                        const std::uint8_t* __restrict kept, std::uint8_t* __restrict meetings,
                        std::int32_t last) {
  for (std::int32_t slot = 1; slot <= last; ++slot) {
    // 1 for a thermal neutron in the window, worked out on the bytes themselves (the mark is the
    // top bit, fast is 0 or 1): tested as bools, WebAssembly's vector code widened them to 32 bits
    // and took twice as long.
    const auto collimated = static_cast<std::uint8_t>((kept[slot] >> 7) & (fast[slot] ^ 1));
    std::uint8_t meeting = MeetingOf(MaterialOf(kept[slot]), fast[slot]);
    meeting = collimated != 0 ? std::uint8_t{kRare} : meeting;
    meetings[slot] = alive[slot] != 0 ? meeting : std::uint8_t{kPassesThrough};
  }
}
static_assert(kInCollimationWindow == 0x80);

// The meetings of the neutrons in use, where this tick's move left them (the material kept beside
// each record tells the window too).
void SortByMeeting(SharedState& s, std::int32_t last) {
  // A bool is stored as the byte 0 or 1, which an unsigned char may read.
  SortSlotsByMeeting(reinterpret_cast<const unsigned char*>(s.Neutrons.Alive.data()),
                     reinterpret_cast<const unsigned char*>(s.Neutrons.Fast.data()),
                     s.NeutronMaterials.data(), s.Meetings.data(), last);
}

// Which of the slots from `first` hold a neutron that its cell does something to, from their
// meetings: bit i for slot first + i, of 64 slots or of those left before `end`. The meetings' work
// space runs on past the store, so the word may be read whole; the slots past `end` are masked off.
// A meeting other than kPassesThrough (1 to 5) sets its byte's top bit when 127 is added, with no
// carry into the next byte: two operations fewer than NotZero, with which the tests took a seventh
// longer natively.
static_assert(kPassesThrough == 0 && kHeavyWater < 128 - 1);
std::uint64_t MetSlots(const std::uint8_t* meetings, std::size_t first, std::size_t end) {
  std::uint64_t met = 0;
  for (int at = 0; at < 64; at += 8) {
    const std::uint64_t word = EightSlots(meetings + first + at);
    met |= GatherTopBits((word + 127 * kEveryByte) & kEveryTopBit) << at;
  }
  if (end - first < 64)
    met &= (std::uint64_t{1} << (end - first)) - 1;
  return met;
}

// Where the walk through the slots that meet something stands: the word of 64 slots from `first`,
// the bits of its slots still to be tested (`met`), and the generator's state.
struct Walk {
  std::size_t first;
  std::uint64_t met;
  std::uint32_t state;
};

// Water's tests in slot order from where the walk stands, 64 slots at a time from set bit to set
// bit of their mask, so that the slots whose neutrons pass cost nothing one by one. It stops at the
// first slot that meets something other than water, left as the lowest bit of `met`, or past the
// last slot in use, with `met` 0. It calls nothing: WebAssembly's engine keeps no value in a
// register across a call, and with the one-by-one rules called from this loop it kept the mask and
// the slot's word in memory throughout (the tests took a sixth longer there).
[[gnu::noinline]] Walk TestWaterUntilOther(const std::uint8_t* __restrict meetings,
                                           bool* __restrict fast, bool* __restrict alive,
                                           std::size_t end, Walk walk) {
  std::size_t first = walk.first;
  std::uint64_t met = walk.met;
  std::uint32_t state = walk.state;
  for (;;) {
    for (; met != 0; met &= met - 1) {
      const std::size_t slot = first + static_cast<std::size_t>(std::countr_zero(met));
      const auto meeting = static_cast<Meeting>(meetings[slot]);
      if (meeting < kLightWater) [[unlikely]]
        return {first, met, state};
      state = TakeWaterTests(state, fast[slot], alive[slot], kWaters[meeting]);
    }
    first += 64;
    if (first >= end)
      return {first, 0, state};
    met = MetSlots(meetings, first, end);
  }
}

// Follows the generator through the neutrons that meet something, in slot order: water's tests
// until another meeting, that one with every rule, and on.
void TestInSlotOrder(SharedState& s, std::int32_t last) {
  const std::uint8_t* const meetings = s.Meetings.data();
  const auto end = static_cast<std::size_t>(last) + 1;
  Walk walk{1, MetSlots(meetings, 1, end), s.Random.State()};
  for (;;) {
    walk =
        TestWaterUntilOther(meetings, s.Neutrons.Fast.data(), s.Neutrons.Alive.data(), end, walk);
    if (walk.met == 0)
      break;
    const std::size_t slot = walk.first + static_cast<std::size_t>(std::countr_zero(walk.met));
    walk.state = MeetOneByOne(s, walk.state, static_cast<std::int32_t>(slot),
                              static_cast<Meeting>(meetings[slot]));
    walk.met &= walk.met - 1;
  }
  s.Random.SetState(walk.state);
}

}  // namespace

void InteractionPass(SharedState& s) {
  KeepMaterialsCurrent(s);
  const std::int32_t last = s.NextFree - 1;
  SortByMeeting(s, last);
  TestInSlotOrder(s, last);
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
