#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ostrel::lesson {

// The last N values pushed, in a fixed array: a push overwrites the oldest once it is full, and
// nothing is ever allocated. N is a power of two, so that a place is a mask away.
template <class T, std::size_t N>
class Ring {
  static_assert(N > 0 && (N & (N - 1)) == 0, "a ring's size is a power of two");

 public:
  static constexpr std::size_t kCapacity = N;

  void Push(const T& value) {
    values_[pushed_ & (N - 1)] = value;
    ++pushed_;
  }
  // How many were ever pushed; the first one pushed is number 0.
  std::int64_t Pushed() const { return static_cast<std::int64_t>(pushed_); }
  // The number of the oldest value still kept.
  std::int64_t Oldest() const { return pushed_ > N ? static_cast<std::int64_t>(pushed_ - N) : 0; }
  bool Empty() const { return pushed_ == 0; }
  // The value pushed as number `number`, which must lie within Oldest()..Pushed() - 1.
  const T& At(std::int64_t number) const {
    return values_[static_cast<std::size_t>(number) & (N - 1)];
  }
  const T& Newest() const { return At(Pushed() - 1); }

 private:
  std::array<T, N> values_{};
  std::uint64_t pushed_ = 0;
};

}  // namespace ostrel::lesson
