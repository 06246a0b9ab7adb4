/*
 * Implements the raster's block copy, rectangle and line drawing directly on its row-by-row pixel
 * store. Each operation first clips its area or steps to the picture, then writes words already in
 * stored form, so the inner loops avoid a bounds test where clipping has settled it. Lines run
 * from the pen position, which each call moves on to its end point.
 */
#include "platform/raster.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace ostrel {

static_assert(std::endian::native == std::endian::little,
              "pixels are laid out as R, G, B, 255 bytes in a little-endian word");

// Negative sides become 0. The pixel count reads the clamped members, which works because width_
// and height_ are declared before pixels_.
Raster::Raster(int width, int height, TColor fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Stored(fill)) {}

void Raster::Fill(TColor c) {
  std::fill(pixels_.begin(), pixels_.end(), Stored(c));
}

void Raster::CopyRect(const Raster& source, Rect area) {
  const int left = std::max({area.left, 0});
  const int top = std::max({area.top, 0});
  const int right = std::min({area.right, width_, source.width_});
  const int bottom = std::min({area.bottom, height_, source.height_});
  if (left >= right || top >= bottom)
    return;
  const std::size_t row_bytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
  // When the area spans the full width of both pictures its rows lie without gaps in each, so one
  // copy takes them all.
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
    // Compared with the unclipped sides: a rectangle cut off by the picture's edge gets no border
    // along the cut.
    const bool edge_row = y == top || y == bottom - 1;
    std::uint32_t* row = &pixels_[Index(0, y)];
    for (int x = x0; x < x1; ++x) {
      row[x] = (edge_row || x == left || x == right - 1) ? pen : brush;
    }
  }
}

namespace {

// a / b rounded to the nearest whole number, halves upward; b > 0.
std::int64_t RoundedQuotient(std::int64_t a, std::int64_t b) {
  const std::int64_t twice = 2 * a + b;
  const std::int64_t q = twice / (2 * b);
  // Division truncates toward zero, so a negative remainder needs one step down: -7 / 4 gives
  // twice = -10, q = -1, remainder -2, result -2.
  return (twice % (2 * b) < 0) ? q - 1 : q;
}

}  // namespace

void Raster::LineTo(int x, int y) {
  // Point i of n lies at the rounded fraction i / n of the way; only the steps whose major
  // coordinate falls inside the picture are walked, so a line far off the picture costs nothing.
  const std::int64_t dx = std::int64_t{x} - pen_x_;
  const std::int64_t dy = std::int64_t{y} - pen_y_;
  // n is 0 when both ends coincide; last is then -1, the loop does not run and nothing is divided
  // by n.
  const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
  const bool steep = std::abs(dy) > std::abs(dx);
  const std::int64_t start = steep ? pen_y_ : pen_x_;
  const std::int64_t step = steep ? (dy > 0 ? 1 : -1) : (dx > 0 ? 1 : -1);
  const std::int64_t extent = steep ? height_ : width_;
  // Steps i in [0, n) with 0 <= start + i * step < extent.
  std::int64_t first = 0, last = n - 1;
  if (step > 0) {
    // From x = -5 to 20 in a picture 10 wide, first becomes 5 and last 14, which are columns 0 to
    // 9.
    first = std::max<std::int64_t>(first, -start);
    last = std::min<std::int64_t>(last, extent - 1 - start);
  } else {
    first = std::max<std::int64_t>(first, start - (extent - 1));
    last = std::min<std::int64_t>(last, start);
  }
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t px = pen_x_ + (steep ? RoundedQuotient(i * dx, n) : i * step);
    const std::int64_t py = pen_y_ + (steep ? i * step : RoundedQuotient(i * dy, n));
    // Only the major coordinate was clipped above; the minor one can still lie outside.
    if (px >= 0 && py >= 0 && px < width_ && py < height_) {
      pixels_[Index(static_cast<int>(px), static_cast<int>(py))] = Stored(pen_);
    }
  }
  // The pen moves even if no pixel was drawn, so a chain of lines continues from the right place.
  pen_x_ = x;
  pen_y_ = y;
}

}  // namespace ostrel
