#pragma once

#include <array>

#include "platform/raster.h"
#include "state/materials.h"

namespace ostrel::pictures {

// The colours of the shipped legend, by material code. The program itself never uses these: it
// reads its colours from the legend picture. They are what the generator paints with.
inline constexpr std::array<TColor, kMaterialCount> kShippedColors = {
    RGB(255, 255, 255),  // Air
    RGB(255, 255, 0),    // LightWater
    RGB(0, 128, 255),    // ControlRod
    RGB(128, 128, 128),  // Steel
    RGB(0, 0, 128),      // Absorber
    RGB(255, 0, 255),    // Source
    RGB(255, 255, 128),  // HeavyWater
    RGB(0, 0, 255),      // SafetyRod
    RGB(192, 192, 192),  // Aluminium
    RGB(0, 255, 0),      // Fuel
    RGB(0, 128, 0),      // Waste
};

// The core picture, 524 x 523, drawn step by step from the painting list.
Raster PaintCorePicture();

// Where the swatch of each code stands in the legend picture: its black border's top left corner.
struct Swatch {
  int left, top;
};
inline constexpr std::array<Swatch, kMaterialCount> kSwatches = {{
    {11, 8},    // Air
    {61, 8},    // LightWater
    {139, 8},   // ControlRod
    {241, 8},   // Steel
    {308, 8},   // Absorber
    {405, 8},   // Source
    {61, 30},   // HeavyWater
    {139, 30},  // SafetyRod
    {241, 30},  // Aluminium
    {308, 31},  // Fuel, one row low
    {405, 30},  // Waste
}};
inline constexpr int kSwatchSize = 12;

// The legend picture without its labels: white, the rule line in row 0 and the eleven swatches.
Raster PaintLegendSwatches();

}  // namespace ostrel::pictures
