// FILL: the seed fills, the triangle fills and the span fill, drawn on the screen.
#include "FILL.h"

#include <rasterlab/graphics.h>
#include <rasterlab/instrument.h>

#include "fill_order.h"

namespace {

using int16 = std::int16_t;

// The screen as the fills see it: pixels read back with getpixel, the edges a boundary.
struct Screen {
  int maxx = getmaxx();
  int maxy = getmaxy();

  bool inside(int16 x, int16 y) const { return x >= 0 && y >= 0 && x <= maxx && y <= maxy; }
  int read(int16 x, int16 y) const { return static_cast<int>(getpixel(x, y)); }
  void paint(int16 x, int16 y, int16 colour) const { putpixel(x, y, colour); }
  void set_colour(int16 colour) const { setcolor(colour); }
  void span(int16 x1, int16 x2, int16 y) const { line(x1, y, x2, y); }
  void nested(std::size_t depth) const { rasterlab::note_nesting_depth(depth); }  // for the overlay
};

// The x of the edge from (xa, ya) down to (xb, yb) on row y: the product first, then the
// division, so the point is truncated toward xa. Formed wide so that any triangle stays exact;
// the result lies between xa and xb and so fits 16 bits.
int16 EdgeX(int16 xa, int16 ya, int16 xb, int16 yb, int16 y) {
  const long long product = (static_cast<long long>(y) - ya) * (static_cast<long long>(xb) - xa);
  return static_cast<int16>(xa + product / (static_cast<long long>(yb) - ya));
}

// A colour as putpixel and setcolor take it, so that what a fill compares is what it paints.
int16 PaletteIndex(int16 colour) { return static_cast<int16>(colour & 15); }

}  // namespace

void Rc4(int16 x, int16 y, int16 BkCol, int16 RegCol) {
  rasterlab::Routine here("Rc4");
  Screen screen;
  fill_order::SeedFill(screen, x, y, PaletteIndex(BkCol), PaletteIndex(RegCol), fill_order::kRc4Neighbours);
}

void Rc8(int16 x, int16 y, int16 BkCol, int16 RegCol) {
  rasterlab::Routine here("Rc8");
  Screen screen;
  fill_order::SeedFill(screen, x, y, PaletteIndex(BkCol), PaletteIndex(RegCol), fill_order::kRc8Neighbours);
}

void fillTriangle(int16 x1, int16 y1, int16 x2, int16 y2, int16 x3, int16 y3) {
  rasterlab::Routine here("fillTriangle");
  for (int16 y = y1; y < y3; y = static_cast<int16>(y + 1)) {
    const int16 xBg = EdgeX(x1, y1, x3, y3, y);  // on the long side 1-3
    const int16 xEn = y < y2 ? EdgeX(x1, y1, x2, y2, y) : EdgeX(x2, y2, x3, y3, y);  // 1-2 above vertex 2
    line(xBg, y, xEn, y);
  }
}

void Treg(int16 x1, int16 y1, int16 x2, int16 y2, int16 x3, int16 y3) {
  rasterlab::Routine here("Treg");
  // The midpoint M of side 1-3; the sums are formed wide, so M is exact for any vertices.
  const int16 xM = static_cast<int16>((x1 + x3) / 2);
  const int16 yM = static_cast<int16>((y1 + y3) / 2);
  setcolor(2);
  fillTriangle(x2, y2, x1, y1, xM, yM);  // the half on vertex 1's side
  setcolor(9);
  fillTriangle(x2, y2, xM, yM, x3, y3);  // the half on vertex 3's side
  setcolor(15);
  line(x1, y1, x2, y2);
  line(x2, y2, x3, y3);
  line(x3, y3, x1, y1);
  line(x2, y2, xM, yM);  // the median
}

void Fuse(int16 x, int16 y, int16 BndCol, int16 RegCol) {
  rasterlab::Routine here("Fuse");
  Screen screen;
  fill_order::SpanFill(screen, x, y, PaletteIndex(BndCol), PaletteIndex(RegCol));
}
