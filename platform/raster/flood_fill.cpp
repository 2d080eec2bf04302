// Scan-line flood fill: spans are found into a bitmap with an explicit stack, then painted.
#include "flood_fill.h"

#include <vector>

namespace rasterlab::raster {
namespace {

// The region search over the clip rectangle, in clip-local coordinates.
class Region {
 public:
  Region(const Canvas& canvas, int border)
      : page_(*canvas.page),
        left_(canvas.clip.left),
        top_(canvas.clip.top),
        width_(canvas.clip.right - canvas.clip.left + 1),
        height_(canvas.clip.bottom - canvas.clip.top + 1),
        border_(border),
        marked_(static_cast<std::size_t>(width_) * height_, 0) {}

  void grow_from(int x, int y) {
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
      auto [sx, sy] = stack.back();
      stack.pop_back();
      if (!open(sx, sy)) continue;
      int lo = sx, hi = sx;
      while (lo > 0 && open(lo - 1, sy)) --lo;
      while (hi + 1 < width_ && open(hi + 1, sy)) ++hi;
      std::uint8_t* mark = &marked_[index(0, sy)];
      for (int i = lo; i <= hi; ++i) mark[i] = 1;
      // One seed per run of open pixels in the rows above and below.
      for (int ny : {sy - 1, sy + 1}) {
        if (ny < 0 || ny >= height_) continue;
        bool in_run = false;
        for (int i = lo; i <= hi; ++i) {
          const bool o = open(i, ny);
          if (o && !in_run) stack.emplace_back(i, ny);
          in_run = o;
        }
      }
    }
  }

  void paint(const Canvas& canvas, const FillStyle& style) const {
    for (int y = 0; y < height_; ++y) {
      const std::uint8_t* mark = &marked_[index(0, y)];
      for (int x = 0; x < width_;) {
        if (!mark[x]) {
          ++x;
          continue;
        }
        int end = x;
        while (end + 1 < width_ && mark[end + 1]) ++end;
        fill_span_abs(canvas, left_ + x, left_ + end, top_ + y, style);
        x = end + 1;
      }
    }
  }

  bool open(int x, int y) const {
    return !marked_[index(x, y)] && page_.at(left_ + x, top_ + y) != border_;
  }

 private:
  std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  const Page& page_;
  int left_, top_, width_, height_;
  int border_;
  std::vector<std::uint8_t> marked_;
};

}  // namespace

void flood_fill(const Canvas& canvas, long long x, long long y, int border_colour,
                const FillStyle& style) {
  const Rect& clip = canvas.clip;
  if (clip.empty()) return;
  const long long ax = x + canvas.origin_x, ay = y + canvas.origin_y;
  if (!clip.contains(ax, ay)) return;
  Region region(canvas, border_colour);
  const int lx = static_cast<int>(ax - clip.left), ly = static_cast<int>(ay - clip.top);
  if (!region.open(lx, ly)) return;
  region.grow_from(lx, ly);
  region.paint(canvas, style);
}

}  // namespace rasterlab::raster
