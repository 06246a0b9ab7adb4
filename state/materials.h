#pragma once

#include <array>
#include <cstdint>

namespace ostrel {

// The material of one grid cell. The legend number of a code is code + 1.
enum MaterialCode : std::uint8_t {
  Air = 0,
  LightWater = 1,
  ControlRod = 2,
  Steel = 3,
  Absorber = 4,
  Source = 5,
  HeavyWater = 6,
  SafetyRod = 7,
  Aluminium = 8,
  Fuel = 9,
  Waste = 10,
};

inline constexpr int kMaterialCount = 11;

// Where each legend colour is sampled, by legend number 1..11 (index 0 unused).
inline constexpr std::array<int, 12> LegendX = {0,   14, 66,  144, 246, 314,
                                                410, 66, 144, 246, 314, 410};
inline constexpr std::array<int, 12> LegendY = {0, 14, 14, 14, 14, 14, 14, 37, 37, 37, 37, 37};

// The grid is one cell larger than the images on each axis.
inline constexpr int kGridSize = 525;
inline constexpr int kImageSize = 524;
inline constexpr int kCorePictureWidth = 524;
inline constexpr int kCorePictureHeight = 523;
inline constexpr int kLegendPictureHeight = 51;

}  // namespace ostrel
