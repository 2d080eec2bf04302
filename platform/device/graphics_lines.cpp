// Pixels, lines, the current position and clearing.
#include <algorithm>
#include <cstring>
#include <string>

#include "graphics_access.h"
#include "pixel_counts.h"

using rasterlab::device::Device;
using rasterlab::device::graphics_device;
using rasterlab::device::line_pixels;

namespace {

std::uint64_t pen_line_pixels(const Device& d, long long x1, long long y1, long long x2, long long y2) {
  return line_pixels(x1, y1, x2, y2, d.state().thickness, d.width(), d.height());
}

// One line journaled, kept out of line: most runs never journal, and every line call should
// cost little more than its pixels. The line logs the pixels it changes; the journal takes them
// as they are.
[[gnu::noinline]] void journaled_stroke(Device& d, const char* name, std::initializer_list<int> args,
                                        const rasterlab::raster::Canvas& canvas, int x1, int y1, int x2, int y2) {
  auto& log = d.journal_log();
  rasterlab::raster::draw_line(canvas, x1, y1, x2, y2, d.pen(), &log);
  d.journal_begin(name, args).writes(log);
  d.journal_end();
}

// A line under the name and arguments of the public call that asked for it.
inline void stroke(Device& d, const char* name, std::initializer_list<int> args, int x1, int y1, int x2, int y2) {
  const auto& canvas = d.canvas();
  if (d.journaling()) {
    journaled_stroke(d, name, args, canvas, x1, y1, x2, y2);
  } else {
    rasterlab::raster::draw_line(canvas, x1, y1, x2, y2, d.pen());
  }
  d.drew_estimated([&] { return pen_line_pixels(d, x1, y1, x2, y2); });
}

// "{10, 20, 30, 40}": the points of a polygon for the journal.
std::string points_text(int numpoints, const int* polypoints) {
  std::string text = "{";
  for (int i = 0; i < 2 * numpoints; ++i) text += (i ? ", " : "") + std::to_string(polypoints[i]);
  return text + "}";
}

}  // namespace

// A pixel the device must see: journaled, presented or paced (or refused before initgraph).
void rasterlab::detail::putpixel_through_device(int x, int y, int color) {
  Device* d = graphics_device();
  if (!d) return;
  const auto& canvas = d->canvas();
  if (d->journaling()) {
    // The pixel's old index is read before it is written: the journal takes the change as it is,
    // and a pixel that keeps its index makes no entry.
    const long long ax = static_cast<long long>(x) + canvas.origin_x, ay = static_cast<long long>(y) + canvas.origin_y;
    const auto index = static_cast<std::uint8_t>(color & 15);
    d->journal_ahead();
    if (canvas.visible(ax, ay) && canvas.page->at(static_cast<int>(ax), static_cast<int>(ay)) != index) {
      const std::uint8_t old_index = canvas.page->at(static_cast<int>(ax), static_cast<int>(ay));
      canvas.page->row(static_cast<int>(ay))[ax] = index;
      d->journal_begin("putpixel", {x, y, color}).changed(ax, ay, old_index, index);
    }
    d->journal_end();  // with no entry open, only notes that the journal saw the call
  } else {
    canvas.plot(x, y, static_cast<std::uint8_t>(color & 15));
  }
  d->drew(1);
}

unsigned rasterlab::detail::getpixel_through_device(int x, int y) {
  Device* d = graphics_device();
  if (!d) return 0;
  const rasterlab::raster::Canvas& c = d->canvas();
  const long long ax = static_cast<long long>(x) + c.origin_x;
  const long long ay = static_cast<long long>(y) + c.origin_y;
  // Off the page reads as 0; the viewport's clipping does not hide pixels from reading.
  if (ax < 0 || ay < 0 || ax >= c.page->width || ay >= c.page->height) return 0;
  return c.page->at(static_cast<int>(ax), static_cast<int>(ay));
}

void moveto(int x, int y) {
  auto& s = Device::get().state();
  s.cp_x = x;
  s.cp_y = y;
}

void moverel(int dx, int dy) {
  auto& s = Device::get().state();
  moveto(rasterlab::device::wrapping_add(s.cp_x, dx), rasterlab::device::wrapping_add(s.cp_y, dy));
}

int getx() { return Device::get().state().cp_x; }
int gety() { return Device::get().state().cp_y; }

