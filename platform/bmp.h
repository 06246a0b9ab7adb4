#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/raster.h"

namespace ostrel {

struct BmpResult {
  bool ok = false;
  std::string error;  // why the bytes are not a picture we read; empty when ok
  Raster picture;
};

// Reads a 24-bit uncompressed Windows bitmap (14-byte file header, 40-byte or larger information
// header, bottom-up or top-down rows padded to 4 bytes). Every field is checked against the bytes
// that are actually there; anything else gives ok = false and a reason, never a read out of bounds.
BmpResult ReadBmp(std::span<const std::uint8_t> bytes);

// Writes the picture as a 24-bit bottom-up bitmap with a 40-byte information header, pixel data at
// offset 54 and 3780 pixels per metre.
std::vector<std::uint8_t> WriteBmp(const Raster& picture);

}  // namespace ostrel
