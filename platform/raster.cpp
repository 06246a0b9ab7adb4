#include "platform/raster.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace ostrel {

static_assert(std::endian::native == std::endian::little,
              "pixels are laid out as R, G, B, 255 bytes in a little-endian word");

Raster::Raster(int width, int height, TColor fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Stored(fill)) {}

void Raster::Fill(TColor c) { std::fill(pixels_.begin(), pixels_.end(), Stored(c)); }

void Raster::CopyRect(const Raster& source, Rect area) {
  const int left = std::max({area.left, 0});
  const int top = std::max({area.top, 0});
  const int right = std::min({area.right, width_, source.width_});
  const int bottom = std::min({area.bottom, height_, source.height_});
  if (left >= right || top >= bottom) return;
  const std::size_t row_bytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
  if (left == 0 && right == width_ && width_ == source.width_) {
    std::memcpy(&pixels_[Index(0, top)], &source.pixels_[source.Index(0, top)],
                row_bytes * static_cast<std::size_t>(bottom - top));
    return;
  }
  for (int y = top; y < bottom; ++y) {
    std::memcpy(&pixels_[Index(left, y)], &source.pixels_[source.Index(left, y)], row_bytes);
  }
}

void Raster::Rectangle(int left, int top, int right, int bottom) {
  const std::uint32_t pen = Stored(pen_);
  const std::uint32_t brush = Stored(brush_);
  const int x0 = std::max(left, 0);
  const int y0 = std::max(top, 0);
  const int x1 = std::min(right, width_);
  const int y1 = std::min(bottom, height_);
  for (int y = y0; y < y1; ++y) {
    const bool edge_row = y == top || y == bottom - 1;
    std::uint32_t* row = &pixels_[Index(0, y)];
    for (int x = x0; x < x1; ++x) {
      row[x] = (edge_row || x == left || x == right - 1) ? pen : brush;
    }
  }
}

void Raster::LineTo(int x, int y) {
  // Bresenham from the pen position towards (x, y), stopping short of the end point.
  int cx = pen_x_;
  int cy = pen_y_;
  const int dx = std::abs(x - cx);
  const int dy = -std::abs(y - cy);
  const int sx = cx < x ? 1 : -1;
  const int sy = cy < y ? 1 : -1;
  int err = dx + dy;
  while (cx != x || cy != y) {
    SetPixel(cx, cy, pen_);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      cx += sx;
    }
    if (e2 <= dx) {
      err += dx;
      cy += sy;
    }
  }
  pen_x_ = x;
  pen_y_ = y;
}

}  // namespace ostrel
