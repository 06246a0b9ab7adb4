#include "physics/neutron_store.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "physics/marked_map.h"
#include "physics/slot_words.h"

namespace ostrel {
namespace {

// The rules' constants, each with its meaning. A change of any of them changes the draws'
// outcomes, and so the golden run's digests (see docs/design.md).
constexpr float kSourceX = 228;  // where the source's neutrons are born, in the source square
constexpr float kSourceY = 250;
constexpr double kBirthSpeed = 5;                // every neutron is born fast at this speed
constexpr double kSourceBirthChance = 0.1;       // a tick with the source in
constexpr double kBackgroundBirthChance = 0.01;  // a tick, wherever the source is

// Every birth draws its position first (x, then y) and its direction after (dx, then dy); the
// draws go into named values one by one because the order of a call's arguments is not fixed.
void SpawnAtRandomPlace(SharedState& s) {
  const auto x = static_cast<float>(s.Random.Next() * kImageSize);
  const auto y = static_cast<float>(s.Random.Next() * kImageSize);
  const auto dx = static_cast<float>(s.Random.Next() - 0.5);
  const auto dy = static_cast<float>(s.Random.Next() - 0.5);
  SpawnNeutron(s, x, y, dx, dy);
}

// A raw direction component as the record stores it, 32 bits wide. The birth rule works out the
// length from the stored components, so a caller's wider value must not leak into it: after
// inlining a birth, g++ 12 at -O3 (its straight-line vectoriser) takes the unrounded draw u - 0.5
// in place of the stored float, which differs in about half of all births. A volatile object must
// really be written and read again, so every compiler hands on the rounded value, whatever it
// inlines.
double AsStored(float component) {
  volatile float stored = component;
  return stored;
}

// Truncation toward zero, as the record defines a neutron's cell. Births and the neutrons put in
// place are on the map, so both values fit.
Cell CellOf(float x, float y) {
  return {static_cast<std::int16_t>(static_cast<int>(x)),
          static_cast<std::int16_t>(static_cast<int>(y))};
}

// A slot's cell, and the material there as the map has it now, with the window's mark.
void KeepCell(SharedState& s, std::int32_t slot, Cell c) {
  s.NeutronCells[slot] = c;
  s.NeutronMaterials[slot] = CurrentMarkedMap(s)[c.X][c.Y];
}

// A run of slots moved down to `to`, in one of the arrays kept by slot.
template <typename Array>
void MoveDown(Array& array, std::int32_t from, std::int32_t to, std::size_t count) {
  std::memmove(&array[static_cast<std::size_t>(to)], &array[static_cast<std::size_t>(from)],
               sizeof(array[0]) * count);
}

// The first slot from `slot` on whose byte is `wanted` (0 or 1), or `end` if none is before it:
// eight slots at a time, while the word lies before `end`.
std::int32_t NextSlotWhere(const unsigned char* bytes, unsigned char wanted, std::int32_t slot,
                           std::int32_t end) {
  // Bytes of 0 and 1 made 1 where they are wanted, 0 elsewhere.
  const std::uint64_t flip = wanted != 0 ? 0 : kEveryByte;
  for (; slot + 8 <= end; slot += 8) {
    const std::uint64_t found = (EightSlots(bytes + slot) ^ flip) & kEveryByte;
    if (found != 0)
      return slot + std::countr_zero(found) / 8;
  }
  while (slot < end && bytes[slot] != wanted)
    ++slot;
  return slot;
}

}  // namespace

void SpawnNeutron(SharedState& s, float x, float y, float dx, float dy) {
  auto n = s.Neutrons[s.NextFree];
  n.X = x;
  n.Y = y;
  const double vx = AsStored(dx);
  const double vy = AsStored(dy);
  const auto length = static_cast<float>(std::sqrt(vx * vx + vy * vy));
  if (length > 0) {
    n.VX = static_cast<float>(kBirthSpeed * vx / length);
    n.VY = static_cast<float>(kBirthSpeed * vy / length);
  } else {
    n.VX = static_cast<float>(kBirthSpeed);
    n.VY = 0;
  }
  n.Fast = true;
  n.Alive = true;
  KeepCell(s, s.NextFree, CellOf(x, y));
  if (s.NextFree < kStoreSlots)
    ++s.NextFree;
}

void PutNeutron(SharedState& s, std::int32_t slot, const Neutron& n) {
  s.Neutrons[slot] = n;
  KeepCell(s, slot, CellOf(n.X, n.Y));
}

void ReadMaterials(SharedState& s) {
  const Grid& map = CurrentMarkedMap(s);
  for (std::int32_t slot = 1; slot < s.NextFree; ++slot) {
    const Cell c = s.NeutronCells[slot];
    s.NeutronMaterials[slot] = map[c.X][c.Y];
  }
  s.NeutronMaterialsAt = s.CoreMap.Writes();
}

void KeepMaterialsCurrent(SharedState& s) {
  if (s.NeutronMaterialsAt != s.CoreMap.Writes())
    ReadMaterials(s);
}

void SpawnInitialNeutrons(SharedState& s) {
  s.NextFree = 1;
  SpawnAtRandomPlace(s);
  SpawnAtRandomPlace(s);
  s.NextFree = 3;
}

void SourceBirth(SharedState& s) {
  if (!s.SourceIn || s.NextFree >= kStoreSlots)
    return;
  if (s.Random.Next() >= kSourceBirthChance)
    return;
  const auto dx = static_cast<float>(s.Random.Next() - 0.5);
  const auto dy = static_cast<float>(s.Random.Next() - 0.5);
  SpawnNeutron(s, kSourceX, kSourceY, dx, dy);
}

void BackgroundBirth(SharedState& s) {
  if (s.Random.Next() >= kBackgroundBirthChance)
    return;
  if (s.NextFree >= kStoreSlots)
    return;
  SpawnAtRandomPlace(s);
}

void CompactNeutrons(SharedState& s) {
  // The live neutrons come in runs between the dead ones; each run moves down as one block, with
  // its cells and materials, which copies far faster than record by record.
  NeutronStore& store = s.Neutrons;
  // A bool is stored as the byte 0 or 1, which an unsigned char may read.
  const auto* const alive = reinterpret_cast<const unsigned char*>(store.Alive.data());
  const std::int32_t end = s.NextFree;  // one past the last slot in use
  std::int32_t kept = 1;
  std::int32_t slot = 1;
  while (slot < end) {
    slot = NextSlotWhere(alive, 1, slot, end);
    const std::int32_t first = slot;
    slot = NextSlotWhere(alive, 0, slot, end);
    const auto count = static_cast<std::size_t>(slot - first);
    if (count > 0 && first != kept) {
      MoveDown(store.Motions, first, kept, count);
      MoveDown(store.Fast, first, kept, count);
      MoveDown(s.NeutronCells, first, kept, count);
      MoveDown(s.NeutronMaterials, first, kept, count);
    }
    kept += static_cast<std::int32_t>(count);
  }
  // Every neutron kept lives.
  std::fill(store.Alive.begin() + 1, store.Alive.begin() + kept, true);
  s.NextFree = kept;
}

}  // namespace ostrel
