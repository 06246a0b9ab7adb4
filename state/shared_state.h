#pragma once

// The shared state of the simulator: every variable that the rules read and write, in one struct.
// The program owns one instance for the whole run; each test makes its own.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/random.h"
#include "platform/raster.h"
#include "state/controls.h"
#include "state/materials.h"
#include "state/neutron.h"

namespace ostrel {

using Grid = std::array<std::array<std::uint8_t, kGridSize>, kGridSize>;  // [x][y]
using Tally = std::array<float, kGridSize>;

struct SharedState {
  // The windows and what their controls show.
  MainWindowModel Form1;
  PlotWindowModel Form2;
  PlotWindowModel Form3;

  Raster MapBitmap;
  Raster FrameBitmap;
  bool FirstTick = false;

  std::array<Neutron, kStoreSlots + 1> Neutrons{};  // slots 1..100000; slot 0 is never used
  std::int32_t NextFree = 0;

  Grid CoreMap{};
  Grid BurnMap{};
  std::array<TColor, kMaterialCount + 1> LegendColors{};  // by legend number 1..11

  std::int32_t RodMinX = 0, RodMaxX = 0, RodMinY = 0, RodMaxY = 0;
  std::int32_t SafetyTopX = 0, SafetyTopY = 0, SafetyBottomY = 0;
  std::int32_t FillOld = 0, FillNew = 0;
  std::int32_t RodPos = 0;

  bool Tripped = false;
  bool SourceIn = false;
  std::int32_t FuelThermals = 0;
  float PowerLevel = 0;
  std::int32_t TotalFissions = 0;
  std::int32_t RangeExponent = 0;

  bool HorizMeasuring = false, VertMeasuring = false;
  std::int32_t HorizCountdown = 0, VertCountdown = 0;
  Tally HorizFast{}, HorizThermal{}, VertFast{}, VertThermal{};

  std::string MsgHighDensity, MsgLowDensity, MsgPowerHigh, MsgManualScram, MsgNotLowestRange;

  std::int64_t TickStart = 0, PrevTickStart = 0, TickEnd = 0;
  Rect FrameRect;

  RandomGenerator Random;
  Clock Clocks = Clock::System();

  // Work space of the fill, kept so that a fill during a tick does not allocate.
  std::vector<std::int32_t> FillStack;
  // Work space of the transport pass: the slots of the neutrons that take a random step.
  std::array<std::int32_t, kStoreSlots> Walkers{};
  std::int32_t WalkerCount = 0;
};

}  // namespace ostrel
