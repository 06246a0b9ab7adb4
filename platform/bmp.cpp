/*
 * Turns the bytes of a 24-bit bitmap into a Raster and back. Reading goes from sizes to contents:
 * the fixed header fields are fetched only once the byte count covers them, and the pixel loop
 * starts only after the whole pixel block is known to lie inside the input, which is why that loop
 * has no checks of its own. The first test that fails ends the reading with its reason and an
 * empty picture. Writing appends the parts front to back, so the order of its calls is the file
 * layout.
 */
#include "platform/bmp.h"

#include <limits>

namespace ostrel {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
// Large enough for the pictures of this program and small enough that a hostile header cannot make
// us allocate gigabytes.
constexpr std::int64_t kMaxSide = 16384;

// The caller must already know that at + 1 lies inside b; indexing a span is not required to check
// it.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  // Each byte is widened before its shift: left as a promoted int, a byte of 128 or more shifted
  // by 24 would run into the sign bit.
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::int32_t I32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int32_t>(U32(b, at));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(v >> shift));
}

BmpResult Fail(std::string why) {
  BmpResult r;
  r.error = std::move(why);
  return r;
}

std::size_t RowBytes(std::int64_t width) {
  // Rounds up to a multiple of 4: width 2 has 6 colour bytes and gives (6 + 3) / 4 * 4 = 8, while
  // width 4 has 12 and stays at 12.
  return static_cast<std::size_t>((width * 3 + 3) / 4 * 4);
}

}  // namespace

BmpResult ReadBmp(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kFileHeaderSize + kInfoHeaderSize)
    return Fail("file too short for the headers");
  if (bytes[0] != 'B' || bytes[1] != 'M')
    return Fail("not a bitmap: signature is not BM");
  const std::uint32_t declared_size = U32(bytes, 2);
  // A declared size below the real one passes; the checks that follow use the real byte count.
  if (declared_size > bytes.size())
    return Fail("file shorter than its header says: truncated");
  const std::uint32_t data_offset = U32(bytes, 10);
  const std::uint32_t info_size = U32(bytes, 14);
  if (info_size < kInfoHeaderSize)
    return Fail("information header smaller than 40 bytes");
  // The subtraction cannot wrap, because at least 54 bytes are known to be there.
  if (info_size > bytes.size() - kFileHeaderSize)
    return Fail("information header runs past the end");
  const std::int64_t width = I32(bytes, 18);
  const std::int64_t signed_height = I32(bytes, 22);
  const std::uint16_t planes = U16(bytes, 26);
  const std::uint16_t bits = U16(bytes, 28);
  const std::uint32_t compression = U32(bytes, 30);
  if (planes != 1)
    return Fail("plane count is not 1");
  if (bits != 24)
    return Fail("not 24 bits per pixel");
  if (compression != 0)
    return Fail("compressed bitmaps are not read");
  const bool top_down = signed_height < 0;
  // Negated in 64 bits, so the lowest 32-bit height becomes 2147483648 and meets the side limit
  // instead of overflowing.
  const std::int64_t height = top_down ? -signed_height : signed_height;
  if (width <= 0 || height <= 0)
    return Fail("width or height is not positive");
  if (width > kMaxSide || height > kMaxSide)
    return Fail("picture larger than 16384 pixels a side");
  if (data_offset < kFileHeaderSize + info_size)
    return Fail("pixel data overlaps the headers");
  const std::size_t row_bytes = RowBytes(width);
  const std::size_t data_size = row_bytes * static_cast<std::size_t>(height);
  // The offset is compared first so that the subtraction cannot wrap. The side limit keeps
  // data_size at or below 49152 * 16384 = 805306368.
  if (data_offset > bytes.size() || bytes.size() - data_offset < data_size) {
    return Fail("file too short for its pixel data");
  }

  BmpResult r;
  r.picture = Raster(static_cast<int>(width), static_cast<int>(height));
  for (std::int64_t row = 0; row < height; ++row) {
    // In a bottom-up file the first row is the lowest: with height 3, rows 0, 1, 2 go to y = 2, 1,
    // 0.
    const int y = static_cast<int>(top_down ? row : height - 1 - row);
    const std::size_t at = data_offset + static_cast<std::size_t>(row) * row_bytes;
    for (int x = 0; x < static_cast<int>(width); ++x) {
      const std::size_t p = at + static_cast<std::size_t>(x) * 3;
      r.picture.SetPixel(x, y, RGB(bytes[p + 2], bytes[p + 1], bytes[p]));
    }
  }
  r.ok = true;
  return r;
}

std::vector<std::uint8_t> WriteBmp(const Raster& picture) {
  const std::size_t row_bytes = RowBytes(picture.Width());
  const std::size_t data_size = row_bytes * static_cast<std::size_t>(picture.Height());
  std::vector<std::uint8_t> out;
  out.reserve(kFileHeaderSize + kInfoHeaderSize + data_size);
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize + data_size));
  Put32(out, 0);  // reserved
  Put32(out, kFileHeaderSize + kInfoHeaderSize);
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<std::uint32_t>(picture.Width()));
  // A positive height marks the rows as bottom-up, so the loop below has to start at the last row.
  Put32(out, static_cast<std::uint32_t>(picture.Height()));
  Put16(out, 1);   // planes
  Put16(out, 24);  // bits per pixel
  Put32(out, 0);   // no compression
  Put32(out, static_cast<std::uint32_t>(data_size));
  Put32(out, 3780);  // pixels per metre, x
  Put32(out, 3780);  // pixels per metre, y
  Put32(out, 0);     // palette size
  Put32(out, 0);     // important colours
  for (int y = picture.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor c = picture.Pixel(x, y);
      out.push_back(BlueOf(c));
      out.push_back(GreenOf(c));
      out.push_back(RedOf(c));
    }
    for (std::size_t pad = static_cast<std::size_t>(picture.Width()) * 3; pad < row_bytes; ++pad) {
      out.push_back(0);
    }
  }
  return out;
}

}  // namespace ostrel
