// The drawing whose journal entry depends on how it is drawn: single pixels, arcs, fills of a
// rectangle and flood fills.
#include "draw_call.h"

#include <algorithm>
#include <vector>

#include "../raster/ellipse.h"
#include "../raster/flood_fill.h"

namespace rasterlab::device {
namespace {

// The one index every pixel of a fill style's rows takes, if there is one.
bool solid_index(const raster::FillStyle& style, std::uint8_t& index) {
  const auto first = style.rows[0];
  if (first != 0x00 && first != 0xFF) return false;
  for (const auto bits : style.rows) {
    if (bits != first) return false;
  }
  index = first ? style.colour : 0;
  return true;
}

}  // namespace

void DrawCall::journaled_pixel(const raster::Canvas& canvas, std::initializer_list<int> args, int x, int y,
                               std::uint8_t index) {
  const long long ax = static_cast<long long>(x) + canvas.origin_x, ay = static_cast<long long>(y) + canvas.origin_y;
  device_->journaling().ahead();
  if (canvas.visible(ax, ay) && canvas.page->at(static_cast<int>(ax), static_cast<int>(ay)) != index) {
    const std::uint8_t old_index = canvas.page->at(static_cast<int>(ax), static_cast<int>(ay));
    canvas.page->row(static_cast<int>(ay))[ax] = index;
    entry(args).changed(ax, ay, old_index, index);
  }
  closing_ = true;  // with no entry open, only notes that the journal saw the call
}

void DrawCall::arc(const raster::Canvas& canvas, std::initializer_list<int> args, int x, int y, int stangle,
                   int endangle, long long rx, long long ry, const raster::Pen& pen, int margin) {
  const bool whole = static_cast<long long>(endangle) - stangle >= 360;
  if (journaling_ && whole && pen.thickness != 3 && !pen.exclusive_or && rx > 0 && ry > 0) {
    raster::draw_outline_logged(canvas, x, y, rx, ry, pen.colour, log());
    logged(args);
    return;
  }
  raster::draw_arc(canvas, x, y, stangle, endangle, rx, ry, pen);
  ring(args, static_cast<long long>(x) + canvas.origin_x, static_cast<long long>(y) + canvas.origin_y, rx, ry, margin);
}

void DrawCall::journaled_fill(const raster::Canvas& canvas, std::initializer_list<int> args, long long left,
                              long long top, long long right, long long bottom, const raster::FillStyle& style) {
  Journal& journal = entry(args);
  std::uint8_t index = 0;
  if (solid_index(style, index)) {  // every visible pixel of the rectangle now holds index
    const raster::Rect& clip = canvas.clip;
    const long long x0 = std::min(left, right) + canvas.origin_x, x1 = std::max(left, right) + canvas.origin_x;
    const long long y0 = std::min(top, bottom) + canvas.origin_y, y1 = std::max(top, bottom) + canvas.origin_y;
    const long long l = std::max<long long>(x0, clip.left), r = std::min<long long>(x1, clip.right);
    const long long t = std::max<long long>(y0, clip.top), b = std::min<long long>(y1, clip.bottom);
    if (!clip.empty() && l <= r && t <= b) journal.solid(l, t, r, b, index);
  } else {
    journal.area(left + canvas.origin_x, top + canvas.origin_y, right + canvas.origin_x, bottom + canvas.origin_y);
  }
}

void DrawCall::flood_fill(const raster::Canvas& canvas, std::initializer_list<int> args, int x, int y,
                          std::uint8_t border, const raster::FillStyle& style) {
  if (journaling_) {  // the journal counts the changed pixels itself
    // Only the spans painted are looked at, in the order the fill found them; a solid fill's
    // spans now hold its index throughout.
    static std::vector<raster::FilledSpan> spans;
    raster::flood_fill(canvas, x, y, border, style, spans);
    Journal& journal = entry(args);
    const std::uint64_t before = journal.next();
    std::uint8_t index = 0;
    const bool solid = solid_index(style, index);
    for (const raster::FilledSpan& span : spans) {
      if (solid) {
        journal.solid(span.left, span.y, span.right, span.y, index);
      } else {
        journal.area(span.left, span.y, span.right, span.y);
      }
    }
    drew(std::max<std::uint64_t>(journal.next() - before, 1));
    return;
  }
  if (!device_->watch().presenting()) {  // no one sees the counters
    raster::flood_fill(canvas, x, y, border, style);
    drew(1);
    return;
  }
  // The region's size is known only afterwards: count the pixels the fill changed.
  const std::vector<std::uint8_t> before = canvas.page->pixels;
  raster::flood_fill(canvas, x, y, border, style);
  const auto& after = canvas.page->pixels;
  std::uint64_t changed = 0;
  for (std::size_t i = 0; i < after.size(); ++i) changed += before[i] != after[i];
  drew(std::max<std::uint64_t>(changed, 1));
}

}  // namespace rasterlab::device
