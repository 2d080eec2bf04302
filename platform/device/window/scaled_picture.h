// A frame's palette indices made into the window's 32-bit pixels at the size they are shown:
// each pixel repeated `scale` times across, and rows taken by nearest neighbour for the height
// shown (`scale` times the frame's own, or its 4:3 height times `scale`). Done here, the window
// copies the picture one to one instead of stretching it, which in SDL's software renderer cost
// more than all the rest of a present.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rasterlab::device {

// Writes width * scale x rows pixels into `out` (rows `pitch` bytes apart): row r shows the
// frame's row (2r + 1) * height / (2 rows), the one whose middle is nearest, as a renderer's
// nearest sampling picks it. `colour_rows` is room the function keeps between calls.
void expand_scaled(const std::uint8_t* indices, int width, int height, const std::uint32_t* colours, int scale,
                   int rows, void* out, std::ptrdiff_t pitch, std::vector<std::uint32_t>& colour_rows);

// Each of width colours `scale` times over: the portable way, and with AVX2 (for scales up to
// kMostWidening; where the processor lacks AVX2 or the scale is larger, the portable way).
// expand_scaled takes the second where it can; both are here to be compared.
inline constexpr int kMostWidening = 16;
void widen_portably(const std::uint32_t* from, int width, int scale, std::uint32_t* to);
void widen_wide(const std::uint32_t* from, int width, int scale, std::uint32_t* to);
bool widen_wide_available();

}  // namespace rasterlab::device
