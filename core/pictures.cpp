/*
 * Decodes the built-in BMP files afresh on each call, keeping nothing.
 */
#include "core/pictures.h"

#include "platform/bmp.h"

namespace ostrel {

Raster CorePicture() {
  return ReadBmp(CorePictureBmp()).picture;
}
Raster LegendPicture() {
  return ReadBmp(LegendPictureBmp()).picture;
}

}  // namespace ostrel
