// The visiting orders of the seed fills and the span fill written over any surface that can
// read and paint pixels: the benchmark's copy, which runs seedfill's orders on a plain array as
// the baseline that FILL.cpp's Rc4, Rc8 and Fuse (written out on the screen) are measured against.
//
// A surface offers: inside(x, y), read(x, y) -> colour, paint(x, y, colour) (one pixel),
// set_colour(colour) and span(x1, x2, y) (a row in the drawing colour); optionally
// nested(depth), told the number of calls in progress after each new one.
//
// The fills are recursive; here their nesting lives in a stack of pending calls instead of the
// C stack, each entry one call in progress with the place where it will resume.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fill_order {

using int16 = std::int16_t;

// Tells a surface that wants to know how deep the nesting has gone.
template <class Surface>
void NoteDepth(Surface& screen, std::size_t depth) {
  if constexpr (requires { screen.nested(depth); }) screen.nested(depth);
}

struct Neighbour {
  std::int8_t dx, dy;
};

constexpr std::array<Neighbour, 4> kRc4Neighbours{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
constexpr std::array<Neighbour, 8> kRc8Neighbours{
    {{-1, 0}, {-1, -1}, {-1, 1}, {1, 0}, {1, -1}, {1, 1}, {0, -1}, {0, 1}}};

// The start of one call of the seed fill: the test of its pixel and the paint. True when the call
// goes on to its neighbours. A pixel that did not take RegCol (clipped, or RegCol beyond the
// palette) is not spread from, so no pixel can be visited again and again.
template <class Surface>
bool SeedVisit(Surface& screen, int16 x, int16 y, int16 BkCol, int16 RegCol) {
  if (!screen.inside(x, y)) return false;  // off the screen reads as a boundary
  const int colour = screen.read(x, y);
  if (colour != BkCol || colour == RegCol) return false;
  screen.paint(x, y, RegCol);
  return screen.read(x, y) == RegCol;
}

// The seed fill from (x, y): each call paints its pixel, then calls its neighbours in `order`.
template <class Surface, std::size_t N>
void SeedFill(Surface& screen, int16 x, int16 y, int16 BkCol, int16 RegCol,
              const std::array<Neighbour, N>& order) {
  struct Call {
    int16 x, y;
    std::uint8_t next;  // the neighbour this call visits next
  };
  if (!SeedVisit(screen, x, y, BkCol, RegCol)) return;
  std::vector<Call> calls{{x, y, 0}};
  while (!calls.empty()) {
    Call& call = calls.back();
    if (call.next == N) {  // every neighbour visited: the call returns
      calls.pop_back();
      continue;
    }
    const Neighbour n = order[call.next++];
    const int16 nx = static_cast<int16>(call.x + n.dx);
    const int16 ny = static_cast<int16>(call.y + n.dy);
    if (SeedVisit(screen, nx, ny, BkCol, RegCol)) {
      calls.push_back({nx, ny, 0});
      NoteDepth(screen, calls.size());
    }
  }
}

// One call of the span fill up to its recursion: the seed test, the colour, the two ends of the
// span through the seed, and its painting. True, with the span in x1..x2, when the call goes on
// to the rows above and below.
template <class Surface>
bool FuseSpan(Surface& screen, int16 x, int16 y, int16 BndCol, int16 RegCol, int16& x1, int16& x2) {
  const auto boundary = [&](int16 px) { return !screen.inside(px, y) || screen.read(px, y) == BndCol; };
  const auto open = [&](int16 px) { return !boundary(px) && screen.read(px, y) != RegCol; };
  if (boundary(x)) return false;
  screen.set_colour(RegCol);
  for (x1 = x; open(x1); x1 = static_cast<int16>(x1 - 1)) {
  }
  x1 = static_cast<int16>(x1 + 1);
  for (x2 = x; open(x2); x2 = static_cast<int16>(x2 + 1)) {
  }
  x2 = static_cast<int16>(x2 - 1);
  if (x2 <= x1) return false;  // a single pixel (or none) is no span
  screen.span(x1, x2, y);
  // Ends that did not take RegCol (clipped, or RegCol beyond the palette) stop the fill here, so
  // no row can be visited again and again.
  return screen.read(x1, y) == RegCol && screen.read(x2, y) == RegCol;
}

// The span fill from (x, y): each call paints its span, then for each of its columns, left to
// right, calls the row above and then the row below.
template <class Surface>
void SpanFill(Surface& screen, int16 x, int16 y, int16 BndCol, int16 RegCol) {
  struct Call {
    int16 x1, x2, y;
    int16 column;  // the column whose neighbours come next
    bool below;    // the row below of that column is next (the row above is done)
  };
  int16 x1 = 0, x2 = 0;
  if (!FuseSpan(screen, x, y, BndCol, RegCol, x1, x2)) return;
  std::vector<Call> calls{{x1, x2, y, x1, false}};
  while (!calls.empty()) {
    Call& call = calls.back();
    if (call.column > call.x2) {  // every column done: the call returns
      calls.pop_back();
      continue;
    }
    const int16 column = call.column;
    const int16 row = static_cast<int16>(call.below ? call.y + 1 : call.y - 1);
    if (call.below) call.column = static_cast<int16>(call.column + 1);
    call.below = !call.below;
    if (FuseSpan(screen, column, row, BndCol, RegCol, x1, x2)) {
      calls.push_back({x1, x2, row, x1, false});
      NoteDepth(screen, calls.size());
    }
  }
}

}  // namespace fill_order
