#include "physics/transport.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "physics/marked_map.h"
#include "physics/neutron_store.h"
#include "physics/slot_words.h"

namespace ostrel {
namespace {

constexpr int kLastMapCell = kImageSize - 1;

// The rules' constants, each with its meaning. A change of any of them changes the draws'
// outcomes or the tallies, and so the golden run's digests (see docs/design.md).
// The bands the distributions count in, exclusive bounds: the horizontal profile counts the
// neutrons between these rows, the vertical one those between these columns.
constexpr int kHorizontalBandAbove = 210, kHorizontalBandBelow = 310;
constexpr int kVerticalBandLeft = 212, kVerticalBandRight = 312;
constexpr double kWalkStepFactor = 4;  // a thermal step component is (u - 0.5) times this

// Each neutron's cell before its move, as its last move or its birth left it: the tallies count it,
// and a thermal neutron on matter there takes a random step.

// The tallies, only while a measurement runs.
void CountInBands(SharedState& s, std::int32_t last) {
  const bool* const alive = s.Neutrons.Alive.data();
  const bool* const fast = s.Neutrons.Fast.data();
  const bool horizontal = s.HorizMeasuring, vertical = s.VertMeasuring;
  for (std::int32_t slot = 1; slot <= last; ++slot) {
    if (!alive[slot])
      continue;
    const int cx = s.NeutronCells[slot].X;
    const int cy = s.NeutronCells[slot].Y;
    if (horizontal && cy > kHorizontalBandAbove && cy < kHorizontalBandBelow)
      (fast[slot] ? s.HorizFast : s.HorizThermal)[cx] += 1.0f;
    if (vertical && cx > kVerticalBandLeft && cx < kVerticalBandRight)
      (fast[slot] ? s.VertFast : s.VertThermal)[cy] += 1.0f;
  }
}

// Which of 64 slots hold a thermal neutron on matter ("walkers"), from the bytes of whether each
// lives and is fast (0 or 1) and of its cell's material, the window's mark (each byte's top bit)
// left out: bit i for slot first + i.
std::uint64_t WalkerSlots(const unsigned char* alive, const unsigned char* fast,
                          const std::uint8_t* materials) {
  std::uint64_t walkers = 0;
  for (int eighth = 0; eighth < 8; ++eighth) {
    const int at = 8 * eighth;
    const std::uint64_t thermal_alive = EightSlots(alive + at) & ~EightSlots(fast + at);
    const std::uint64_t on_matter = NotZero(EightSlots(materials + at) & ~kEveryTopBit);
    walkers |= GatherTopBits((thermal_alive << 7) & on_matter) << at;
  }
  return walkers;
}
static_assert(Air == 0 && kInCollimationWindow == 0x80);

// The walkers in slot order: the next loop gives them their steps, so that the draws come in the
// same order as neutron by neutron, while neither loop has a jump that depends on a neutron's place
// or kind. Whether a neutron stands on matter is read from the material kept beside its record, in
// slot order, not from the map at random places. A whole word of 64 slots at a time, from set bit
// to set bit of its mask, so that the slots of other neutrons cost nothing one by one; the last
// slots, short of a word, one by one.
void FindWalkers(SharedState& s, std::int32_t last) {
  // A bool is stored as the byte 0 or 1, which an unsigned char may read.
  const auto* const alive = reinterpret_cast<const unsigned char*>(s.Neutrons.Alive.data());
  const auto* const fast = reinterpret_cast<const unsigned char*>(s.Neutrons.Fast.data());
  const std::uint8_t* const materials = s.NeutronMaterials.data();
  std::int32_t* const walkers = s.Walkers.data();
  std::int32_t count = 0;
  const std::int32_t end = last + 1;
  std::int32_t first = 1;
  for (; end - first >= 64; first += 64) {
    std::uint64_t found = WalkerSlots(alive + first, fast + first, materials + first);
    for (; found != 0; found &= found - 1)
      walkers[count++] = first + std::countr_zero(found);
  }
  for (std::int32_t slot = first; slot < end; ++slot) {
    walkers[count] = slot;
    count += alive[slot] & !fast[slot] & (MaterialOf(materials[slot]) != Air);
  }
  s.WalkerCount = count;
}

// Each step component in [-2, 2), not scaled to any length.
void GiveWalkersTheirSteps(SharedState& s) {
  std::uint32_t state = s.Random.State();
  for (std::int32_t i = 0; i < s.WalkerCount; ++i) {
    Motion& n = s.Neutrons.Motions[s.Walkers[i]];
    // The two draws, x then y, both worked out from the state before them.
    n.VX = static_cast<float>((RandomGenerator::Uniform(RandomGenerator::Step(state)) - 0.5) *
                              kWalkStepFactor);
    state = RandomGenerator::StepTwice(state);
    n.VY = static_cast<float>((RandomGenerator::Uniform(state) - 0.5) * kWalkStepFactor);
  }
  s.Random.SetState(state);
}

// What a square's rows store, for a thermal (0) or a fast (1) neutron: black or red, white inside.
// Two pixels side by side are one 64-bit word, the left one in its low half (little-endian).
struct SquareInk {
  TColor pen = 0;
  std::uint32_t border = 0;             // as stored
  std::uint64_t two_borders = 0;        // the first two pixels of the top and bottom rows
  std::uint64_t border_and_inside = 0;  // those of the middle row
};
constexpr SquareInk InkOf(TColor pen) {
  const std::uint32_t border = Raster::Stored(pen);
  return {pen, border, border | std::uint64_t{border} << 32,
          border | std::uint64_t{Raster::Stored(kWhite)} << 32};
}
constexpr std::array<SquareInk, 2> kInks = {InkOf(kBlack), InkOf(kRed)};
static_assert(std::endian::native == std::endian::little);

// One row of a square: its first two pixels as one 64-bit store, the third alone.
void PutSquareRow(std::uint32_t* row, std::uint64_t first_two, std::uint32_t third) {
  std::memcpy(row, &first_two, sizeof first_two);
  row[2] = third;
}

// The frame as the moves draw into it, read once: its size cannot change during the pass.
struct DrawingFrame {
  std::uint32_t* pixels;
  std::size_t width;
  // How many cells of a row and of a column a whole square fits around: 1 to size - 2.
  std::size_t across;
  std::size_t down;
};

// The moves, leakage at the map's edge, and the new cell and the square of every neutron still on
// the map, from `slot` on. Fast neutrons in red, thermal ones in black: a 3 x 3 square around the
// cell, white inside. Where the square lies whole inside the frame (cx from 1 to `across`, cy from
// 1 to `down`), it is three rows of plain stores; at the first square the frame clips it stops,
// its neutron moved and its cell kept, and gives its slot (past `last` when there is none). It
// calls nothing: WebAssembly's engine keeps no value in a register across a call, and with the
// toolkit's rectangle called from this loop it kept the loop's own values in memory (the moves
// took a twentieth longer there). The arrays it writes are apart from those it reads.
[[gnu::noinline]] std::int32_t MoveAndDrawUntilClipped(Motion* __restrict motions,
                                                       bool* __restrict alive,
                                                       Cell* __restrict cells,
                                                       const unsigned char* __restrict fast,
                                                       const DrawingFrame frame, std::int32_t slot,
                                                       std::int32_t last) {
  for (; slot <= last; ++slot) {
    if (!alive[slot])
      continue;
    Motion& n = motions[slot];
    n.X = n.X + n.VX;
    n.Y = n.Y + n.VY;
    // Truncation toward zero keeps a coordinate in (-1, 0) in column or row 0.
    const int cx = static_cast<int>(n.X);
    const int cy = static_cast<int>(n.Y);
    // Each range as one unsigned comparison: a negative cell wraps past the last one.
    if ((static_cast<unsigned>(cx) > unsigned{kLastMapCell}) |
        (static_cast<unsigned>(cy) > unsigned{kLastMapCell})) [[unlikely]] {
      alive[slot] = false;
      continue;
    }
    cells[slot] = {static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy)};
    // Likewise: a cell of 0 wraps past every frame.
    const bool whole = (static_cast<std::size_t>(cx) - 1 < frame.across) &
                       (static_cast<std::size_t>(cy) - 1 < frame.down);
    if (!whole) [[unlikely]]
      return slot;
    const SquareInk& ink = kInks[fast[slot]];
    std::uint32_t* q = frame.pixels + (static_cast<std::size_t>(cy) - 1) * frame.width + (cx - 1);
    PutSquareRow(q, ink.two_borders, ink.border);
    PutSquareRow(q + frame.width, ink.border_and_inside, ink.border);
    PutSquareRow(q + 2 * frame.width, ink.two_borders, ink.border);
  }
  return slot;
}

// Every neutron moved and drawn; a square the frame clips is the toolkit's rectangle with its white
// brush.
void MoveAndDraw(SharedState& s, std::int32_t last) {
  Raster& frame = s.FrameBitmap;
  const auto width = static_cast<std::size_t>(frame.Width());
  const auto height = static_cast<std::size_t>(frame.Height());
  const DrawingFrame drawing{frame.Bits(), width, width > 2 ? width - 2 : 0,
                             height > 2 ? height - 2 : 0};
  // A bool is stored as the byte 0 or 1, which an unsigned char may read.
  const auto* const fast = reinterpret_cast<const unsigned char*>(s.Neutrons.Fast.data());
  for (std::int32_t slot = 1;; ++slot) {
    slot = MoveAndDrawUntilClipped(s.Neutrons.Motions.data(), s.Neutrons.Alive.data(),
                                   s.NeutronCells.data(), fast, drawing, slot, last);
    if (slot > last)
      break;
    const Cell c = s.NeutronCells[slot];
    frame.SetPen(kInks[fast[slot]].pen);
    frame.Rectangle(c.X - 1, c.Y - 1, c.X + 2, c.Y + 2);
  }
}

}  // namespace

void TransportPass(SharedState& s) {
  KeepMaterialsCurrent(s);
  const std::int32_t last = s.NextFree - 1;
  if (s.HorizMeasuring || s.VertMeasuring)
    CountInBands(s, last);
  FindWalkers(s, last);
  GiveWalkersTheirSteps(s);
  MoveAndDraw(s, last);
  // A neutron that left the map keeps its last cell, which is still on it.
  ReadMaterials(s);
}

}  // namespace ostrel
