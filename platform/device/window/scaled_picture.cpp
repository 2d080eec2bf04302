// Scaling by repeating: each frame row is made into colours once, widened once, and copied to
// the further rows that show it.
#include "scaled_picture.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "../../raster/page_colours.h"

namespace rasterlab::device {
namespace {

// Each colour `kScale` times; a fixed count lets the compiler write the copies as wide stores.
template <int kScale>
void widen(const std::uint32_t* from, int width, std::uint32_t* to) {
  for (int x = 0; x < width; ++x) {
    for (int k = 0; k < kScale; ++k) to[x * kScale + k] = from[x];
  }
}

}  // namespace

void widen_portably(const std::uint32_t* from, int width, int scale, std::uint32_t* to) {
  switch (scale) {
    case 2: widen<2>(from, width, to); return;
    case 3: widen<3>(from, width, to); return;
    case 4: widen<4>(from, width, to); return;
    default:
      for (int x = 0; x < width; ++x) {
        for (int k = 0; k < scale; ++k) to[static_cast<std::ptrdiff_t>(x) * scale + k] = from[x];
      }
  }
}

#if defined(__x86_64__) || defined(__i386__)
// Eight colours make `scale` registers of eight: register j holds colours (8j + k) / scale for
// k = 0..7, one permutation each. The last few colours of a row go the portable way.
__attribute__((target("avx2"))) void widen_wide(const std::uint32_t* from, int width, int scale,
                                                std::uint32_t* to) {
  __m256i picks[kMostWidening];
  for (int j = 0; j < scale; ++j) {
    alignas(32) std::int32_t lanes[8];
    for (int k = 0; k < 8; ++k) lanes[k] = (8 * j + k) / scale;
    picks[j] = _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes));
  }
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
    auto* out = reinterpret_cast<__m256i*>(to + static_cast<std::ptrdiff_t>(x) * scale);
    for (int j = 0; j < scale; ++j) _mm256_storeu_si256(out + j, _mm256_permutevar8x32_epi32(eight, picks[j]));
  }
  widen_portably(from + x, width - x, scale, to + static_cast<std::ptrdiff_t>(x) * scale);
}

bool widen_wide_available() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#else
void widen_wide(const std::uint32_t* from, int width, int scale, std::uint32_t* to) {
  widen_portably(from, width, scale, to);
}
bool widen_wide_available() { return false; }
#endif

namespace {

void widen_by(const std::uint32_t* from, int width, int scale, std::uint32_t* to) {
  if (scale <= kMostWidening && widen_wide_available()) {
    widen_wide(from, width, scale, to);
  } else {
    widen_portably(from, width, scale, to);
  }
}

}  // namespace

void expand_scaled(const std::uint8_t* indices, int width, int height, const std::uint32_t* colours, int scale,
                   int rows, void* out, std::ptrdiff_t pitch, std::vector<std::uint32_t>& colour_rows) {
  if (width <= 0 || height <= 0 || scale <= 0 || rows <= 0) return;
  if (scale == 1 && rows == height) {  // shown as it is: straight into the window's pixels
    raster::expand_indices(indices, width, height, colours, out, pitch);
    return;
  }
  // The whole frame in colours first (one pass, the fastest way there), then each shown row
  // from its frame row, or copied from the row above when that shows the same one.
  const auto frame_pitch = static_cast<std::ptrdiff_t>(width);
  colour_rows.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  raster::expand_indices(indices, width, height, colours, colour_rows.data(), 4 * frame_pitch);
  auto* target = static_cast<std::uint8_t*>(out);
  const std::size_t row_bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(scale) * 4;
  const long long twice_rows = 2LL * rows;
  long long previous = -1;
  for (int r = 0; r < rows; ++r) {
    const long long source = (2LL * r + 1) * height / twice_rows;
    std::uint8_t* dst = target + static_cast<std::ptrdiff_t>(r) * pitch;
    if (source == previous) {
      std::memcpy(dst, dst - pitch, row_bytes);
      continue;
    }
    previous = source;
    const std::uint32_t* from = colour_rows.data() + source * frame_pitch;
    if (scale == 1) {
      std::memcpy(dst, from, row_bytes);
    } else {
      widen_by(from, width, scale, reinterpret_cast<std::uint32_t*>(dst));
    }
  }
}

}  // namespace rasterlab::device
