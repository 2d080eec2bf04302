// FILL: the seed fills, the triangle fills and the span fill, drawn on the screen.
#include "FILL.h"

#include <rasterlab/graphics.h>
#include <rasterlab/instrument.h>

#include <cstdint>
#include <vector>

namespace {

using int16 = std::int16_t;

// The x of the edge from (xa, ya) down to (xb, yb) on row y: the product first, then the
// division, so the point is truncated toward xa. Formed wide so that any triangle stays exact;
// the result lies between xa and xb and so fits 16 bits.
int16 edge_x(int16 xa, int16 ya, int16 xb, int16 yb, int16 y) {
  const long long product = (static_cast<long long>(y) - ya) * (static_cast<long long>(xb) - xa);
  return static_cast<int16>(xa + product / (static_cast<long long>(yb) - ya));
}

// A colour as putpixel and setcolor take it, so that what a fill compares is what it paints.
int16 palette_index(int16 colour) { return static_cast<int16>(colour & 15); }

// The screen's last column and row, read once per fill; off the screen reads as a boundary.
struct Screen {
  int maxx = getmaxx();
  int maxy = getmaxy();
  bool holds(int16 x, int16 y) const { return x >= 0 && y >= 0 && x <= maxx && y <= maxy; }
};

// What every call of one seed fill tests and paints with: the screen, the region's colour and the
// new one.
struct SeedFill {
  Screen screen;
  int16 BkCol, RegCol;
};

// The start of one call of a seed fill: the test of its pixel and the paint. True when the call
// goes on to its neighbours. Off the screen reads as a boundary; a pixel that did not take RegCol
// (clipped) is not spread from, so no pixel can be visited again and again. The paint is said to
// be made at the caller's line, the line of Rc4 or Rc8 that the replay and the lens then name;
// with the fill in one argument that place still travels in registers, not through the stack.
bool seed_paints(const SeedFill& fill, int16 x, int16 y, rasterlab::CallSite site = rasterlab::CallSite::here()) {
  if (!fill.screen.holds(x, y)) return false;
  const int16 colour = static_cast<int16>(getpixel(x, y));
  if (colour != fill.BkCol || colour == fill.RegCol) return false;
  putpixel(x, y, fill.RegCol, site);
  return getpixel(x, y) == static_cast<unsigned>(fill.RegCol);
}

struct Step {
  std::int8_t dx, dy;
};

// A call of Rc4 or Rc8 in progress: its pixel and the neighbour it calls next.
struct SeedCall {
  int16 x, y;
  std::uint8_t next;
};

}  // namespace

