// Index-to-colour expansion through a table of pixel pairs.
#include "page_colours.h"

#include <array>
#include <cstring>

namespace rasterlab::raster {

void expand_indices(const std::uint8_t* indices, int width, int height,
                    const std::uint32_t colours[16], void* out, std::ptrdiff_t out_pitch) {
  // pairs[a | b << 4] holds the colours of a pixel of index a followed by one of index b, in
  // memory order; 256 entries cost less to build than one row of the page.
  std::array<std::uint64_t, 256> pairs;
  for (int b = 0; b < 16; ++b) {
    for (int a = 0; a < 16; ++a) {
      std::uint32_t two[2] = {colours[a], colours[b]};
      std::memcpy(&pairs[static_cast<std::size_t>(a | b << 4)], two, sizeof two);
    }
  }
  auto* target = static_cast<std::uint8_t*>(out);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = indices + static_cast<std::ptrdiff_t>(y) * width;
    std::uint8_t* dst = target + y * out_pitch;
    int x = 0;
    for (; x + 1 < width; x += 2) {
      const std::uint64_t two = pairs[(row[x] & 15u) | (row[x + 1] & 15u) << 4];
      std::memcpy(dst + 4 * static_cast<std::ptrdiff_t>(x), &two, sizeof two);
    }
    if (x < width) {
      const std::uint32_t one = colours[row[x] & 15];
      std::memcpy(dst + 4 * static_cast<std::ptrdiff_t>(x), &one, sizeof one);
    }
  }
}

}  // namespace rasterlab::raster
