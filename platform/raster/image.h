// Image blocks: a rectangle of pixels saved to memory and put back, possibly combined.
//
// A block is a 4-byte header, the width and then the height as 16-bit little-endian numbers,
// followed by width x height palette indices row by row.
#pragma once

#include <cstddef>

#include "canvas.h"

namespace rasterlab::raster {

// The largest block, header included.
inline constexpr std::size_t kMaxImageBytes = 1 << 20;

// Bytes needed for the block with corners (left, top) and (right, bottom), both included; 0 when
// right < left or bottom < top, when a side exceeds 65535 pixels, or when the block would exceed
// kMaxImageBytes.
std::size_t image_size(long long left, long long top, long long right, long long bottom);

// Saves the rectangle (canvas-relative) into buffer, which holds image_size bytes; pixels outside
// the clip read as 0. Returns false, writing nothing, when image_size is 0.
bool get_image(const Canvas& canvas, long long left, long long top, long long right,
               long long bottom, void* buffer);

// Puts a saved block with its top-left corner at (x, y), canvas-relative, clipped per pixel.
// op 0 copies, 1 exclusive-ors, 2 ors, 3 ands, 4 copies the inverted index; results are masked to
// 0-15. Returns false, drawing nothing, for another op or a header of zero or oversized extent;
// nothing beyond the header and width x height bytes is read.
bool put_image(const Canvas& canvas, long long x, long long y, const void* buffer, int op);

}  // namespace rasterlab::raster
