// Straight lines. A line is walked along its major axis from the end with the smaller coordinate,
// so line(a, b) and line(b, a) set the same pixels; the minor coordinate of step i is i * d / n
// rounded half up. Clipping computes the first and last visible steps directly, so a line from
// far off the page costs only its visible pixels and no pixel moves.
#include "line.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

namespace rasterlab::raster {
namespace {

__extension__ typedef __int128 i128;  // products of 32-bit extents need more than 64 bits

// Smallest i with a * i >= b, for a > 0.
i128 ceil_div(i128 b, i128 a) {
  i128 q = b / a;
  if (q * a < b) ++q;
  return q;
}

struct Walk {
  long long major0, minor0;  // start of the walk (smaller major coordinate)
  long long n;               // steps: pixels are i = 0 .. n
  long long d;               // |minor extent|
  int minor_step;            // +1 or -1
  bool reversed;             // the walk starts at the line's second end
};

// Visible step range [lo, hi] for a walk whose major axis is clipped to [major_lo, major_hi] and
// minor axis to [minor_lo, minor_hi]. Returns false when nothing is visible.
bool visible_steps(const Walk& w, long long major_lo, long long major_hi, long long minor_lo,
                   long long minor_hi, long long& lo, long long& hi) {
  i128 first = std::max<i128>(0, static_cast<i128>(major_lo) - w.major0);
  i128 last = std::min<i128>(w.n, static_cast<i128>(major_hi) - w.major0);
  if (first > last) return false;
  // Offsets q(i) = floor((2 i d + n) / 2n) that keep the minor coordinate inside the clip.
  i128 qmin, qmax;
  if (w.minor_step > 0) {
    qmin = static_cast<i128>(minor_lo) - w.minor0;
    qmax = static_cast<i128>(minor_hi) - w.minor0;
  } else {
    qmin = static_cast<i128>(w.minor0) - minor_hi;
    qmax = static_cast<i128>(w.minor0) - minor_lo;
  }
  if (qmax < 0) return false;
  if (w.d == 0 || w.n == 0) {
    if (qmin > 0) return false;
  } else {
    const i128 two_n = 2 * static_cast<i128>(w.n);
    const i128 two_d = 2 * static_cast<i128>(w.d);
    if (qmin > 0) first = std::max(first, ceil_div(two_n * qmin - w.n, two_d));
    last = std::min(last, ceil_div(two_n * (qmax + 1) - w.n, two_d) - 1);
  }
  if (first > last) return false;
  lo = static_cast<long long>(first);
  hi = static_cast<long long>(last);
  return true;
}

// Horizontal runs at least this long are set with memset; shorter ones cost less as single stores.
constexpr int kShortestSpanSet = 16;

inline bool pattern_bit(std::uint16_t pattern, long long index) {
  return (pattern >> (15 - (index & 15))) & 1;
}

// True when the line through the two points passes clear of the clip grown by a pixel on every
// side: each pixel of a line lies within half a pixel of it, so none of them can be visible.
// Most lines that start and end far away are rejected here without a division.
bool misses(const Rect& r, long long x1, long long y1, long long x2, long long y2) {
  const i128 dx = static_cast<i128>(x2) - x1, dy = static_cast<i128>(y2) - y1;
  int above = 0, below = 0;
  for (const long long cx : {static_cast<long long>(r.left) - 1, static_cast<long long>(r.right) + 1}) {
    for (const long long cy : {static_cast<long long>(r.top) - 1, static_cast<long long>(r.bottom) + 1}) {
      const i128 side = dx * (cy - y1) - dy * (cx - x1);
      above += side > 0;
      below += side < 0;
    }
  }
  return above == 4 || below == 4;
}

// One line of one pixel width, absolute coordinates.
void thin_line(const Canvas& c, long long x1, long long y1, long long x2, long long y2, const Pen& pen,
               WriteLog* log) {
  const Rect& r = c.clip;
  // Every pixel of a line lies between its ends on both axes: with both ends inside, no clipping.
  const bool inside = r.contains(x1, y1) && r.contains(x2, y2);
  if (!inside && misses(r, x1, y1, x2, y2)) return;
  const long long adx = x2 >= x1 ? x2 - x1 : x1 - x2;
  const long long ady = y2 >= y1 ? y2 - y1 : y1 - y2;
  const bool x_major = adx >= ady;
  const bool reversed = x_major ? x1 > x2 : y1 > y2;
  if (reversed) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const Walk w = x_major ? Walk{x1, y1, adx, ady, y2 >= y1 ? 1 : -1, reversed}
                         : Walk{y1, x1, ady, adx, x2 >= x1 ? 1 : -1, reversed};
  long long lo = 0, hi = w.n;
  if (!inside) {
    const bool any = x_major ? visible_steps(w, r.left, r.right, r.top, r.bottom, lo, hi)
                             : visible_steps(w, r.top, r.bottom, r.left, r.right, lo, hi);
    if (!any) return;
  }

  const bool solid = pen.pattern == 0xFFFF;
  if (w.d == 0 && solid && !pen.exclusive_or && x_major && !log) {
    std::memset(c.page->row(static_cast<int>(w.minor0)) + (w.major0 + lo), pen.colour,
                static_cast<std::size_t>(hi - lo + 1));
    return;
  }
  // Incremental walk from step lo: q = floor(num / 2n), rem = num mod 2n, num = 2 i d + n. Past
  // this point every quantity fits 64 bits: rem < 2n and n < 2^34.
  const long long two_n = 2 * std::max<long long>(w.n, 1);
  long long q = 0, rem = w.n;  // step 0: num = n < 2n
  if (lo > 0) {
    const i128 num = 2 * static_cast<i128>(lo) * w.d + w.n;
    q = static_cast<long long>(num / two_n);
    rem = static_cast<long long>(num % two_n);
  }
  const long long two_d = 2 * w.d;
  const std::ptrdiff_t stride = c.page->width;
  const long long px = x_major ? w.major0 + lo : w.minor0 + w.minor_step * q;
  const long long py = x_major ? w.minor0 + w.minor_step * q : w.major0 + lo;
  std::uint8_t* p = c.page->pixels.data() + py * stride + px;
  // A step moves one pixel along the major axis; a carry one more along the minor axis.
  const std::ptrdiff_t major_step = x_major ? 1 : stride;
  const std::ptrdiff_t minor_step = x_major ? stride * w.minor_step : w.minor_step;
  const long long count = hi - lo + 1;
  if (log) {  // only pixels that change are written, each logged
    const std::uint8_t* const base = c.page->pixels.data();
    PixelWrite* out = log->room(static_cast<std::size_t>(count));
    // Locals: the page's bytes may alias anything, so fields read in the loop would be reloaded.
    const std::uint8_t colour = pen.colour;
    const bool exclusive_or = pen.exclusive_or;
    const std::uint16_t pattern = pen.pattern;
    const bool backwards = w.reversed;
    const long long n = w.n;
    if (solid && !exclusive_or) {
      // A branch, not a data dependence between steps: most pixels of a redrawn picture keep
      // their index, and the walk runs ahead of the loads.
      for (long long k = 0; k < count; ++k) {
        if (const std::uint8_t before = *p; before != colour) {
          *p = colour;
          *out++ = PixelWrite{static_cast<std::uint32_t>(p - base), before, colour};
        }
        p += major_step;
        rem += two_d;
        if (rem >= two_n) {
          rem -= two_n;
          p += minor_step;
        }
      }
    } else {
      for (long long i = lo; i <= hi; ++i) {
        if (solid || pattern_bit(pattern, backwards ? n - i : i)) {
          const std::uint8_t before = *p;
          const std::uint8_t after = exclusive_or ? static_cast<std::uint8_t>(before ^ colour) : colour;
          if (after != before) {
            *p = after;
            *out++ = PixelWrite{static_cast<std::uint32_t>(p - base), before, after};
          }
        }
        p += major_step;
        rem += two_d;
        if (rem >= two_n) {
          rem -= two_n;
          p += minor_step;
        }
      }
    }
    log->keep(out);
    return;
  }
  if (solid && !pen.exclusive_or) {
    const std::uint8_t colour = pen.colour;
    for (long long k = 0; k < count; ++k) {
      *p = colour;
      p += major_step;
      rem += two_d;
      if (rem >= two_n) {  // d <= n, so at most one carry per step
        rem -= two_n;
        p += minor_step;
      }
    }
    return;
  }
  // The pattern turned so that bit 15 is the first step's, and turned one place a step: left
  // when the pattern runs with the walk, right when it starts at the walk's far end.
  const bool backwards = w.reversed;
  const unsigned first = static_cast<unsigned>((backwards ? w.n - lo : lo) & 15);
  std::uint16_t pattern = solid ? 0xFFFF : std::rotl(pen.pattern, static_cast<int>(first));
  const std::uint8_t colour = pen.colour;
  const bool exclusive_or = pen.exclusive_or;
  for (long long k = 0; k < count; ++k) {
    if (pattern & 0x8000) *p = exclusive_or ? static_cast<std::uint8_t>(*p ^ colour) : colour;
    pattern = backwards ? std::rotr(pattern, 1) : std::rotl(pattern, 1);
    p += major_step;
    rem += two_d;
    if (rem >= two_n) {
      rem -= two_n;
      p += minor_step;
    }
  }
}

}  // namespace

// The same walk as thin_line with none of its clipping, so that the many short segments of a
// wireframe pay little more than their pixels. Coordinates on a page are small: int is exact.
void draw_solid_inside(Page& page, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const int adx = x2 >= x1 ? x2 - x1 : x1 - x2;
  const int ady = y2 >= y1 ? y2 - y1 : y1 - y2;
  const bool x_major = adx >= ady;
  if (x_major ? x1 > x2 : y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int stride = page.width;
  std::uint8_t* p = page.pixels.data() + (static_cast<std::ptrdiff_t>(y1) * stride + x1);
  const int n = x_major ? adx : ady;
  const int d = x_major ? ady : adx;
  if (x_major && d == 0 && n >= kShortestSpanSet) {
    std::memset(p, colour, static_cast<std::size_t>(n) + 1);
    return;
  }
  const std::ptrdiff_t major_step = x_major ? 1 : stride;
  const std::ptrdiff_t minor_step = x_major ? (y2 >= y1 ? stride : -stride) : (x2 >= x1 ? 1 : -1);
  // Step i's minor offset is floor((2 i d + n) / 2n); rem is that numerator's remainder, less 2n.
  const std::ptrdiff_t two_n = 2 * std::max(n, 1), two_d = 2 * static_cast<std::ptrdiff_t>(d);
  std::ptrdiff_t rem = n - two_n;
  for (int left = n; left >= 0; --left) {
    *p = colour;
    p += major_step;
    rem += two_d;
    if (rem >= 0) {  // d <= n, so at most one carry per step
      rem -= two_n;
      p += minor_step;
    }
  }
}

void draw_line_absolute(const Canvas& canvas, long long x1, long long y1, long long x2, long long y2,
                        const Pen& pen, WriteLog* log) {
  if (canvas.clip.empty()) return;
  if (pen.thickness != 3) {
    thin_line(canvas, x1, y1, x2, y2, pen, log);
    return;
  }
  // Thick lines are three parallel lines, side by side across the major axis.
  const long long adx = x2 >= x1 ? x2 - x1 : x1 - x2;
  const long long ady = y2 >= y1 ? y2 - y1 : y1 - y2;
  const bool x_major = adx >= ady;
  for (int offset = -1; offset <= 1; ++offset) {
    if (x_major) {
      thin_line(canvas, x1, y1 + offset, x2, y2 + offset, pen, log);
    } else {
      thin_line(canvas, x1 + offset, y1, x2 + offset, y2, pen, log);
    }
  }
}

void draw_span(const Canvas& canvas, long long x1, long long x2, long long y, std::uint8_t colour) {
  if (x1 > x2) std::swap(x1, x2);
  const Rect& r = canvas.clip;
  const long long ay = y + canvas.origin_y;
  if (ay < r.top || ay > r.bottom) return;
  const long long left = std::max<long long>(x1 + canvas.origin_x, r.left);
  const long long right = std::min<long long>(x2 + canvas.origin_x, r.right);
  if (left > right) return;
  std::memset(canvas.page->row(static_cast<int>(ay)) + left, colour,
              static_cast<std::size_t>(right - left + 1));
}

void draw_line(const Canvas& canvas, long long x1, long long y1, long long x2, long long y2, const Pen& pen,
               WriteLog* log) {
  if (!log) {
    draw_line(canvas, x1, y1, x2, y2, pen);
    return;
  }
  draw_line_absolute(canvas, x1 + canvas.origin_x, y1 + canvas.origin_y, x2 + canvas.origin_x, y2 + canvas.origin_y,
                     pen, log);
}

}  // namespace rasterlab::raster