void line(int x1, int y1, int x2, int y2) {
  Device* d = graphics_device();
  if (!d) return;
  stroke(*d, "line", {x1, y1, x2, y2}, x1, y1, x2, y2);
}

void lineto(int x, int y) {
  Device* d = graphics_device();
  if (!d) {
    moveto(x, y);
    return;
  }
  auto& s = d->state();
  stroke(*d, "lineto", {x, y}, s.cp_x, s.cp_y, x, y);
  s.cp_x = x;
  s.cp_y = y;
}

void linerel(int dx, int dy) {
  auto& s = Device::get().state();
  const int x = rasterlab::device::wrapping_add(s.cp_x, dx), y = rasterlab::device::wrapping_add(s.cp_y, dy);
  if (Device* d = graphics_device()) stroke(*d, "linerel", {dx, dy}, s.cp_x, s.cp_y, x, y);
  moveto(x, y);
}

void rectangle(int left, int top, int right, int bottom) {
  Device* d = graphics_device();
  if (!d) return;
  const auto& canvas = d->canvas();
  const auto pen = d->pen();
  rasterlab::raster::WriteLog* log = d->journaling() ? &d->journal_log() : nullptr;
  rasterlab::raster::draw_line(canvas, left, top, right, top, pen, log);
  rasterlab::raster::draw_line(canvas, right, top, right, bottom, pen, log);
  rasterlab::raster::draw_line(canvas, right, bottom, left, bottom, pen, log);
  rasterlab::raster::draw_line(canvas, left, bottom, left, top, pen, log);
  if (log) {
    d->journal_begin("rectangle", {left, top, right, bottom}).writes(*log);
    d->journal_end();
  }
  d->drew_estimated([&] {
    return 2 * pen_line_pixels(*d, left, top, right, top) + 2 * pen_line_pixels(*d, left, top, left, bottom);
  });
}

void drawpoly(int numpoints, const int* polypoints) {
  Device* d = graphics_device();
  if (!d || !polypoints || numpoints < 2) return;
  const auto& canvas = d->canvas();
  const auto pen = d->pen();
  rasterlab::raster::WriteLog* log = d->journaling() ? &d->journal_log() : nullptr;
  for (int i = 1; i < numpoints; ++i) {
    rasterlab::raster::draw_line(canvas, polypoints[2 * i - 2], polypoints[2 * i - 1], polypoints[2 * i],
                                 polypoints[2 * i + 1], pen, log);
  }
  if (log) {
    d->journal_begin("drawpoly", {numpoints}, points_text(numpoints, polypoints).c_str()).writes(*log);
    d->journal_end();
  }
  d->drew_estimated([&] {
    std::uint64_t pixels = 0;
    for (int i = 1; i < numpoints; ++i) {
      pixels += pen_line_pixels(*d, polypoints[2 * i - 2], polypoints[2 * i - 1], polypoints[2 * i],
                                polypoints[2 * i + 1]);
    }
    return pixels;
  });
}

void clearviewport() {
  Device* d = graphics_device();
  if (!d) return;
  const auto& vp = d->state().viewport;
  auto& page = d->active_page();
  if (vp.left == 0 && vp.right == page.width - 1 && vp.top >= 0 && vp.top <= vp.bottom && vp.bottom < page.height) {
    // Whole rows are one block of memory: a single memset instead of one per row.
    std::memset(page.row(vp.top), 0, static_cast<std::size_t>(page.width) * (vp.bottom - vp.top + 1));
  } else {
    const rasterlab::raster::Canvas c = rasterlab::raster::Canvas::whole(page);
    for (int y = vp.top; y <= vp.bottom; ++y) rasterlab::raster::draw_span(c, vp.left, vp.right, y, 0);
  }
  if (d->journaling()) {
    d->journal_begin("clearviewport", {}).solid(vp.left, vp.top, vp.right, vp.bottom, 0);
    d->journal_end();
  }
  moveto(0, 0);
  d->drew_estimated([&] {
    return rasterlab::device::area_pixels(vp.left, vp.top, vp.right, vp.bottom, d->width(), d->height());
  });
}

void cleardevice() {
  Device* d = graphics_device();
  if (!d) return;
  auto& pixels = d->active_page().pixels;
  std::fill(pixels.begin(), pixels.end(), 0);
  if (d->journaling()) {
    d->journal_begin("cleardevice", {}).solid(0, 0, d->width() - 1, d->height() - 1, 0);
    d->journal_end();
  }
  moveto(0, 0);
  d->drew(pixels.size());
}
