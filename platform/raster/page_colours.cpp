// Index-to-colour expansion: byte shuffles where the processor has them (32 pixels a step with
// AVX2, 16 with SSSE3), a table of pixel pairs elsewhere.
#include "page_colours.h"

#include <array>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define RASTERLAB_SHUFFLES 1
#endif

namespace rasterlab::raster {
namespace {

constexpr unsigned kIndexMask = kIndexColours - 1;

void expand_row_tail(const std::uint8_t* row, int from, int width, const std::uint32_t* colours,
                     std::uint8_t* dst) {
  for (int x = from; x < width; ++x) {
    const std::uint32_t one = colours[row[x] & kIndexMask];
    std::memcpy(dst + 4 * static_cast<std::ptrdiff_t>(x), &one, sizeof one);
  }
}

void expand_by_pairs(const std::uint8_t* indices, int width, int height, const std::uint32_t* colours,
                     std::uint8_t* target, std::ptrdiff_t out_pitch) {
  // pairs[a | b << 5] holds the colours of a pixel of index a followed by one of index b, in
  // memory order; 1024 entries cost less to build than three rows of the page.
  std::array<std::uint64_t, kIndexColours * kIndexColours> pairs;
  for (int b = 0; b < kIndexColours; ++b) {
    for (int a = 0; a < kIndexColours; ++a) {
      const std::uint32_t two[2] = {colours[a], colours[b]};
      std::memcpy(&pairs[static_cast<std::size_t>(a | b << 5)], two, sizeof two);
    }
  }
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = indices + static_cast<std::ptrdiff_t>(y) * width;
    std::uint8_t* dst = target + y * out_pitch;
    int x = 0;
    for (; x + 1 < width; x += 2) {
      const std::uint64_t two = pairs[(row[x] & kIndexMask) | (row[x + 1] & kIndexMask) << 5];
      std::memcpy(dst + 4 * static_cast<std::ptrdiff_t>(x), &two, sizeof two);
    }
    expand_row_tail(row, x, width, colours, dst);
  }
}

#ifdef RASTERLAB_SHUFFLES
// Sixteen indices at a time. A shuffle looks bytes up in a 16-entry table, so each byte of the
// colour (blue, green, red, alpha) has two tables, for indices 0-15 and 16-31. Adding 0x70 to
// an index 0-31 leaves its low four bits and sets the top bit exactly for 16-31, which makes the
// shuffle give 0 there; flipping the top bit does the opposite for the second table. The four
// byte planes are then interleaved into sixteen 32-bit pixels.
__attribute__((target("ssse3"))) void expand_by_shuffles(const std::uint8_t* indices, int width, int height,
                                                          const std::uint32_t* colours, std::uint8_t* target,
                                                          std::ptrdiff_t out_pitch) {
  alignas(16) std::uint8_t planes[4][2][16];
  for (int i = 0; i < kIndexColours; ++i) {
    for (int k = 0; k < 4; ++k) planes[k][i >> 4][i & 15] = static_cast<std::uint8_t>(colours[i] >> (8 * k));
  }
  __m128i low[4], high[4];
  for (int k = 0; k < 4; ++k) {
    low[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[k][0]));
    high[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[k][1]));
  }
  const __m128i mask = _mm_set1_epi8(static_cast<char>(kIndexMask));
  const __m128i bias = _mm_set1_epi8(0x70);
  const __m128i top = _mm_set1_epi8(static_cast<char>(0x80));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = indices + static_cast<std::ptrdiff_t>(y) * width;
    std::uint8_t* dst = target + y * out_pitch;
    int x = 0;
    for (; x + 16 <= width; x += 16) {
      const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), mask);
      const __m128i in_low = _mm_add_epi8(v, bias);
      const __m128i in_high = _mm_xor_si128(in_low, top);
      // Written out plane by plane: as a loop over an array, -O2 kept the planes in memory.
      const __m128i b = _mm_or_si128(_mm_shuffle_epi8(low[0], in_low), _mm_shuffle_epi8(high[0], in_high));
      const __m128i g = _mm_or_si128(_mm_shuffle_epi8(low[1], in_low), _mm_shuffle_epi8(high[1], in_high));
      const __m128i r = _mm_or_si128(_mm_shuffle_epi8(low[2], in_low), _mm_shuffle_epi8(high[2], in_high));
      const __m128i a = _mm_or_si128(_mm_shuffle_epi8(low[3], in_low), _mm_shuffle_epi8(high[3], in_high));
      const __m128i bg_lo = _mm_unpacklo_epi8(b, g), bg_hi = _mm_unpackhi_epi8(b, g);
      const __m128i ra_lo = _mm_unpacklo_epi8(r, a), ra_hi = _mm_unpackhi_epi8(r, a);
      auto* out = reinterpret_cast<__m128i*>(dst + 4 * static_cast<std::ptrdiff_t>(x));
      _mm_storeu_si128(out + 0, _mm_unpacklo_epi16(bg_lo, ra_lo));
      _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(bg_lo, ra_lo));
      _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(bg_hi, ra_hi));
      _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(bg_hi, ra_hi));
    }
    expand_row_tail(row, x, width, colours, dst);
  }
}

