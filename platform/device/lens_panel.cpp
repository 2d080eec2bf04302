// Drawing the lens and putting it beside or over the window's picture.
#include "lens_panel.h"

#include <algorithm>
#include <cstring>

#include "../text/cp866.h"
#include "../text/text_render.h"
#include "display_frame.h"

namespace rasterlab::device {
namespace {

// Draws the magnified grid with its text into a page of its own, then combines that page with the
// window's picture. The sizes, the pixel area and the square positions all derive from one
// LensGeometry, so drawing and measuring agree. Both steps write to a page the caller owns and
// reallocate it only when its size changes. Pixels stay palette indices throughout, which is why
// the copying is done by bytes.
constexpr int kCell = 16;  // text cell height
constexpr std::uint8_t kGapColour = kScreenColours + 8;  // as between the screen and the hidden page

// One square and the line before it; the line closing the grid is added separately wherever a full
// extent is needed.
int pitch(const LensGeometry& g) { return g.square + g.line; }

void fill(raster::Page& out, int left, int top, int width, int height, std::uint8_t colour) {
  // Clipped to the page on both sides. A rectangle wholly outside gives x1 <= x0, which must not
  // reach memset as a negative width turned into a huge size.
  const int x0 = std::max(left, 0), x1 = std::min(left + width, out.width);
  for (int y = std::max(top, 0); y < std::min(top + height, out.height); ++y) {
    if (x1 > x0) std::memset(out.row(y) + x0, colour, static_cast<std::size_t>(x1 - x0));
  }
}

// A frame `thickness` wide just inside the rectangle.
void ring(raster::Page& out, int left, int top, int width, int height, int thickness, std::uint8_t colour) {
  fill(out, left, top, width, thickness, colour);
  fill(out, left, top + height - thickness, width, thickness, colour);
  fill(out, left, top, thickness, height, colour);
  fill(out, left + width - thickness, top, thickness, height, colour);
}

void draw_text(const LensGeometry& g, const std::vector<std::string>& lines, raster::Page& out) {
  const raster::Canvas canvas = raster::Canvas::whole(out);
  // Two margins, one above the grid and one between it and the text.
  const int top = 2 * g.margin + g.down * pitch(g) + g.line;  // below the grid
  const std::size_t columns = lens_columns(g);
  for (std::size_t row = 0; row < lines.size() && row < static_cast<std::size_t>(g.text_lines); ++row) {
    // Converted first so that one byte is one cell; counting columns in UTF-8 bytes would split
    // longer characters.
    const std::string codes = text::utf8_to_cp866(lines[row]);
    for (std::size_t col = 0; col < codes.size() && col < columns; ++col) {
      text::draw_cell(canvas, kCell, g.margin + static_cast<long long>(col) * 8, top + static_cast<long long>(row) * kCell,
                      static_cast<std::uint8_t>(codes[col]), kLensText, kLensBackground);
    }
  }
}

// Needs `out` to be at least as wide and high as `shown`; nothing is clipped here. The frame's
// rows lie one after another, with no padding.
void copy_rows(const Frame& shown, raster::Page& out) {
  for (int y = 0; y < shown.height; ++y) {
    std::memcpy(out.row(y), shown.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(shown.width),
                static_cast<std::size_t>(shown.width));
  }
}

void paste(const raster::Page& lens, int left, int top, raster::Page& out) {
  for (int y = 0; y < lens.height && top + y < out.height; ++y) {
    if (top + y < 0) continue;
    // Columns hanging over either side are skipped: with left -3, copying starts at the lens's
    // column 3 and lands in column 0.
    const int from = std::max(0, -left), to = std::min(lens.width, out.width - left);
    if (to > from) std::memcpy(out.row(top + y) + left + from, lens.row(y) + from, static_cast<std::size_t>(to - from));
  }
}

}  // namespace

LensPlace next_lens_place(LensPlace place) {
  switch (place) {
    case LensPlace::kOff: return LensPlace::kBeside;
    case LensPlace::kBeside: return LensPlace::kCorner;
    case LensPlace::kCorner: break;
  }
  return LensPlace::kOff;
}

int lens_width(const LensGeometry& g) { return 2 * g.margin + g.across * pitch(g) + g.line; }

int lens_height(const LensGeometry& g) {
  // Text brings its own bottom margin; without text lines the lens ends one margin below the grid.
  return 2 * g.margin + g.down * pitch(g) + g.line + (g.text_lines > 0 ? g.text_lines * kCell + g.margin : 0);
}

std::size_t lens_columns(const LensGeometry& g) {
  // Characters are 8 pixels wide and a partial one doesn't count: 11 squares of 8 with lines of 1
  // make a grid 100 wide, so 12 columns.
  return static_cast<std::size_t>(std::max(0, (lens_width(g) - 2 * g.margin) / 8));
}

raster::Rect lens_area(const LensGeometry& g, int x, int y) {
  // Both ends are inclusive, and the area may reach off the page. For x 100, 11 across gives 95 to
  // 105; an even 10 gives 95 to 104, with one pixel fewer on the right.
  return raster::Rect{x - g.across / 2, y - g.down / 2, x - g.across / 2 + g.across - 1, y - g.down / 2 + g.down - 1};
}

int lens_square_left(const LensGeometry& g, int i) { return g.margin + g.line + i * pitch(g); }
int lens_square_top(const LensGeometry& g, int j) { return g.margin + g.line + j * pitch(g); }

void draw_lens(const LensGeometry& g, const raster::Page& page, int x, int y, const std::vector<char>& marked,
               const std::vector<std::string>& lines, raster::Page& out) {
  const int width = lens_width(g), height = lens_height(g);
  // The caller's page is reused while the geometry stays the same, so all of it must be filled
  // again below.
  if (out.width != width || out.height != height) out = raster::Page(width, height);
  std::fill(out.pixels.begin(), out.pixels.end(), kLensBackground);
  // The grid: lines and the squares off the page in one colour, the squares on it over them.
  fill(out, g.margin, g.margin, g.across * pitch(g) + g.line, g.down * pitch(g) + g.line, kLensGrid);
  const raster::Rect area = lens_area(g, x, y);
  // A square of 9 gets a dot of 3 at offset 3, ring and centre; a square of 8 gets a dot of 2, too
  // small for a ring; below 3 there is no dot.
  const int dot = g.square / 3, dot_at = (g.square - dot) / 2;
  for (int j = 0; j < g.down; ++j) {
    const int py = area.top + j;
    for (int i = 0; i < g.across; ++i) {
      const int px = area.left + i;
      if (px < 0 || py < 0 || px >= page.width || py >= page.height) continue;
      const int left = lens_square_left(g, i), top = lens_square_top(g, j);
      fill(out, left, top, g.square, g.square, page.at(px, py));
      // The same row-by-row order as the writers; a `marked` shorter than the grid, or empty, just
      // leaves squares without dots.
      const auto slot = static_cast<std::size_t>(j * g.across + i);
      if (slot < marked.size() && marked[slot] && dot > 0) {
        fill(out, left + dot_at, top + dot_at, dot, dot, dot >= 3 ? kLensDotRing : kLensDotCentre);
        if (dot >= 3) fill(out, left + dot_at + 1, top + dot_at + 1, dot - 2, dot - 2, kLensDotCentre);
      }
    }
  }
  // The pointer's pixel: its grid lines all round.
  const int left = lens_square_left(g, g.across / 2) - g.line, top = lens_square_top(g, g.down / 2) - g.line;
  // Drawn after the squares and only over the grid lines, so the pixel's own colour stays fully
  // visible.
  ring(out, left, top, g.square + 2 * g.line, g.square + 2 * g.line, g.line, kLensOutline);
  draw_text(g, lines, out);
}

Frame place_lens(const Frame& shown, const raster::Rect& screen, const raster::Page& lens, LensPlace place,
                 int pointer_x, int pointer_y, raster::Page& out) {
  const int screen_width = screen.right - screen.left + 1, screen_height = screen.bottom - screen.top + 1;
  if (place == LensPlace::kOff || lens.width == 0) return shown;
  // A lens larger than the screen can't sit in a corner, so that case falls through to the place
  // beside.
  const bool fits = lens.width <= screen_width && lens.height <= screen_height;
  Frame result = shown;
  if (place == LensPlace::kCorner && fits) {
    if (out.width != shown.width || out.height != shown.height) out = raster::Page(shown.width, shown.height);
    copy_rows(shown, out);
    // The lens goes to the corner away from the pointer, whose coordinates count from the screen's
    // own corner. On a screen 640 wide, x 400 puts it at the left edge; x 100 puts a lens 108 wide
    // at 532.
    const int left = pointer_x >= screen_width / 2 ? screen.left : screen.right + 1 - lens.width;
    const int top = pointer_y >= screen_height / 2 ? screen.top : screen.bottom + 1 - lens.height;
    paste(lens, left, top, out);
  } else {
    const int width = shown.width + kPageGap + lens.width;
    const int height = std::max(shown.height, screen.top + lens.height);
    if (out.width != width || out.height != height) out = raster::Page(width, height);
    // Fills the gap as well as whatever lies below the shorter of the two pictures, which the
    // copies leave untouched.
    std::fill(out.pixels.begin(), out.pixels.end(), kGapColour);
    copy_rows(shown, out);
    paste(lens, shown.width + kPageGap, screen.top, out);
    result.temporary = true;  // the window makes room for it, and gets its size back after
    // Keeps the vertical scale when the picture grows: 350 rows shown at 480, grown to 400, become
    // 400 * 480 / 350 = 548.
    if (shown.shown_height > 0) result.shown_height = height * shown.shown_height / std::max(shown.height, 1);
  }
  // The frame borrows the pixels of `out`, so it is valid only until that page is changed or
  // destroyed.
  result.pixels = out.pixels.data();
  result.width = out.width;
  result.height = out.height;
  return result;
}

}  // namespace rasterlab::device