// Rc4 is recursive: each call paints its pixel and calls itself on the left, right, upper and
// lower neighbour. A region can be the whole screen and the recursion nearly as deep as it has
// pixels, too deep for the C stack, so the calls in progress are kept in `calls`, each with the
// neighbour it calls next: the pixels are painted in exactly the recursive order.
void Rc4(int16 x, int16 y, int16 BkCol, int16 RegCol) {
  rasterlab::Routine here("Rc4");
  constexpr Step kNeighbours[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  const SeedFill fill{Screen{}, palette_index(BkCol), palette_index(RegCol)};
  if (!seed_paints(fill, x, y)) return;
  std::vector<SeedCall> calls{{x, y, 0}};
  while (!calls.empty()) {
    SeedCall& call = calls.back();
    if (call.next == 4) {  // all four neighbours called: this call returns
      calls.pop_back();
      continue;
    }
    const Step step = kNeighbours[call.next++];
    const int16 nx = static_cast<int16>(call.x + step.dx), ny = static_cast<int16>(call.y + step.dy);
    if (seed_paints(fill, nx, ny)) {  // the neighbour's call goes on: it is entered
      calls.push_back({nx, ny, 0});
      rasterlab::note_nesting_depth(calls.size());  // for the counters over the picture
    }
  }
}

// Rc8 as Rc4, with the eight neighbours in its own order: left, upper left, lower left, right,
// upper right, lower right, up, down.
void Rc8(int16 x, int16 y, int16 BkCol, int16 RegCol) {
  rasterlab::Routine here("Rc8");
  constexpr Step kNeighbours[8] = {{-1, 0}, {-1, -1}, {-1, 1}, {1, 0}, {1, -1}, {1, 1}, {0, -1}, {0, 1}};
  const SeedFill fill{Screen{}, palette_index(BkCol), palette_index(RegCol)};
  if (!seed_paints(fill, x, y)) return;
  std::vector<SeedCall> calls{{x, y, 0}};
  while (!calls.empty()) {
    SeedCall& call = calls.back();
    if (call.next == 8) {  // all eight neighbours called: this call returns
      calls.pop_back();
      continue;
    }
    const Step step = kNeighbours[call.next++];
    const int16 nx = static_cast<int16>(call.x + step.dx), ny = static_cast<int16>(call.y + step.dy);
    if (seed_paints(fill, nx, ny)) {
      calls.push_back({nx, ny, 0});
      rasterlab::note_nesting_depth(calls.size());
    }
  }
}

void fillTriangle(int16 x1, int16 y1, int16 x2, int16 y2, int16 x3, int16 y3) {
  rasterlab::Routine here("fillTriangle");
  for (int16 y = y1; y < y3; y = static_cast<int16>(y + 1)) {
    const int16 xBg = edge_x(x1, y1, x3, y3, y);  // on the long side 1-3
    const int16 xEn = y < y2 ? edge_x(x1, y1, x2, y2, y) : edge_x(x2, y2, x3, y3, y);  // 1-2 above vertex 2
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

namespace {

// The start of one call of Fuse: the seed test, the colour, the two ends of the span through the
// seed and its painting. True, with the span in x1..x2, when the call goes on to the rows above
// and below. The span is said to be painted at the caller's line, as in seed_paints.
bool span_paints(const Screen& screen, int16 x, int16 y, int16 BndCol, int16 RegCol, int16& x1, int16& x2,
                 rasterlab::CallSite site = rasterlab::CallSite::here()) {
  const auto boundary = [&](int16 px) { return !screen.holds(px, y) || getpixel(px, y) == static_cast<unsigned>(BndCol); };
  const auto open = [&](int16 px) { return !boundary(px) && getpixel(px, y) != static_cast<unsigned>(RegCol); };
  if (boundary(x)) return false;
  setcolor(RegCol);
  for (x1 = x; open(x1); x1 = static_cast<int16>(x1 - 1)) {
  }
  x1 = static_cast<int16>(x1 + 1);
  for (x2 = x; open(x2); x2 = static_cast<int16>(x2 + 1)) {
  }
  x2 = static_cast<int16>(x2 - 1);
  if (x2 <= x1) return false;  // a single pixel (or none) is no span
  line(x1, y, x2, y, site);
  // Ends that did not take RegCol (clipped) stop the fill here, so no row is visited again and
  // again.
  return getpixel(x1, y) == static_cast<unsigned>(RegCol) && getpixel(x2, y) == static_cast<unsigned>(RegCol);
}

}  // namespace

// Fuse is recursive: each call paints its span, then for each of its columns, left to right,
// calls itself on the row above and then on the row below. As in Rc4, the calls in progress are
// kept in `calls` rather than on the C stack, each with the column and the side it calls next,
// so the spans are painted in exactly the recursive order.
void Fuse(int16 x, int16 y, int16 BndCol, int16 RegCol) {
  rasterlab::Routine here("Fuse");
  struct Call {
    int16 x1, x2, y;
    int16 column;  // the column whose neighbours come next
    bool below;    // that column's row below is next (the row above is done)
  };
  const Screen screen;
  BndCol = palette_index(BndCol);
  RegCol = palette_index(RegCol);
  int16 x1 = 0, x2 = 0;
  if (!span_paints(screen, x, y, BndCol, RegCol, x1, x2)) return;
  std::vector<Call> calls{{x1, x2, y, x1, false}};
  while (!calls.empty()) {
    Call& call = calls.back();
    if (call.column > call.x2) {  // every column done: this call returns
      calls.pop_back();
      continue;
    }
    const int16 column = call.column;
    const int16 row = static_cast<int16>(call.below ? call.y + 1 : call.y - 1);
    if (call.below) call.column = static_cast<int16>(call.column + 1);
    call.below = !call.below;
    if (span_paints(screen, column, row, BndCol, RegCol, x1, x2)) {
      calls.push_back({x1, x2, row, x1, false});
      rasterlab::note_nesting_depth(calls.size());
    }
  }
}
