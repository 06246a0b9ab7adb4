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
    state_ = Step(state_);
    return Uniform(state_);
  }

  // The recurrence itself, for code that works out a draw before it knows whether it makes it:
  // Uniform(Step(State())) is what Next() would give, and SetState keeps it as made.
  static constexpr std::uint32_t Step(std::uint32_t state) {
    return state * kMultiplier + 1u;  // unsigned: wraps modulo 2^32 by definition
  }
  // Two steps at once: a (a s + 1) + 1 = a^2 s + a + 1.
  static constexpr std::uint32_t StepTwice(std::uint32_t state) {
    return state * (kMultiplier * kMultiplier) + (kMultiplier + 1u);
  }
  static constexpr double Uniform(std::uint32_t state) {
    return static_cast<double>(state) * (1.0 / 4294967296.0);
  }
  void SetState(std::uint32_t state) { state_ = state; }

 private:
  static constexpr std::uint32_t kMultiplier = 134775813u;
  std::uint32_t state_ = 0;
};

}  // namespace ostrel
