// A page of palette indices and the clipped, offset view of it that every primitive draws into.
#pragma once

#include <cstdint>
#include <vector>

namespace rasterlab::raster {

struct Page {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row-major palette indices

  Page() = default;
  Page(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}
  std::uint8_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
  const std::uint8_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
  std::uint8_t at(int x, int y) const { return row(y)[x]; }
};

// Inclusive rectangle in absolute page coordinates.
struct Rect {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
  bool contains(long long x, long long y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
  bool empty() const { return right < left || bottom < top; }
};

// Where a primitive draws: a page, the origin that caller coordinates are relative to, and the
// clip rectangle (always inside the page). Coordinates are long long inside the primitives so
// that origin + any int never overflows.
struct Canvas {
  Page* page = nullptr;
  int origin_x = 0;
  int origin_y = 0;
  Rect clip;

  static Canvas whole(Page& p) { return Canvas{&p, 0, 0, Rect{0, 0, p.width - 1, p.height - 1}}; }

  // Absolute coordinates from here on.
  bool visible(long long ax, long long ay) const { return clip.contains(ax, ay); }
  void plot_abs(long long ax, long long ay, std::uint8_t c) const {
    if (clip.contains(ax, ay)) page->row(static_cast<int>(ay))[ax] = c;
  }
  void plot(long long x, long long y, std::uint8_t c) const { plot_abs(x + origin_x, y + origin_y, c); }
};

}  // namespace rasterlab::raster
