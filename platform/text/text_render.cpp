// Graphics text and console cells, drawn from the generated font tables (font_data.h).
//
// Font 0: the 8 x 8 bitmap glyphs, each font pixel a size x size block.
// Font 2: the small stroked font (Hershey Simplex Roman for ASCII, Hershey Complex Cyrillic for
// Russian letters) at 0.3 pixel per Hershey unit times size: capitals 7 pixel rows high at size 1
// (14 at size 2, ...), strokes one pixel thick. Codes without a stroked glyph (symbols, box drawing, ...) are drawn as
// the 8 x 8 bitmap glyph magnified by size, its top at the capitals' top.
// Direction 1 turns the whole box 90 degrees counter-clockwise: the text reads upwards, the
// first character at the bottom, the letters' tops facing left.
#include "text_render.h"

#include <algorithm>

#include "../raster/line.h"
#include "font_data.h"

namespace rasterlab::text {
namespace {

using raster::Canvas;

int clamp_size(int size) { return std::clamp(size, 1, 10); }

// Hershey units (never negative here) to pixels at this size, rounded to nearest: a unit is
// 0.3 x size pixels, so capitals (21 units) are 7 pixel rows high at size 1.
int units_to_px(int units, int size) { return (units * size * 3 + 5) / 10; }

constexpr int kCapTop = -12;  // Hershey y of the capitals' top

bool stroked(std::uint8_t code) { return fonts::stroke_glyphs[code].stroked; }

int stroke_advance(std::uint8_t code, int size) {
  const fonts::StrokeGlyph& g = fonts::stroke_glyphs[code];
  return g.stroked ? units_to_px(g.right - g.left, size) : 8 * size;
}

int stroke_line_height(int size) { return units_to_px(fonts::stroke_bottom - fonts::stroke_top, size) + 1; }

// An axis-aligned rectangle in absolute page coordinates, clipped and filled row by row.
void fill_abs(const Canvas& c, long long x0, long long y0, long long x1, long long y1, std::uint8_t colour) {
  x0 = std::max<long long>(x0, c.clip.left);
  y0 = std::max<long long>(y0, c.clip.top);
  x1 = std::min<long long>(x1, c.clip.right);
  y1 = std::min<long long>(y1, c.clip.bottom);
  if (x0 > x1 || y0 > y1) return;
  for (long long y = y0; y <= y1; ++y) {
    std::uint8_t* row = c.page->row(static_cast<int>(y));
    std::fill(row + x0, row + x1 + 1, colour);
  }
}

// Whether the absolute rectangle meets / lies inside the clip rectangle.
bool meets_clip(const Canvas& c, long long x0, long long y0, long long x1, long long y1) {
  return x1 >= c.clip.left && x0 <= c.clip.right && y1 >= c.clip.top && y0 <= c.clip.bottom;
}
bool inside_clip(const Canvas& c, long long x0, long long y0, long long x1, long long y1) {
  return x0 >= c.clip.left && x1 <= c.clip.right && y0 >= c.clip.top && y1 <= c.clip.bottom;
}

// The 8 x 8 glyph magnified by size with its top-left at absolute (ax, ay); vertical: turned
// counter-clockwise, so the glyph's top-left is at the bottom-left of its 8size x 8size square.
void draw_bitmap_glyph(const Canvas& c, long long ax, long long ay, std::uint8_t code, int size, bool vertical,
                       std::uint8_t colour) {
  const std::uint8_t* rows = fonts::bitmap8[code];
  const long long side = 8LL * size;
  if (!meets_clip(c, ax, ay, ax + side - 1, ay + side - 1)) return;
  if (!vertical && size == 1 && inside_clip(c, ax, ay, ax + 7, ay + 7)) {
    for (int r = 0; r < 8; ++r) {
      const unsigned bits = rows[r];
      if (!bits) continue;
      std::uint8_t* p = c.page->row(static_cast<int>(ay + r)) + ax;
      for (int b = 0; b < 8; ++b)
        if (bits & (0x80u >> b)) p[b] = colour;
    }
    return;
  }
  for (int r = 0; r < 8; ++r) {
    const unsigned bits = rows[r];
    int b = 0;
    while (b < 8) {
      if (!(bits & (0x80u >> b))) {
        ++b;
        continue;
      }
      int e = b;  // a run of set bits b..e
      while (e + 1 < 8 && (bits & (0x80u >> (e + 1)))) ++e;
      if (!vertical) {
        fill_abs(c, ax + b * size, ay + r * size, ax + (e + 1) * size - 1, ay + (r + 1) * size - 1, colour);
      } else {
        // Glyph column b runs up from the bottom of the square; glyph row r runs right.
        fill_abs(c, ax + r * size, ay + side - (e + 1) * size, ax + (r + 1) * size - 1, ay + side - b * size - 1,
                 colour);
      }
      b = e + 1;
    }
  }
}

// A stroked glyph whose advance box (adv x height) has its top-left at canvas-relative (gx, gy)
// horizontally; vertically the box is turned and (gx, gy) is the top-left of the turned box,
// `adv` rows tall.
void draw_stroke_glyph(const Canvas& c, long long gx, long long gy, std::uint8_t code, int size, bool vertical,
                       int adv, int height, std::uint8_t colour) {
  const fonts::StrokeGlyph& g = fonts::stroke_glyphs[code];
  const raster::Pen pen{colour, 0xFFFF, 1, false};
  auto to_canvas = [&](const fonts::StrokePoint& p, long long& x, long long& y) {
    const int px = std::clamp(units_to_px(p.x - g.left, size), 0, std::max(adv - 1, 0));
    const int py = std::clamp(units_to_px(p.y - fonts::stroke_top, size), 0, height - 1);
    if (!vertical) {
      x = gx + px;
      y = gy + py;
    } else {
      x = gx + py;
      y = gy + adv - 1 - px;
    }
  };
  bool have_last = false;
  long long lx = 0, ly = 0;
  for (int i = 0; i < g.count; ++i) {
    const fonts::StrokePoint& p = fonts::stroke_points[g.first + i];
    if (p.x == fonts::kPenUp) {
      have_last = false;
      continue;
    }
    long long x = 0, y = 0;
    to_canvas(p, x, y);
    const bool lone = !have_last && (i + 1 >= g.count || fonts::stroke_points[g.first + i + 1].x == fonts::kPenUp);
    if (have_last) {
      raster::draw_line(c, lx, ly, x, y, pen);
    } else if (lone) {
      c.plot(x, y, colour);
    }
    lx = x, ly = y, have_last = true;
  }
}

}  // namespace

int text_width(const TextStyle& style, std::string_view cp866) {
  const int size = clamp_size(style.size);
  if (style.font != 2) return 8 * size * static_cast<int>(cp866.size());
  int w = 0;
  for (char ch : cp866) w += stroke_advance(static_cast<std::uint8_t>(ch), size);
  return w;
}

int text_height(const TextStyle& style, std::string_view) {
  const int size = clamp_size(style.size);
  return style.font == 2 ? stroke_line_height(size) : 8 * size;
}

void draw_text(const Canvas& canvas, const TextStyle& style, long long x, long long y, std::string_view cp866,
               std::uint8_t colour) {
  if (!canvas.page || canvas.clip.empty() || cp866.empty()) return;
  const int size = clamp_size(style.size);
  const bool vertical = style.direction == 1;
  const bool small = style.font == 2;
  const int height = small ? stroke_line_height(size) : 8 * size;
  const long long width = text_width(style, cp866);
  // Absolute coordinates of the box's top-left.
  const long long ax = x + canvas.origin_x, ay = y + canvas.origin_y;
  const long long box_w = vertical ? height : width, box_h = vertical ? width : height;
  if (!meets_clip(canvas, ax, ay, ax + box_w - 1, ay + box_h - 1)) return;

  long long pen = 0;  // along the text, in pixels from its start
  for (char ch : cp866) {
    const auto code = static_cast<std::uint8_t>(ch);
    const int adv = small ? stroke_advance(code, size) : 8 * size;
    // The glyph's box: horizontally adv x height at (ax + pen, ay); vertically height x adv,
    // counted up from the bottom of the text's box.
    const long long gx = vertical ? ax : ax + pen;
    const long long gy = vertical ? ay + width - pen - adv : ay;
    const long long gw = vertical ? height : adv, gh = vertical ? adv : height;
    pen += adv;
    if (!meets_clip(canvas, gx, gy, gx + gw - 1, gy + gh - 1)) {
      if (!vertical && gx > canvas.clip.right) break;  // and so is every glyph after it
      if (vertical && gy + gh - 1 < canvas.clip.top) break;
      continue;
    }
    if (small && stroked(code)) {
      draw_stroke_glyph(canvas, gx - canvas.origin_x, gy - canvas.origin_y, code, size, vertical, adv, height,
                        colour);
    } else if (small) {
      // The bitmap glyph with its top at the capitals' top.
      const int top = units_to_px(kCapTop - fonts::stroke_top, size);
      draw_bitmap_glyph(canvas, vertical ? gx + top : gx, vertical ? gy : gy + top, code, size, vertical, colour);
    } else {
      draw_bitmap_glyph(canvas, gx, gy, code, size, vertical, colour);
    }
  }
}

const std::uint8_t* glyph_rows(int cell_height, std::uint8_t code) {
  if (cell_height >= 16) return fonts::bitmap16[code];
  if (cell_height >= 14) return fonts::bitmap14[code];
  return fonts::bitmap8[code];
}

void draw_cell(const Canvas& canvas, int cell_height, long long x, long long y, std::uint8_t code, std::uint8_t fg,
               std::uint8_t bg) {
  if (!canvas.page) return;
  const int h = cell_height >= 16 ? 16 : cell_height >= 14 ? 14 : 8;
  const std::uint8_t* rows = glyph_rows(h, code);
  const long long ax = x + canvas.origin_x, ay = y + canvas.origin_y;
  if (!meets_clip(canvas, ax, ay, ax + 7, ay + h - 1)) return;
  if (inside_clip(canvas, ax, ay, ax + 7, ay + h - 1)) {
    for (int r = 0; r < h; ++r) {
      std::uint8_t* p = canvas.page->row(static_cast<int>(ay + r)) + ax;
      const unsigned bits = rows[r];
      for (int b = 0; b < 8; ++b) p[b] = (bits & (0x80u >> b)) ? fg : bg;
    }
    return;
  }
  for (int r = 0; r < h; ++r)
    for (int b = 0; b < 8; ++b) canvas.plot_abs(ax + b, ay + r, (rows[r] & (0x80u >> b)) ? fg : bg);
}

}  // namespace rasterlab::text
