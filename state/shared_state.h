#pragma once

// The shared state of the simulator: every variable that the rules read and write, in one struct.
// It sits below the rules so that every rule folder, and every shell above them, can reach it
// without reaching up: the rules change it, the tick runs over it, the shells show it.
// The program owns one instance for the whole run; each test makes its own.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/random.h"
#include "platform/raster.h"
#include "state/controls.h"
#include "state/material_grid.h"
#include "state/materials.h"
#include "state/neutron.h"

namespace ostrel {

using Tally = std::array<float, kGridSize>;  // by column or row

struct SharedState {
  // The windows and what their controls show. Some rules read a control as state: the tick reads
  // Slowmo's check, the interaction pass Burnout's, the trips Gauge1's percent and range, the
  // language toggle the Language button's caption.
  MainWindowModel Form1;
  PlotWindowModel Form2;  // the horizontal distribution window
  PlotWindowModel Form3;  // the vertical distribution window

  Raster MapBitmap;    // the core as drawn, one pixel per cell; changed cell by cell after tick 1
  Raster FrameBitmap;  // the frame being built: MapBitmap with the neutrons drawn over it
  bool FirstTick = false;  // the next tick renders the map instead of simulating

  NeutronStore Neutrons;      // slots 1..100000; slot 0 is never used
  std::int32_t NextFree = 0;  // slot of the next birth; slots 1..NextFree - 1 are in use
  // The cell of the neutron in the same slot, valid while it is alive: set at birth and by every
  // move, carried along by the compaction. Working a cell out costs a conversion from float that
  // WebAssembly makes several times dearer than the processor does, and both passes need it.
  std::array<Cell, kStoreSlots + 1> NeutronCells{};
  // The material of each live neutron's cell, read from MarkedMap where the neutron's cell was
  // set: the code, with the mark of the collimation window (see physics/marked_map.h). The
  // transport pass's walkers and the interaction pass read it here instead of from the map, whose
  // random reads cost more than the rest of a neutron's step. It holds for every slot in use while
  // NeutronMaterialsAt equals CoreMap.Writes(); after any write to the map the next pass reads them
  // all again (see KeepMaterialsCurrent).
  std::array<std::uint8_t, kStoreSlots + 1> NeutronMaterials{};
  std::uint64_t NeutronMaterialsAt = ~std::uint64_t{0};  // CoreMap.Writes() they were read at

  MaterialGrid CoreMap;  // the material code of each cell
  // CoreMap as the materials kept beside the records are read from it: each cell's code, with the
  // top bit set in the collimation window. Built again from CoreMap when MarkedMapAt is not its
  // count of writes (see CurrentMarkedMap).
  Grid MarkedMap{};
  std::uint64_t MarkedMapAt = ~std::uint64_t{0};  // CoreMap.Writes() it was built at

  Grid BurnMap{};                                         // burn-up count of each fuel cell, 0..50
  std::array<TColor, kMaterialCount + 1> LegendColors{};  // by legend number 1..11: code + 1

  // The control rod's bounding box as drawn, measured on the first tick.
  std::int32_t RodMinX = 0, RodMaxX = 0, RodMinY = 0, RodMaxY = 0;
  // The safety rod's topmost pixel (where its fill starts) and its lowest row.
  std::int32_t SafetyTopX = 0, SafetyTopY = 0, SafetyBottomY = 0;
  std::int32_t FillOld = 0, FillNew = 0;  // the code a fill replaces and the code it writes
  std::int32_t RodPos = 0;  // row of the control rod's lower edge: RodMaxY is fully inserted

  bool Tripped = false;            // the safety circuit has tripped (the reactor is scrammed)
  bool SourceIn = false;           // the neutron source is inserted
  std::int32_t FuelThermals = 0;   // thermal neutrons met in fuel (outside the converter) this tick
  float PowerLevel = 0;            // smoothed reactor power, percent
  std::int32_t TotalFissions = 0;  // fissions counted since start-up or the last Burnout click
  std::int32_t RangeExponent = 0;  // the detector's full scale is 10 to this power, 2..5

  bool HorizMeasuring = false, VertMeasuring = false;  // a distribution measurement is running
  std::int32_t HorizCountdown = 0, VertCountdown = 0;  // ticks left in the running measurement
  // Neutrons counted per column (Horiz) or row (Vert) while measuring; the scaled profile after.
  Tally HorizFast{}, HorizThermal{}, VertFast{}, VertThermal{};

  // The alarm and interlock messages in the current language.
  std::string MsgHighDensity, MsgLowDensity, MsgPowerHigh, MsgManualScram, MsgNotLowestRange;

  // The performance counter at the start of this tick, of the previous one, at the end of this.
  std::int64_t TickStart = 0, PrevTickStart = 0, TickEnd = 0;
  Rect FrameRect;  // the whole MapBitmap, read afresh each tick: the area of both frame copies

  RandomGenerator Random;          // the one generator of every draw
  Clock Clocks = Clock::System();  // the counter and the seed; tests put in their own

  // Work space of the fill, kept so that a fill during a tick does not allocate.
  std::vector<std::int32_t> FillStack;
  // Work space of the transport pass: the slots of the neutrons that take a random step.
  std::array<std::int32_t, kStoreSlots> Walkers{};
  std::int32_t WalkerCount = 0;
  // Work space of the interaction pass: what each slot's cell does to its neutron. The pass reads
  // it 64 slots at a time, up to 63 past the last slot in use, and masks those off: they may hold
  // an earlier, larger store's meetings. The 64 past the store keep that read inside the array.
  std::array<std::uint8_t, kStoreSlots + 1 + 64> Meetings{};
};

}  // namespace ostrel
