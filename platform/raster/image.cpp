// Image blocks: saving a rectangle with its header, putting it back with a combining op.
#include "image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace rasterlab::raster {
namespace {

// Copies a rectangle of page pixels into a caller's buffer and combines such a block back onto the
// page. Saving sizes the block through image_size, so the bytes written match what the caller is
// told to allocate; putting back trusts no caller size and takes the extent from the block's own
// header. Both directions shift to page coordinates, clip there, and index the block from its
// unclipped corner, so clipping never shifts a pixel.
__extension__ typedef __int128 i128;  // extents of arbitrary corners

// The header stores each side in two bytes, so a larger side could not be read back.
constexpr long long kMaxSide = 65535;

// One row of a block onto the page, with its combining op chosen once per row so that each
// loop is a plain byte loop the compiler turns into vector code.
void combine_row(int op, std::uint8_t* dst, const std::uint8_t* src, long long count) {
  switch (op) {
    case 1:
      for (long long i = 0; i < count; ++i) dst[i] = static_cast<std::uint8_t>((dst[i] ^ src[i]) & 0x0F);
      return;
    case 2:
      for (long long i = 0; i < count; ++i) dst[i] = static_cast<std::uint8_t>((dst[i] | src[i]) & 0x0F);
      return;
    case 3:
      for (long long i = 0; i < count; ++i) dst[i] = static_cast<std::uint8_t>(dst[i] & src[i] & 0x0F);
      return;
    case 4:
      // The complement is taken in int, so the mask is what brings it back to an index: 5 gives
      // 10. The old page pixel plays no part.
      for (long long i = 0; i < count; ++i) dst[i] = static_cast<std::uint8_t>(~src[i] & 0x0F);
      return;
    default:
      for (long long i = 0; i < count; ++i) dst[i] = static_cast<std::uint8_t>(src[i] & 0x0F);
      return;
  }
}

}  // namespace

std::size_t image_size(long long left, long long top, long long right, long long bottom) {
  // Widened before subtracting, since corners at opposite ends of the 64-bit range differ by more
  // than 64 bits hold.
  const i128 width = static_cast<i128>(right) - left + 1;
  const i128 height = static_cast<i128>(bottom) - top + 1;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return 0;
  // The header counts towards the limit: 1024 x 1024 needs 1048580 bytes and gives 0, while 1024 x
  // 1023 needs 1047556 and fits.
  const long long bytes = static_cast<long long>(4 + width * height);
  return bytes > static_cast<long long>(kMaxImageBytes) ? 0 : static_cast<std::size_t>(bytes);
}

bool get_image(const Canvas& canvas, long long left, long long top, long long right,
               long long bottom, void* buffer) {
  const std::size_t size = image_size(left, top, right, bottom);
  if (size == 0 || buffer == nullptr) return false;
  const long long width = right - left + 1, height = bottom - top + 1;
  auto* out = static_cast<std::uint8_t*>(buffer);
  out[0] = static_cast<std::uint8_t>(width & 0xFF);
  out[1] = static_cast<std::uint8_t>(width >> 8);
  out[2] = static_cast<std::uint8_t>(height & 0xFF);
  out[3] = static_cast<std::uint8_t>(height >> 8);
  std::uint8_t* pixels = out + 4;
  // Cleared before any clipping return, so pixels that are never copied read as 0.
  std::memset(pixels, 0, size - 4);
  if (canvas.clip.empty()) return true;
  const long long ax = left + canvas.origin_x, ay = top + canvas.origin_y;
  const long long x0 = std::max<long long>(ax, canvas.clip.left);
  const long long x1 = std::min<long long>(ax + width - 1, canvas.clip.right);
  // Without this, a negative count would turn into a huge size in memcpy.
  if (x0 > x1) return true;
  for (long long row = 0; row < height; ++row) {
    const long long py = ay + row;
    if (py < canvas.clip.top || py > canvas.clip.bottom) continue;
    std::memcpy(pixels + row * width + (x0 - ax), canvas.page->row(static_cast<int>(py)) + x0,
                static_cast<std::size_t>(x1 - x0 + 1));
  }
  return true;
}

bool put_image(const Canvas& canvas, long long x, long long y, const void* buffer, int op) {
  if (buffer == nullptr || op < 0 || op > 4) return false;
  const auto* in = static_cast<const std::uint8_t*>(buffer);
  const long long width = in[0] | (in[1] << 8), height = in[2] | (in[3] << 8);
  if (width == 0 || height == 0 || 4 + width * height > static_cast<long long>(kMaxImageBytes))
    return false;
  if (canvas.clip.empty()) return true;
  const std::uint8_t* pixels = in + 4;
  const long long ax = x + canvas.origin_x, ay = y + canvas.origin_y;
  const long long x0 = std::max<long long>(ax, canvas.clip.left);
  const long long x1 = std::min<long long>(ax + width - 1, canvas.clip.right);
  if (x0 > x1) return true;
  const long long y0 = std::max<long long>(ay, canvas.clip.top);
  const long long y1 = std::min<long long>(ay + height - 1, canvas.clip.bottom);
  for (long long py = y0; py <= y1; ++py) {
    // Skips the clipped rows and columns: with ax = -3 and x0 = 0, each row starts at its fourth
    // pixel.
    const std::uint8_t* src = pixels + (py - ay) * width + (x0 - ax);
    std::uint8_t* dst = canvas.page->row(static_cast<int>(py)) + x0;
    combine_row(op, dst, src, x1 - x0 + 1);
  }
  return true;
}

}  // namespace rasterlab::raster
