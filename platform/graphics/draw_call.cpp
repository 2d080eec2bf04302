// The drawing whose journal entry depends on how it is drawn: single pixels, arcs, fills of a
// rectangle and flood fills.
#include "draw_call.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "../raster/ellipse.h"
#include "../raster/flood_fill.h"

namespace rasterlab::device {
namespace {

// The log the call's primitives fill (journaling only). Taken before the first pixel is drawn:
// anything drawn outside a journaled call is swept into an entry of its own first.
raster::WriteLog& log_of(CallRecord& record) {
  if (!record.log) record.log = &record.device->journaling().log();
  return *record.log;
}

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

CallRecord& CallStack::deeper() {
  const std::size_t depth = open_++ - kKept;
  if (depth == more_.size()) more_.push_back(std::make_unique<CallRecord>());
  return *more_[depth];
}

Journal& DrawCall::entry(CallRecord& record, std::initializer_list<int> args, const char* text) {
  record.closing = true;
  Journal& journal = record.device->journaling().begin(record.name, args, text);
  journal.placed(record.site.file, record.site.line);
  return journal;
}

void DrawCall::logged_writes(CallRecord& record, std::initializer_list<int> args, const char* text) {
  entry(record, args, text).writes(*record.log);
}

void stopped(Device& device, std::uint64_t pixels) { device.drew(pixels); }

void DrawCall::logged_line(CallRecord& record, const raster::Canvas& canvas, long long x1, long long y1,
                           long long x2, long long y2, const raster::Pen& pen) {
  raster::draw_line(canvas, x1, y1, x2, y2, pen, &log_of(record));
}

void DrawCall::journaled_pixel(CallRecord& record, const raster::Canvas& canvas, std::initializer_list<int> args,
                               int x, int y, std::uint8_t index) {
  const long long ax = static_cast<long long>(x) + canvas.origin_x, ay = static_cast<long long>(y) + canvas.origin_y;
  record.device->journaling().ahead();
  if (canvas.visible(ax, ay) && canvas.page->at(static_cast<int>(ax), static_cast<int>(ay)) != index) {
    const std::uint8_t old_index = canvas.page->at(static_cast<int>(ax), static_cast<int>(ay));
    canvas.page->row(static_cast<int>(ay))[ax] = index;
    entry(record, args).changed(ax, ay, old_index, index);
  }
  record.closing = true;  // with no entry open, only notes that the journal saw the call
}

void DrawCall::journaled_arc(CallRecord& record, const raster::Canvas& canvas, std::initializer_list<int> args,
                             int x, int y, int stangle, int endangle, long long rx, long long ry,
                             const raster::Pen& pen, int margin) {
  const bool whole = static_cast<long long>(endangle) - stangle >= 360;
  if (whole && pen.thickness != 3 && !pen.exclusive_or && rx > 0 && ry > 0) {
    raster::WriteLog& log = log_of(record);
    raster::draw_outline_logged(canvas, x, y, rx, ry, pen.colour, log);
    entry(record, args).writes(log);
    return;
  }
  raster::draw_arc(canvas, x, y, stangle, endangle, rx, ry, pen);
  entry(record, args)
      .ring(static_cast<long long>(x) + canvas.origin_x, static_cast<long long>(y) + canvas.origin_y, rx, ry, margin);
}

void DrawCall::journaled_fill(CallRecord& record, const raster::Canvas& canvas, std::initializer_list<int> args,
                              long long left, long long top, long long right, long long bottom,
                              const raster::FillStyle& style) {
  Journal& journal = entry(record, args);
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

std::uint64_t DrawCall::counted_flood_fill(CallRecord& record, const raster::Canvas& canvas,
                                           std::initializer_list<int> args, int x, int y, std::uint8_t border,
                                           const raster::FillStyle& style) {
  if (record.journaling) {  // the journal counts the changed pixels itself
    // Only the spans painted are looked at, in the order the fill found them; a solid fill's
    // spans now hold its index throughout.
    static std::vector<raster::FilledSpan> spans;
    raster::flood_fill(canvas, x, y, border, style, spans);
    Journal& journal = entry(record, args);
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
    return std::max<std::uint64_t>(journal.next() - before, 1);
  }
  if (!record.device->watch().presenting()) return plain_flood_fill(canvas, x, y, border, style);
  // The region's size is known only afterwards: the fill counts the pixels its spans changed.
  return std::max<std::uint64_t>(raster::flood_fill_counted(canvas, x, y, border, style), 1);
}

std::uint64_t DrawCall::plain_flood_fill(const raster::Canvas& canvas, int x, int y, std::uint8_t border,
                                         const raster::FillStyle& style) {
  raster::flood_fill(canvas, x, y, border, style);
  return 1;  // no one sees the counters
}

}  // namespace rasterlab::device
