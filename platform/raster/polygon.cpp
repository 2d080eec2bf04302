// Scan-line polygon fill with an active edge list and exact rational crossings.
#include "polygon.h"

#include <algorithm>
#include <vector>

namespace rasterlab::raster {
namespace {

__extension__ typedef __int128 i128;  // crossing numerators of 41-bit coordinates

constexpr long long kLimit = 1LL << 40;

struct Edge {
  long long x0, y0;  // upper end (smaller y)
  long long x1, y1;  // lower end
};

// The crossing of an edge with a row as the fraction num / den, den > 0.
struct Crossing {
  i128 num;
  long long den;
};

bool before(const Crossing& p, const Crossing& q) { return p.num * q.den < q.num * p.den; }

i128 floor_div(i128 n, long long d) {
  i128 q = n / d;
  if (q * d > n) --q;
  return q;
}

i128 ceil_div(i128 n, long long d) {
  i128 q = n / d;
  if (q * d < n) ++q;
  return q;
}

}  // namespace

void fill_polygon(const Canvas& canvas, std::span<const Point> points, const FillStyle& style) {
  if (canvas.clip.empty() || points.size() < 3) return;
  std::vector<Edge> edges;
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

  std::vector<const Edge*> active;
  std::vector<Crossing> crossings;
  std::size_t next = 0;
  for (long long y = first; y <= last; ++y) {
    while (next < edges.size() && edges[next].y0 <= y) active.push_back(&edges[next++]);
    std::erase_if(active, [y](const Edge* e) { return e->y1 <= y; });
    crossings.clear();
    for (const Edge* e : active) {
      const long long den = e->y1 - e->y0;
      crossings.push_back(Crossing{
          static_cast<i128>(e->x0) * den + static_cast<i128>(y - e->y0) * (e->x1 - e->x0), den});
    }
    std::sort(crossings.begin(), crossings.end(), before);
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const i128 from = ceil_div(crossings[i].num, crossings[i].den);
      const i128 to = floor_div(crossings[i + 1].num, crossings[i + 1].den);
      if (from > to) continue;
      const long long lo = static_cast<long long>(std::max<i128>(from, canvas.clip.left));
      const long long hi = static_cast<long long>(std::min<i128>(to, canvas.clip.right));
      fill_span_abs(canvas, lo, hi, y, style);
    }
  }
}

}  // namespace rasterlab::raster
