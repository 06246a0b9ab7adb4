#pragma once

#include <cstdint>
#include <vector>

#include "platform/color.h"

namespace ostrel {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// An off-screen picture of TColor pixels with a drawing surface. Each pixel is kept in memory as
// the bytes R, G, B, 255, so a window can show the memory as it is (Qt's RGBX8888); reads mask the
// fourth byte away and so always give a TColor.
class Raster {
 public:
  Raster() = default;
  // A new picture takes the brush colour, white, as a new image of the toolkit does.
  Raster(int width, int height, TColor fill = kWhite);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rect ClipRect() const { return Rect{0, 0, width_, height_}; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Outside the picture this gives kNoColor.
  TColor Pixel(int x, int y) const {
    return Contains(x, y) ? (pixels_[Index(x, y)] & 0x00FFFFFFu) : kNoColor;
  }
  // Outside the picture this does nothing.
  void SetPixel(int x, int y, TColor c) {
    if (Contains(x, y))
      pixels_[Index(x, y)] = Stored(c);
  }
  void Fill(TColor c);

  // A plain pixel copy of `area` of `source` onto the same area of this picture; the parts of the
  // area that lie outside either picture are left out.
  void CopyRect(const Raster& source, Rect area);

  // The toolkit's rectangle: covers left..right-1 and top..bottom-1; the border takes the pen
  // colour, the inside the brush colour (solid white unless set); pixels outside the picture are
  // left out.
  void SetPen(TColor c) { pen_ = c; }
  void SetBrush(TColor c) { brush_ = c; }
  TColor Pen() const { return pen_; }
  void Rectangle(int left, int top, int right, int bottom);

  // One-pixel lines with the pen colour; the end point of each line is not drawn.
  void MoveTo(int x, int y) {
    pen_x_ = x;
    pen_y_ = y;
  }
  void LineTo(int x, int y);

  // The memory as R, G, B, 255 bytes per pixel, rows top to bottom, Width() * 4 bytes per row.
  const std::uint32_t* Bits() const { return pixels_.data(); }
  std::uint32_t* Bits() { return pixels_.data(); }
  static constexpr std::uint32_t Stored(TColor c) { return (c & 0x00FFFFFFu) | 0xFF000000u; }

  bool operator==(const Raster& other) const {
    return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
  }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
  TColor pen_ = kBlack;
  TColor brush_ = kWhite;
  int pen_x_ = 0;
  int pen_y_ = 0;
};

}  // namespace ostrel
