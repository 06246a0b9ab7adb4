#pragma once

// The store filled to the brim, as the benchmarks and the soak test use it: 99999 live neutrons
// spread over the map, about half of them thermal, fast and thermal ones mixed at random as the
// births and deaths of a running reactor mix them.

#include <cstdint>
#include <memory>

#include "physics/neutron_store.h"
#include "platform/random.h"
#include "state/shared_state.h"

namespace ostrel::test_support {

inline void FillStore(SharedState& s, std::uint32_t seed) {
  RandomGenerator g;
  g.Seed(seed);
  for (std::int32_t slot = 1; slot < kStoreSlots; ++slot) {
    Neutron n;
    n.X = static_cast<float>(g.Next() * 523);
    n.Y = static_cast<float>(g.Next() * 523);
    n.Fast = g.Next() < 0.5;
    n.VX = n.Fast ? 3.0f : 1.0f;
    n.VY = n.Fast ? -4.0f : 0.5f;
    n.Alive = true;
    PutNeutron(s, slot, n);
  }
  s.NextFree = kStoreSlots;
  // Every slot's material was read as the map stands: the passes need not read them again.
  KeepMaterialsCurrent(s);
}

// A copy of a store with what is kept beside it (cells, materials), put back before every timed
// tick so that each one starts from the same neutrons. The copies live on the heap: a store is
// 2.5 MB.
class StoreSnapshot {
 public:
  explicit StoreSnapshot(const SharedState& s)
      : neutrons_(std::make_unique<Neutrons>(s.Neutrons)),
        cells_(std::make_unique<Cells>(s.NeutronCells)),
        materials_(std::make_unique<Materials>(s.NeutronMaterials)),
        materials_at_(s.NeutronMaterialsAt),
        next_free_(s.NextFree) {}
  void Restore(SharedState& s) const {
    s.Neutrons = *neutrons_;
    s.NeutronCells = *cells_;
    s.NeutronMaterials = *materials_;
    s.NeutronMaterialsAt = materials_at_;
    s.NextFree = next_free_;
  }

 private:
  using Neutrons = decltype(SharedState::Neutrons);
  using Cells = decltype(SharedState::NeutronCells);
  using Materials = decltype(SharedState::NeutronMaterials);
  std::unique_ptr<Neutrons> neutrons_;
  std::unique_ptr<Cells> cells_;
  std::unique_ptr<Materials> materials_;
  std::uint64_t materials_at_;
  std::int32_t next_free_;
};

}  // namespace ostrel::test_support
