#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// The passes' arrays of one byte per slot (whether a neutron lives, whether it is fast, its cell's
// material, its meeting), eight slots at a time: read as one 64-bit word, byte i of the word is
// slot first + i, as on a little-endian machine. A test on eight bytes at once leaves its answer in
// each byte's top bit; a multiplication then gathers the eight answers into one byte of a mask.

namespace ostrel {

static_assert(std::endian::native == std::endian::little);

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
inline constexpr std::uint64_t kEveryTopBit = 0x80 * kEveryByte;

inline std::uint64_t EightSlots(const unsigned char* first) {
  std::uint64_t word = 0;
  std::memcpy(&word, first, sizeof word);
  return word;
}

// The top bit of each byte where the byte is not 0. With its top bit cleared, a byte plus 127
// reaches 128 unless it was 0, and no byte carries into the next.
inline std::uint64_t NotZero(std::uint64_t word) {
  const std::uint64_t low_bits = ~kEveryTopBit;
  return (((word & low_bits) + low_bits) | word) & kEveryTopBit;
}

// The eight top bits of `tops` (nothing else set), bit i from byte i: the product puts each top bit
// into the highest byte, each at its own place, with no two meeting.
inline std::uint64_t GatherTopBits(std::uint64_t tops) {
  constexpr std::uint64_t kTopBitsToHighByte = 0x0102040810204080u;
  return (tops >> 7) * kTopBitsToHighByte >> 56;
}

}  // namespace ostrel
