#pragma once

#include "state/shared_state.h"

namespace ostrel {

// The one birth rule: a fast neutron at (x, y) moving 5 pixels per tick in the raw direction
// (dx, dy), written at NextFree. A full store keeps writing the overflow slot, whose neutron is
// never moved or kept. A direction of length zero, which has no direction at all, becomes (5, 0).
void SpawnNeutron(SharedState& s, float x, float y, float dx, float dy);

// Puts a neutron into a slot as it stands, with its cell and its cell's material, without the birth
// rule: for whatever sets up a store of its own (the tests, the benchmarks' full store). Its
// position must be on the map.
void PutNeutron(SharedState& s, std::int32_t slot, const Neutron& n);

// Reads the material under every neutron in use from its kept cell, as the map stands now, with
// the collimation window's mark (see physics/marked_map.h): the transport pass calls it after the
// moves. Its reads of the map go to random places, and a loop that does nothing else has many of
// them under way at once.
void ReadMaterials(SharedState& s);

// Reads them all again when the map has been written since they were read; the passes call it
// before they read NeutronMaterials.
void KeepMaterialsCurrent(SharedState& s);

// Start-up: two neutrons at random places with random directions, in slots 1 and 2.
void SpawnInitialNeutrons(SharedState& s);

// Once per simulation tick, after the interaction pass, in this order.
void SourceBirth(SharedState& s);
void BackgroundBirth(SharedState& s);
void CompactNeutrons(SharedState& s);

}  // namespace ostrel
