// Predefined fill patterns and the span filler.
#include "fill_style.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace rasterlab::raster {
namespace {

using Rows = std::array<std::uint8_t, 8>;

// Indexed by pattern number; bit 7 is the leftmost pixel of a row.
constexpr std::array<Rows, 12> kPatterns{{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty: all background
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // horizontal lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // thin /
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83},  // thick /
    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},  // thick backslash
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // thin backslash
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // square hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross-hatch
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  // wide dots
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleaving lines
}};

std::uint8_t palette_index(int colour) { return static_cast<std::uint8_t>(colour & 0x0F); }

std::uint64_t byte_swapped(std::uint64_t word) { return __builtin_bswap64(word); }

}  // namespace

bool is_fill_pattern(int pattern) {
  return pattern >= 0 && pattern < static_cast<int>(kPatterns.size());
}

FillStyle fill_style(int pattern, int colour) {
  FillStyle style;
  style.colour = palette_index(colour);
  if (is_fill_pattern(pattern)) style.rows = kPatterns[static_cast<std::size_t>(pattern)];
  return style;
}

FillStyle user_fill_style(const std::array<std::uint8_t, 8>& rows, int colour) {
  return FillStyle{palette_index(colour), rows};
}

void fill_span_abs(const Canvas& canvas, long long x1, long long x2, long long y,
                   const FillStyle& style) {
  const Rect& clip = canvas.clip;
  if (y < clip.top || y > clip.bottom) return;
  const long long left = std::max<long long>(x1, clip.left);
  const long long right = std::min<long long>(x2, clip.right);
  if (left > right) return;
  std::uint8_t* row = canvas.page->row(static_cast<int>(y));
  const std::uint8_t bits = style.rows[static_cast<std::size_t>(y & 7)];
  if (bits == 0xFF || bits == 0x00) {
    std::memset(row + left, bits ? style.colour : 0, static_cast<std::size_t>(right - left + 1));
    return;
  }
  // The eight pixels of the pattern row, pixel i (x & 7 == i) in byte i counted from the low end:
  // made in a register, since eight byte stores read back as one word would stall the load.
  std::uint64_t pixels = 0;
  for (int i = 0; i < 8; ++i) pixels |= static_cast<std::uint64_t>((bits >> (7 - i)) & 1) << (8 * i);
  pixels *= style.colour;  // bytes of 0 or 1 times an index: no carries
  const auto pixel = [pixels](long long x) { return static_cast<std::uint8_t>(pixels >> (8 * (x & 7))); };
  // Whole groups of eight start where x is a multiple of 8 and hold the pattern row as it is;
  // long spans take eight groups a write.
  const std::uint64_t group = std::endian::native == std::endian::little ? pixels : byte_swapped(pixels);
  long long x = left;
  for (; x <= right && (x & 7) != 0; ++x) row[x] = pixel(x);
  if (right - x >= 63) {  // made only for a span that uses it: most spans are short
    std::uint64_t sixty_four[8];
    for (std::uint64_t& g : sixty_four) g = group;
    for (; x + 63 <= right; x += 64) std::memcpy(row + x, sixty_four, sizeof sixty_four);
  }
  for (; x + 7 <= right; x += 8) std::memcpy(row + x, &group, sizeof group);
  for (; x <= right; ++x) row[x] = pixel(x);
}

void fill_span(const Canvas& canvas, long long x1, long long x2, long long y,
               const FillStyle& style) {
  if (x1 > x2) std::swap(x1, x2);
  fill_span_abs(canvas, x1 + canvas.origin_x, x2 + canvas.origin_x, y + canvas.origin_y, style);
}

}  // namespace rasterlab::raster
