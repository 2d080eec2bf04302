// Filled rectangles: one pattern span per visible row.
#include "bar.h"

#include <algorithm>
#include <utility>

namespace rasterlab::raster {

void fill_rect(const Canvas& canvas, long long left, long long top, long long right,
               long long bottom, const FillStyle& style) {
  if (canvas.clip.empty()) return;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // Clamping rows here keeps the loop to the clip's height however tall the rectangle is; one
  // wholly above or below the clip gives first > last and draws nothing.
  const long long first = std::max<long long>(top + canvas.origin_y, canvas.clip.top);
  const long long last = std::min<long long>(bottom + canvas.origin_y, canvas.clip.bottom);
  for (long long y = first; y <= last; ++y) {
    // Columns go unclipped because fill_span_abs clips them; it picks pattern bits by absolute x
    // and y, so adjoining rectangles' patterns line up.
    fill_span_abs(canvas, left + canvas.origin_x, right + canvas.origin_x, y, style);
  }
}

}  // namespace rasterlab::raster
