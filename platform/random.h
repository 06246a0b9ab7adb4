#pragma once

#include <cstdint>

namespace ostrel {

// The one uniform generator of the program: a 32-bit linear congruential generator,
// state := state * 134775813 + 1 (mod 2^32), u := state / 2^32.
class RandomGenerator {
 public:
  void Seed(std::uint32_t seed) { state_ = seed; }
  std::uint32_t State() const { return state_; }

  // u in [0, 1) with 32-bit resolution.
  double Next() {
    state_ = state_ * 134775813u + 1u;  // unsigned: wraps modulo 2^32 by definition
    return static_cast<double>(state_) * (1.0 / 4294967296.0);
  }

 private:
  std::uint32_t state_ = 0;
};

}  // namespace ostrel
