// libFuzzer target for the picture reader: any bytes either give a clear error or a picture that
// writes and reads back unchanged.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ostrel::BmpResult r = ostrel::ReadBmp(std::span<const std::uint8_t>(data, size));
  if (!r.ok) {
    if (r.error.empty())
      __builtin_trap();
    return 0;
  }
  const ostrel::BmpResult again = ostrel::ReadBmp(ostrel::WriteBmp(r.picture));
  if (!again.ok || !(again.picture == r.picture))
    __builtin_trap();
  return 0;
}
