// FILL: the seed fills, the triangle fills and the span fill, drawn on the screen.
#include "FILL.h"

#include <rasterlab/graphics.h>
#include <rasterlab/instrument.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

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

// The screen's size, read once per fill; off the screen reads as a boundary. One unsigned
// comparison per axis holds a coordinate inside (a negative one wraps far beyond the size).
struct Screen {
  unsigned width = static_cast<unsigned>(std::max(getmaxx() + 1, 0));
  unsigned height = static_cast<unsigned>(std::max(getmaxy() + 1, 0));
  bool holds(int x, int y) const { return static_cast<unsigned>(x) < width && static_cast<unsigned>(y) < height; }
  // Its 8 neighbours are held too: 1 <= x <= width - 2, and so for y.
  bool inner(int x, int y) const {
    return static_cast<unsigned>(x - 1) < std::max(width, 2u) - 2 && static_cast<unsigned>(y - 1) < std::max(height, 2u) - 2;
  }
  std::size_t pixels() const { return std::size_t{width} * height; }
};

// The callers of the call being run in a recursive fill, each suspended where it called, kept in
// an array rather than on the C stack (a region can be the whole screen, the recursion nearly as
// deep as it has pixels). Every call in progress has painted a pixel, or a span, of its own, so
// there are never more than the screen has pixels: the array is made that large at once (only
// what is used is ever touched) and needs no test for room. The call being run is kept apart,
// in registers: going down a level stores its caller, returning loads it back.
template <class Call>
class Callers {
 public:
  explicit Callers(const Screen& screen) : calls_(new Call[screen.pixels()]), top_(calls_.get()) {}
  bool empty() const { return top_ == calls_.get(); }
  void push(const Call& call) {
    *top_++ = call;
    rasterlab::note_nesting_depth(static_cast<std::size_t>(top_ - calls_.get()) + 1);  // for the counters over the picture
  }
  Call pop() { return *--top_; }

 private:
  std::unique_ptr<Call[]> calls_;
  Call* top_;
};

// What a seed fill compares and paints: BkCol and RegCol as palette indices, as getpixel reads
// them and putpixel writes them.
struct SeedColours {
  unsigned background, region;
  SeedColours(int16 BkCol, int16 RegCol)
      : background(static_cast<unsigned>(palette_index(BkCol))), region(static_cast<unsigned>(palette_index(RegCol))) {}
  bool differ() const { return background != region; }
};

// The start of one call of a seed fill: the test of its pixel and the paint. True when the call
// goes on to its neighbours. Off the screen reads as a boundary; a pixel that did not take RegCol
// (clipped) is not spread from, so no pixel can be visited again and again. Inside a fill BkCol
// and RegCol differ (the seed's own test has made sure), so reading BkCol is the whole test. The
// paint is said to be made at the caller's line, the line of Rc4 or Rc8 that the replay and the
// lens then name.
bool seed_paints(const Screen& screen, int x, int y, SeedColours colours,
                 rasterlab::CallSite site = rasterlab::CallSite::here()) {
  if (!screen.holds(x, y) || getpixel(x, y) != colours.background) return false;
  putpixel(x, y, static_cast<int>(colours.region), site);
  return getpixel(x, y) == colours.region;
}

struct Step {
  std::int8_t dx, dy;
};

// A call of Rc4 or Rc8 in progress: its pixel and the neighbours it has still to call, bit i
// for the order's step i.
struct SeedCall {
  int x, y;
  std::uint8_t waiting;
};

// The neighbours a call begins with, for each step that can reach it: all but the one it was
// called from, which has taken RegCol, so that its call would return at once. The seed's call
// begins with all of them.
template <std::size_t N>
struct BeginWith {
  std::uint8_t after[N];
  static constexpr std::uint8_t all = static_cast<std::uint8_t>((1u << N) - 1);
  constexpr explicit BeginWith(const Step (&order)[N]) : after{} {
    for (std::size_t from = 0; from < N; ++from) {
      unsigned mask = all;
      for (std::size_t i = 0; i < N; ++i) {
        if (order[i].dx == -order[from].dx && order[i].dy == -order[from].dy) mask &= ~(1u << i);
      }
      after[from] = static_cast<std::uint8_t>(mask);
    }
  }
};

// The neighbours of (x, y) that would be painted now, bit i for order[i]: on the screen and
// reading BkCol.
unsigned paintable_neighbours(const Screen& screen, int x, int y, unsigned background, const Step (&order)[8]) {
  unsigned mask = 0;
  if (screen.inner(x, y)) {  // the common case: no neighbour off the screen, no test of each
    // Written out even where loops are not unrolled (at -O2), so that the 8 looks share their
    // rows and the test of the page.
#pragma GCC unroll 8
    for (unsigned i = 0; i < 8; ++i)
      mask |= static_cast<unsigned>(getpixel(x + order[i].dx, y + order[i].dy) == background) << i;
    return mask;
  }
  for (unsigned i = 0; i < 8; ++i) {
    const int px = x + order[i].dx, py = y + order[i].dy;
    mask |= static_cast<unsigned>(screen.holds(px, py) && getpixel(px, py) == background) << i;
  }
  return mask;
}

}  // namespace

