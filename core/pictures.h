#pragma once

#include <cstdint>
#include <span>

#include "platform/raster.h"

namespace ostrel {

// The two pictures that ship with the main window, built into the program as BMP files.
std::span<const std::uint8_t> CorePictureBmp();
std::span<const std::uint8_t> LegendPictureBmp();

// The pictures decoded. The built-in files are checked by the tests; should one ever fail to
// decode, the picture comes back empty and every cell reads as Air.
Raster CorePicture();
Raster LegendPicture();

}  // namespace ostrel
