// How an arc's pixels reach the page: one by one through a plotter that writes each once, or as
// runs of a row, stored directly, widened for thick pens or handed to the plotter.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "canvas.h"
#include "ellipse_rows.h"
#include "line.h"

namespace rasterlab::raster::arc_writers {

__extension__ typedef __int128 i128;  // squares of radii up to 2^31 times a row

// Where outline pixels are looked for: the clip, grown by one when thick pixels can reach in.
struct Window {
  long long left, top, right, bottom;
};

// Collects the pixels of one arc and writes them, each once.
class ArcPlotter {
 public:
  ArcPlotter(const Canvas& canvas, const Pen& pen) : canvas_(canvas), pen_(pen) {}

  // One curve pixel; flat says whether the curve runs closer to horizontal there.
  void curve_pixel(long long x, long long y, bool flat) {
    if (pen_.thickness == 3) {
      if (flat) {
        put(x, y - 1);
        put(x, y + 1);
      } else {
        put(x - 1, y);
        put(x + 1, y);
      }
    }
    put(x, y);
  }

  // Exclusive-or would undo pixels met twice (thick neighbours, end points), so it goes last.
  void finish() {
    if (!pen_.exclusive_or) return;
    std::sort(pending_.begin(), pending_.end());
    pending_.erase(std::unique(pending_.begin(), pending_.end()), pending_.end());
    for (const auto& [y, x] : pending_) {
      std::uint8_t& p = canvas_.page->row(static_cast<int>(y))[x];
      p = static_cast<std::uint8_t>((p ^ pen_.colour) & 0x0F);
    }
  }

 private:
  void put(long long x, long long y) {
    if (!canvas_.visible(x, y)) return;
    if (pen_.exclusive_or) {
      pending_.emplace_back(y, x);
    } else {
      canvas_.page->row(static_cast<int>(y))[x] = pen_.colour;
    }
  }

  const Canvas& canvas_;
  const Pen& pen_;
  std::vector<std::pair<long long, long long>> pending_;
};

// Pixels p[0..n-1], n >= 1, in one colour. Most outline runs are short: overlapping stores from
// both ends cover them without a call or a loop.
inline void store_run(std::uint8_t* p, long long n, std::uint8_t colour) {
  if (n <= 4) {
    p[0] = p[n - 1] = p[n >> 1] = p[(n - 1) >> 1] = colour;
  } else if (n <= 8) {
    const std::uint32_t four = colour * 0x01010101u;
    std::memcpy(p, &four, 4);
    std::memcpy(p + n - 4, &four, 4);
  } else if (n <= 16) {
    const std::uint64_t eight = colour * 0x0101010101010101ull;
    std::memcpy(p, &eight, 8);
    std::memcpy(p + n - 8, &eight, 8);
  } else {
    std::memset(p, colour, static_cast<std::size_t>(n));
  }
}

// Pixels x1..x2 of row y in one colour, clipped; rows outside the clip set nothing.
inline void solid_run(const Canvas& canvas, long long x1, long long x2, long long y, std::uint8_t colour) {
  const Rect& clip = canvas.clip;
  if (y < clip.top || y > clip.bottom) return;
  x1 = std::max<long long>(x1, clip.left);
  x2 = std::min<long long>(x2, clip.right);
  if (x1 > x2) return;
  store_run(canvas.page->row(static_cast<int>(y)) + x1, x2 - x1 + 1, colour);
}

// Writes an arc's runs in the pen's way: thin opaque runs as stores, thick opaque ones widened
// across the curve as spans, exclusive-or ones pixel by pixel through the plotter.
class RunWriter {
 public:
  RunWriter(const Canvas& canvas, const Pen& pen, ArcPlotter& plot, long long a, long long b,
            long long cx, const Window& w)
      : canvas_(canvas),
        pen_(pen),
        plot_(plot),
        a_(a),
        b_(b),
        cx_(cx),
        columns_inside_(cx - a >= w.left && cx + a <= w.right) {}

  // Pixels x1..x2 (offsets from cx, all of one sign, inside the window) of row py, whose
  // distance from the centre's row is r.
  void run(long long x1, long long x2, long long py, long long r) {
    if (pen_.exclusive_or) {
      for (long long x = x1; x <= x2; ++x) {
        plot_.curve_pixel(cx_ + x, py, pen_.thickness == 3 && ellipse_flat_at(a_, b_, x, r));
      }
    } else if (pen_.thickness == 3) {
      thick_run(x1, x2, py, r);
    } else if (columns_inside_ && py >= canvas_.clip.top && py <= canvas_.clip.bottom) {
      store_run(canvas_.page->row(static_cast<int>(py)) + cx_ + x1, x2 - x1 + 1, pen_.colour);
    } else {
      solid_run(canvas_, cx_ + x1, cx_ + x2, py, pen_.colour);
    }
  }

 private:
  // Where the curve is flatter than 45 degrees (|x| b^2 <= r a^2) each pixel grows a pixel above
  // and below, elsewhere one on either side.
  void thick_run(long long x1, long long x2, long long py, long long r) {
    const long long flat =
        a_ <= kNarrow && b_ <= kNarrow
            ? a_ * a_ * r / (b_ * b_)
            : static_cast<long long>(static_cast<i128>(a_) * a_ * r / (static_cast<i128>(b_) * b_));
    long long flat1, flat2, steep1, steep2;
    if (x1 >= 0) {
      flat1 = x1, flat2 = std::min(x2, flat);
      steep1 = std::max(x1, flat + 1), steep2 = x2;
    } else {
      flat1 = std::max(x1, -flat), flat2 = x2;
      steep1 = x1, steep2 = std::min(x2, -flat - 1);
    }
    if (flat1 <= flat2) {
      for (long long y = py - 1; y <= py + 1; ++y) {
        solid_run(canvas_, cx_ + flat1, cx_ + flat2, y, pen_.colour);
      }
    }
    if (steep1 <= steep2) solid_run(canvas_, cx_ + steep1 - 1, cx_ + steep2 + 1, py, pen_.colour);
  }

  static constexpr long long kNarrow = 32767;  // a^2 r within 64 bits for both radii up to this

  const Canvas& canvas_;
  const Pen& pen_;
  ArcPlotter& plot_;
  long long a_, b_, cx_;
  bool columns_inside_;
};

}  // namespace rasterlab::raster::arc_writers
