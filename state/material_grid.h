#pragma once

#include <array>
#include <cstdint>

#include "state/materials.h"

namespace ostrel {

using Grid = std::array<std::array<std::uint8_t, kGridSize>, kGridSize>;  // [x][y]

// The material code of each cell, [x][y], read as a grid and written cell by cell through Set,
// which counts every write. What keeps codes read from it between ticks (the material under each
// neutron) compares that count with the one it read them at, so it never acts on a stale code.
class MaterialGrid {
 public:
  using Column = std::array<std::uint8_t, kGridSize>;

  MaterialGrid() = default;
  MaterialGrid(const MaterialGrid&) = default;  // a copied state keeps its materials current
  // Another grid's cells put in place count as a write, whatever the two counts were.
  MaterialGrid& operator=(const MaterialGrid& other) {
    cells_ = other.cells_;
    writes_ = (writes_ > other.writes_ ? writes_ : other.writes_) + 1;
    return *this;
  }

  const Column& operator[](std::size_t x) const { return cells_[x]; }
  operator const Grid&() const { return cells_; }

  void Set(std::size_t x, std::size_t y, std::uint8_t code) {
    cells_[x][y] = code;
    ++writes_;
  }
  // Cells written since the grid was made; it only grows.
  std::uint64_t Writes() const { return writes_; }

  friend bool operator==(const MaterialGrid& a, const Grid& b) { return a.cells_ == b; }

 private:
  Grid cells_{};
  std::uint64_t writes_ = 0;
};

}  // namespace ostrel