// The same with 32 indices a step. The in-lane byte shuffles and unpacks of 256-bit registers
// work on each 128-bit half apart, so the indices' groups of four are first put in the order
// 0 2 4 6 | 1 3 5 7: the interleaving then leaves pixels 0-7, 8-15, 16-23 and 24-31 in
// consecutive registers.
__attribute__((target("avx2"))) void expand_by_wide_shuffles(const std::uint8_t* indices, int width, int height,
                                                              const std::uint32_t* colours, std::uint8_t* target,
                                                              std::ptrdiff_t out_pitch) {
  alignas(16) std::uint8_t planes[4][2][16];
  for (int i = 0; i < kIndexColours; ++i) {
    for (int k = 0; k < 4; ++k) planes[k][i >> 4][i & 15] = static_cast<std::uint8_t>(colours[i] >> (8 * k));
  }
  __m256i low[4], high[4];
  for (int k = 0; k < 4; ++k) {
    low[k] = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(planes[k][0])));
    high[k] = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(planes[k][1])));
  }
  const __m256i mask = _mm256_set1_epi8(static_cast<char>(kIndexMask));
  const __m256i bias = _mm256_set1_epi8(0x70);
  const __m256i top = _mm256_set1_epi8(static_cast<char>(0x80));
  const __m256i groups = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = indices + static_cast<std::ptrdiff_t>(y) * width;
    std::uint8_t* dst = target + y * out_pitch;
    int x = 0;
    for (; x + 32 <= width; x += 32) {
      const __m256i loaded = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
      const __m256i v = _mm256_permutevar8x32_epi32(_mm256_and_si256(loaded, mask), groups);
      const __m256i in_low = _mm256_add_epi8(v, bias);
      const __m256i in_high = _mm256_xor_si256(in_low, top);
      // Written out plane by plane: as a loop over an array, -O2 kept the planes in memory.
      const __m256i b = _mm256_or_si256(_mm256_shuffle_epi8(low[0], in_low), _mm256_shuffle_epi8(high[0], in_high));
      const __m256i g = _mm256_or_si256(_mm256_shuffle_epi8(low[1], in_low), _mm256_shuffle_epi8(high[1], in_high));
      const __m256i r = _mm256_or_si256(_mm256_shuffle_epi8(low[2], in_low), _mm256_shuffle_epi8(high[2], in_high));
      const __m256i a = _mm256_or_si256(_mm256_shuffle_epi8(low[3], in_low), _mm256_shuffle_epi8(high[3], in_high));
      const __m256i bg_lo = _mm256_unpacklo_epi8(b, g), bg_hi = _mm256_unpackhi_epi8(b, g);
      const __m256i ra_lo = _mm256_unpacklo_epi8(r, a), ra_hi = _mm256_unpackhi_epi8(r, a);
      auto* out = reinterpret_cast<__m256i*>(dst + 4 * static_cast<std::ptrdiff_t>(x));
      _mm256_storeu_si256(out + 0, _mm256_unpacklo_epi16(bg_lo, ra_lo));
      _mm256_storeu_si256(out + 1, _mm256_unpackhi_epi16(bg_lo, ra_lo));
      _mm256_storeu_si256(out + 2, _mm256_unpacklo_epi16(bg_hi, ra_hi));
      _mm256_storeu_si256(out + 3, _mm256_unpackhi_epi16(bg_hi, ra_hi));
    }
    expand_row_tail(row, x, width, colours, dst);
  }
}

bool has_shuffles() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}

bool has_wide_shuffles() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

void expand_indices(const std::uint8_t* indices, int width, int height,
                    const std::uint32_t colours[kIndexColours], void* out, std::ptrdiff_t out_pitch) {
  auto* target = static_cast<std::uint8_t*>(out);
#ifdef RASTERLAB_SHUFFLES
  if (has_wide_shuffles()) {
    expand_by_wide_shuffles(indices, width, height, colours, target, out_pitch);
    return;
  }
  if (has_shuffles()) {
    expand_by_shuffles(indices, width, height, colours, target, out_pitch);
    return;
  }
#endif
  expand_by_pairs(indices, width, height, colours, target, out_pitch);
}

bool expand_indices_by(ExpandPath path, const std::uint8_t* indices, int width, int height,
                       const std::uint32_t colours[kIndexColours], void* out, std::ptrdiff_t out_pitch) {
  auto* target = static_cast<std::uint8_t*>(out);
  switch (path) {
    case ExpandPath::kPairs:
      expand_by_pairs(indices, width, height, colours, target, out_pitch);
      return true;
#ifdef RASTERLAB_SHUFFLES
    case ExpandPath::kShuffles16:
      if (!has_shuffles()) return false;
      expand_by_shuffles(indices, width, height, colours, target, out_pitch);
      return true;
    case ExpandPath::kShuffles32:
      if (!has_wide_shuffles()) return false;
      expand_by_wide_shuffles(indices, width, height, colours, target, out_pitch);
      return true;
#endif
    default:
      return false;
  }
}

void expand_indices_by_pairs(const std::uint8_t* indices, int width, int height,
                             const std::uint32_t colours[kIndexColours], void* out, std::ptrdiff_t out_pitch) {
  expand_by_pairs(indices, width, height, colours, static_cast<std::uint8_t*>(out), out_pitch);
}

}  // namespace rasterlab::raster