// Rc4 is recursive: each call paints its pixel and calls itself on the left, right, upper and
// lower neighbour. A region can be the whole screen and the recursion nearly as deep as it has
// pixels, too deep for the C stack, so the callers of the running call are kept in `callers`,
// each suspended with the neighbours it has still to call: the pixels are painted in exactly the
// recursive order. The running call stays in registers: a call on a neighbour that goes on
// suspends it, a call whose neighbours are all called returns to its caller.
void Rc4(int16 x, int16 y, int16 BkCol, int16 RegCol) {
  rasterlab::Routine here("Rc4");
  // Not static: on the stack they are indexed from its pointer and take no register in the loop.
  constexpr Step kNeighbours[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  constexpr BeginWith kBegin(kNeighbours);
  const Screen screen;
  const SeedColours colours(BkCol, RegCol);
  if (!colours.differ() || !seed_paints(screen, x, y, colours)) return;
  Callers<SeedCall> callers(screen);
  SeedCall call{x, y, kBegin.all};
  for (;;) {
    if (call.waiting != 0) {  // the next neighbour, in the order's turn
      const int i = std::countr_zero(call.waiting);
      call.waiting = static_cast<std::uint8_t>(call.waiting & (call.waiting - 1));
      const int nx = call.x + kNeighbours[i].dx, ny = call.y + kNeighbours[i].dy;
      if (seed_paints(screen, nx, ny, colours)) {  // the neighbour's call goes on: it is entered
        callers.push(call);
        call = {nx, ny, kBegin.after[i]};
      }
    } else if (!callers.empty()) {  // all four neighbours called: this call returns
      call = callers.pop();
    } else {
      return;
    }
  }
}

// Rc8 as Rc4, with the eight neighbours in its own order: left, upper left, lower left, right,
// upper right, lower right, up, down. A neighbour's call that finds its pixel anything but BkCol
// returns at once and changes nothing, so the running call goes straight to the first neighbour
// still waiting that one look at its 3 x 3 neighbourhood finds paintable: one mask instead of a
// branch, hard to predict, for each neighbour refused. The fill only ever turns BkCol into
// RegCol, so the neighbours refused once stop waiting.
void Rc8(int16 x, int16 y, int16 BkCol, int16 RegCol) {
  rasterlab::Routine here("Rc8");
  constexpr Step kNeighbours[8] = {{-1, 0}, {-1, -1}, {-1, 1}, {1, 0}, {1, -1}, {1, 1}, {0, -1}, {0, 1}};
  constexpr BeginWith kBegin(kNeighbours);
  const Screen screen;
  const SeedColours colours(BkCol, RegCol);
  if (!colours.differ() || !seed_paints(screen, x, y, colours)) return;
  Callers<SeedCall> callers(screen);
  SeedCall call{x, y, kBegin.all};
  for (;;) {
    const unsigned paintable =
        call.waiting == 0 ? 0 : paintable_neighbours(screen, call.x, call.y, colours.background, kNeighbours) & call.waiting;
    if (paintable != 0) {  // the first neighbour still waiting that reads BkCol
      const int i = std::countr_zero(paintable);
      call.waiting = static_cast<std::uint8_t>(paintable & ~0u << (i + 1));
      const int nx = call.x + kNeighbours[i].dx, ny = call.y + kNeighbours[i].dy;
      putpixel(nx, ny, static_cast<int>(colours.region));
      if (getpixel(nx, ny) == colours.region) {  // not clipped: the neighbour's call goes on
        callers.push(call);
        call = {nx, ny, kBegin.after[i]};
      }
    } else if (!callers.empty()) {  // no neighbour left to call: this call returns
      call = callers.pop();
    } else {
      return;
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

// The start of one call of Fuse past its seed test: the two ends of the span through the seed
// and its painting. True, with the span in x1..x2, when the call goes on to the rows above and
// below. The span is said to be painted at the caller's line, as in seed_paints.
bool span_paints(const Screen& screen, int16 x, int16 y, int16 BndCol, int16 RegCol, int16& x1, int16& x2,
                 rasterlab::CallSite site = rasterlab::CallSite::here()) {
  const auto open = [&](int px) {
    if (!screen.holds(px, y)) return false;
    const unsigned colour = getpixel(px, y);
    return colour != static_cast<unsigned>(BndCol) && colour != static_cast<unsigned>(RegCol);
  };
  // Most calls land on a pixel already painted or on the boundary: the scans would stop at once.
  if (!open(x)) return false;
  int left = x, right = x;
  while (open(left - 1)) --left;
  while (open(right + 1)) ++right;
  if (right == left) return false;  // a single pixel is no span
  x1 = static_cast<int16>(left);
  x2 = static_cast<int16>(right);
  line(x1, y, x2, y, site);
  // Ends that did not take RegCol (clipped) stop the fill here, so no row is visited again and
  // again.
  return getpixel(x1, y) == static_cast<unsigned>(RegCol) && getpixel(x2, y) == static_cast<unsigned>(RegCol);
}

}  // namespace

// Fuse is recursive: each call tests its seed against the boundary, sets the colour RegCol,
// paints its span, then for each of its columns, left to right, calls itself on the row above
// and then on the row below. As in Rc4, the calls in progress are kept in Callers, each with
// the column and the side it calls next, so the spans are painted in exactly the recursive
// order. The colour is set once, by the first call: every later call would set it to the same.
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
  if (!screen.holds(x, y) || getpixel(x, y) == static_cast<unsigned>(BndCol)) return;
  setcolor(RegCol);
  int16 x1 = 0, x2 = 0;
  if (!span_paints(screen, x, y, BndCol, RegCol, x1, x2)) return;
  Callers<Call> callers(screen);
  Call call{x1, x2, y, x1, false};
  for (;;) {
    if (call.column > call.x2) {  // every column done: this call returns
      if (callers.empty()) return;
      call = callers.pop();
      continue;
    }
    const int16 column = call.column;
    const int16 row = static_cast<int16>(call.below ? call.y + 1 : call.y - 1);
    if (call.below) call.column = static_cast<int16>(call.column + 1);
    call.below = !call.below;
    if (span_paints(screen, column, row, BndCol, RegCol, x1, x2)) {
      callers.push(call);
      call = {x1, x2, row, x1, false};
    }
  }
}
