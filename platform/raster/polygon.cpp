// Scan-line polygon fill with an active edge list. Each edge carries its crossing with the current
// row as an exact mixed fraction and steps it by a constant from row to row, so a row costs no
// division: only an edge's first row divides, in 128 bits. Between rows where edges start or
// end, a convex polygon has two edges and its rows take a loop of their own.
#include "polygon.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace rasterlab::raster {
namespace {

__extension__ typedef __int128 i128;  // first crossings and tie-breaks of 41-bit coordinates

constexpr long long kLimit = 1LL << 40;

struct Edge {
  long long x0, y0;  // upper end (smaller y)
  long long x1, y1;  // lower end
};

// An edge's crossing with the current row, x = q + r / den with 0 <= r < den, and its change per
// row, dq + dr / den with 0 <= dr < den. Coordinates within 2^40 keep every field inside 64 bits.
struct ActiveEdge {
  long long q, r, den;
  long long dq, dr;
  long long y1;  // the edge crosses rows up to y1 - 1

  long long floor_x() const { return q; }
  long long ceil_x() const { return q + (r != 0); }
  // Without a branch: whether the remainder wraps is as good as random from row to row.
  void step() {
    q += dq;
    r += dr;
    const long long wraps = -static_cast<long long>(r >= den);  // all ones or zero
    r -= den & wraps;
    q -= wraps;
  }
};

// Floor division and remainder of n by d > 0: n = q d + r, 0 <= r < d.
void divide(i128 n, long long d, long long& q, long long& r) {
  i128 quotient = n / d;
  if (quotient * d > n) --quotient;
  q = static_cast<long long>(quotient);
  r = static_cast<long long>(n - quotient * d);
}

ActiveEdge start_edge(const Edge& e, long long y) {
  ActiveEdge a{};
  a.den = e.y1 - e.y0;
  a.y1 = e.y1;
  divide(static_cast<i128>(e.x0) * a.den + static_cast<i128>(y - e.y0) * (e.x1 - e.x0), a.den, a.q,
         a.r);
  divide(e.x1 - e.x0, a.den, a.dq, a.dr);
  return a;
}

// The exact order of the crossings q + r / den.
bool before(const ActiveEdge& p, const ActiveEdge& e) {
  if (p.q != e.q) return p.q < e.q;
  return static_cast<i128>(p.r) * e.den < static_cast<i128>(e.r) * p.den;
}

// From one row to the next the crossings keep their order except where edges cross, so
// insertion sort does next to no work.
void sort_crossings(std::vector<ActiveEdge>& active) {
  for (std::size_t i = 1; i < active.size(); ++i) {
    const ActiveEdge e = active[i];
    std::size_t j = i;
    for (; j > 0 && before(e, active[j - 1]); --j) active[j] = active[j - 1];
    active[j] = e;
  }
}

// Edge lists kept from call to call, so that once they have grown a polygon allocates nothing.
struct Scratch {
  std::vector<Edge> edges;
  std::vector<ActiveEdge> active;
};

Scratch& scratch() {
  thread_local Scratch lists;
  return lists;
}

}  // namespace

void fill_polygon(const Canvas& canvas, std::span<const Point> points, const FillStyle& style) {
  if (canvas.clip.empty() || points.size() < 3) return;
  std::vector<Edge>& edges = scratch().edges;
  edges.clear();
  edges.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    Point p = points[i], q = points[(i + 1) % points.size()];
    for (const Point& v : {p, q}) {
      if (v.x > kLimit || v.x < -kLimit || v.y > kLimit || v.y < -kLimit) return;
    }
    if (p.y == q.y) continue;
    if (p.y > q.y) std::swap(p, q);
    edges.push_back(Edge{p.x + canvas.origin_x, p.y + canvas.origin_y, q.x + canvas.origin_x,
                         q.y + canvas.origin_y});
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& e, const Edge& f) { return e.y0 < f.y0; });

  long long top = edges.front().y0, bottom = top;
  for (const Edge& e : edges) bottom = std::max(bottom, e.y1);
  const long long first = std::max<long long>(top, canvas.clip.top);
  const long long last = std::min<long long>(bottom - 1, canvas.clip.bottom);

  const bool solid = std::all_of(style.rows.begin(), style.rows.end(),
                                 [](std::uint8_t bits) { return bits == 0xFF; });
  auto span = [&](long long from, long long to, long long y) {
    from = std::max<long long>(from, canvas.clip.left);
    to = std::min<long long>(to, canvas.clip.right);
    if (from > to) return;
    if (solid) {
      std::memset(canvas.page->row(static_cast<int>(y)) + from, style.colour,
                  static_cast<std::size_t>(to - from + 1));
    } else {
      fill_span_abs(canvas, from, to, y, style);
    }
  };

  // Rows go in bands over which no edge starts or ends.
  std::vector<ActiveEdge>& active = scratch().active;
  active.clear();
  active.reserve(edges.size());
  std::size_t next = 0;
  for (long long y = first; y <= last;) {
    std::erase_if(active, [y](const ActiveEdge& e) { return e.y1 <= y; });
    for (; next < edges.size() && edges[next].y0 <= y; ++next) {
      if (edges[next].y1 > y) active.push_back(start_edge(edges[next], y));
    }
    long long band_end = last;
    if (next < edges.size()) band_end = std::min(band_end, edges[next].y0 - 1);
    for (const ActiveEdge& e : active) band_end = std::min(band_end, e.y1 - 1);
    if (active.size() == 2) {
      // The common case of a convex polygon: two edges, kept in locals that the span writes
      // cannot alias.
      ActiveEdge e = active[0], f = active[1];
      const long long left = canvas.clip.left, right = canvas.clip.right;
      std::uint8_t* row = canvas.page->row(static_cast<int>(y));
      const std::ptrdiff_t stride = canvas.page->width;
      for (; y <= band_end; ++y, row += stride) {
        const bool swapped = before(f, e);
        const long long from = std::max(swapped ? f.ceil_x() : e.ceil_x(), left);
        const long long to = std::min(swapped ? e.floor_x() : f.floor_x(), right);
        if (from <= to) {
          if (solid) {
            std::memset(row + from, style.colour, static_cast<std::size_t>(to - from + 1));
          } else {
            fill_span_abs(canvas, from, to, y, style);
          }
        }
        e.step();
        f.step();
      }
      active[0] = e;
      active[1] = f;
      continue;
    }
    for (; y <= band_end; ++y) {
      sort_crossings(active);
      for (std::size_t i = 0; i + 1 < active.size(); i += 2) {
        span(active[i].ceil_x(), active[i + 1].floor_x(), y);
      }
      for (ActiveEdge& e : active) e.step();
    }
  }
}

}  // namespace rasterlab::raster
