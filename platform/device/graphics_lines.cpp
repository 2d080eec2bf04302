// Pixels, lines, the current position and clearing.
#include <algorithm>
#include <cstring>

#include "graphics_access.h"
#include "pixel_counts.h"

using rasterlab::device::Device;
using rasterlab::device::graphics_device;
using rasterlab::device::line_pixels;

namespace {

std::uint64_t pen_line_pixels(const Device& d, long long x1, long long y1, long long x2, long long y2) {
  return line_pixels(x1, y1, x2, y2, d.state().thickness, d.width(), d.height());
}

}  // namespace

void putpixel(int x, int y, int color) {
  Device* d = graphics_device();
  if (!d) return;
  d->canvas().plot(x, y, static_cast<std::uint8_t>(color & 15));
  d->drew(1);
}

unsigned getpixel(int x, int y) {
  Device* d = graphics_device();
  if (!d) return 0;
  const rasterlab::raster::Canvas c = d->canvas();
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
  moveto(s.cp_x + dx, s.cp_y + dy);
}

int getx() { return Device::get().state().cp_x; }
int gety() { return Device::get().state().cp_y; }

void line(int x1, int y1, int x2, int y2) {
  Device* d = graphics_device();
  if (!d) return;
  rasterlab::raster::draw_line(d->canvas(), x1, y1, x2, y2, d->pen());
  d->drew(pen_line_pixels(*d, x1, y1, x2, y2));
}

void lineto(int x, int y) {
  auto& s = Device::get().state();
  line(s.cp_x, s.cp_y, x, y);
  moveto(x, y);
}

void linerel(int dx, int dy) {
  auto& s = Device::get().state();
  lineto(s.cp_x + dx, s.cp_y + dy);
}

void rectangle(int left, int top, int right, int bottom) {
  Device* d = graphics_device();
  if (!d) return;
  const auto canvas = d->canvas();
  const auto pen = d->pen();
  rasterlab::raster::draw_line(canvas, left, top, right, top, pen);
  rasterlab::raster::draw_line(canvas, right, top, right, bottom, pen);
  rasterlab::raster::draw_line(canvas, right, bottom, left, bottom, pen);
  rasterlab::raster::draw_line(canvas, left, bottom, left, top, pen);
  d->drew(2 * pen_line_pixels(*d, left, top, right, top) + 2 * pen_line_pixels(*d, left, top, left, bottom));
}

void drawpoly(int numpoints, const int* polypoints) {
  Device* d = graphics_device();
  if (!d || !polypoints || numpoints < 2) return;
  const auto canvas = d->canvas();
  const auto pen = d->pen();
  std::uint64_t pixels = 0;
  for (int i = 1; i < numpoints; ++i) {
    rasterlab::raster::draw_line(canvas, polypoints[2 * i - 2], polypoints[2 * i - 1], polypoints[2 * i],
                                 polypoints[2 * i + 1], pen);
    pixels += pen_line_pixels(*d, polypoints[2 * i - 2], polypoints[2 * i - 1], polypoints[2 * i],
                              polypoints[2 * i + 1]);
  }
  d->drew(pixels);
}

void clearviewport() {
  Device* d = graphics_device();
  if (!d) return;
  const auto& vp = d->state().viewport;
  const rasterlab::raster::Canvas c = rasterlab::raster::Canvas::whole(d->active_page());
  for (int y = vp.top; y <= vp.bottom; ++y) rasterlab::raster::draw_span(c, vp.left, vp.right, y, 0);
  moveto(0, 0);
  d->drew(rasterlab::device::area_pixels(vp.left, vp.top, vp.right, vp.bottom, d->width(), d->height()));
}

void cleardevice() {
  Device* d = graphics_device();
  if (!d) return;
  auto& pixels = d->active_page().pixels;
  std::fill(pixels.begin(), pixels.end(), 0);
  moveto(0, 0);
  d->drew(pixels.size());
}
