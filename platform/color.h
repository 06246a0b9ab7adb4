#pragma once

#include <cstdint>

namespace ostrel {

// A colour in the Windows TColor layout: red in the low byte, then green, then blue, top byte 0.
using TColor = std::uint32_t;

// What reading a pixel outside a picture gives: all bits set, which is no colour at all.
inline constexpr TColor kNoColor = 0xFFFFFFFFu;

inline constexpr TColor kBlack = 0x000000u;
inline constexpr TColor kWhite = 0xFFFFFFu;
inline constexpr TColor kRed = 0x0000FFu;
inline constexpr TColor kYellow = 0x00FFFFu;

inline constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}
inline constexpr std::uint8_t RedOf(TColor c) {
  return static_cast<std::uint8_t>(c & 0xFF);
}
inline constexpr std::uint8_t GreenOf(TColor c) {
  return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
inline constexpr std::uint8_t BlueOf(TColor c) {
  return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

}  // namespace ostrel
