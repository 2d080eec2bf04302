// The step method, the DDA, Bresenham's method and the two-sided step method. Each converts its
// ends to screen coordinates first and then plots single pixels; the reals are formed once per
// call and accumulated by repeated addition, never recomputed from the step number.
#include "segment_methods.h"

#include <rasterlab/graphics.h>
#include <rasterlab/instrument.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

using int16 = std::int16_t;

// The origin is fixed at (320, 240), whatever the size of the graphics mode; 16-bit wrapping as
// the program's integers wrap. Differences of screen coordinates below are taken in int, so a
// segment whose ends lie more than 32767 pixels apart still runs the right way.
int16 screen_column(int16 x) { return static_cast<int16>(x + 320); }
int16 screen_row(int16 y) { return static_cast<int16>(240 - y); }

// Nearest integer, halves away from zero.
int Round(double v) { return static_cast<int>(std::lround(v)); }

// What both step methods do when the ends share a column: the single pixel when they coincide,
// otherwise the text "error" at the current position (a vertical segment has no slope per column).
void point_or_error(int16 sx1, int16 sy1, int16 sy2, std::uint8_t colour) {
  if (sy1 == sy2) {
    putpixel(sx1, sy1, colour);
  } else {
    outtext("error");
  }
}

// The step methods walk the columns upwards, so a segment typed from right to left is walked
// from its left end; otherwise it would plot nothing.
void walk_from_the_left(int16& sx1, int16& sy1, int16& sx2, int16& sy2) {
  if (sx1 > sx2) {
    std::swap(sx1, sx2);
    std::swap(sy1, sy2);
  }
}

}  // namespace

int Sign(double r) {
  if (r < 0) return -1;
  if (r > 0) return 1;
  return 0;
}

void StepMethod(int16 x1, int16 y1, int16 x2, int16 y2, std::uint8_t colour) {
  rasterlab::Routine here("StepMethod");
  int16 sx1 = screen_column(x1), sy1 = screen_row(y1);
  int16 sx2 = screen_column(x2), sy2 = screen_row(y2);
  if (sx1 == sx2) {
    point_or_error(sx1, sy1, sy2, colour);
    return;
  }
  walk_from_the_left(sx1, sy1, sx2, sy2);
  const double k = static_cast<double>(sy2 - sy1) / (sx2 - sx1);  // screen rows per column
  double y = sy1;
  for (int sx = sx1; sx <= sx2; ++sx) {  // int: sx2 may be 32767
    putpixel(sx, Round(y), colour);
    y = y + k;
  }
}

void DdaMethod(int16 x1, int16 y1, int16 x2, int16 y2, std::uint8_t colour) {
  rasterlab::Routine here("DdaMethod");
  const int16 sx1 = screen_column(x1), sy1 = screen_row(y1);
  const int16 sx2 = screen_column(x2), sy2 = screen_row(y2);
  const int L = std::max(std::abs(sx2 - sx1), std::abs(sy2 - sy1));
  if (L == 0) return;  // the ends coincide: nothing to divide by
  const double dx = static_cast<double>(sx2 - sx1) / L;  // one of dx, dy is exactly +1 or -1
  const double dy = static_cast<double>(sy2 - sy1) / L;
  double x = sx1 + 0.5 * Sign(dx);
  double y = sy1 + 0.5 * Sign(dy);
  for (int i = 0; i < L; ++i) {  // L pixels, not L + 1
    putpixel(Round(x), Round(y), colour);
    x = x + dx;
    y = y + dy;
  }
}

void BresenhamMethod(int16 x1, int16 y1, int16 x2, int16 y2, std::uint8_t colour) {
  rasterlab::Routine here("BresenhamMethod");
  const int16 sx1 = screen_column(x1), sy1 = screen_row(y1);
  const int16 sx2 = screen_column(x2), sy2 = screen_row(y2);
  int x = sx1, y = sy1;
  int deltaX = std::abs(sx2 - sx1), deltaY = std::abs(sy2 - sy1);
  const int s1 = Sign(sx2 - sx1), s2 = Sign(sy2 - sy1);
  bool interchange = false;
  if (deltaY > deltaX) {  // steep: the row drives; at exactly 45 degrees the column does
    std::swap(deltaX, deltaY);
    interchange = true;
  }
  int e = 2 * deltaY - deltaX;
  for (int i = 0; i < deltaX; ++i) {  // the end pixel itself is never plotted
    putpixel(x, y, colour);
    while (e >= 0) {
      if (interchange) {
        x = x + s1;
      } else {
        y = y + s2;
      }
      e = e - 2 * deltaX;
    }
    if (interchange) {
      y = y + s2;
    } else {
      x = x + s1;
    }
    e = e + 2 * deltaY;
  }
}

void TwoSidedStepMethod(int16 x1, int16 y1, int16 x2, int16 y2, std::uint8_t colour) {
  rasterlab::Routine here("TwoSidedStepMethod");
  int16 sx1 = screen_column(x1), sy1 = screen_row(y1);
  int16 sx2 = screen_column(x2), sy2 = screen_row(y2);
  if (sx1 == sx2) {
    point_or_error(sx1, sy1, sy2, colour);
    return;
  }
  walk_from_the_left(sx1, sy1, sx2, sy2);
  const int h = Round((sx2 - sx1) / 2.0);  // both halves reach the middle column(s)
  const double k = static_cast<double>(sy2 - sy1) / (sx2 - sx1);

  double y = sy1;  // from the start, exactly as the step method computes these columns
  int sx = sx1;
  for (int i = 0; i < h + 1; ++i) {
    putpixel(sx, Round(y), colour);
    y = y + k;
    sx = sx + 1;
  }

  y = sy2;  // from the end, back towards the middle
  sx = sx2;
  for (int i = 0; i < h + 1; ++i) {
    putpixel(sx, Round(y), colour);
    y = y - k;
    sx = sx - 1;
  }
}
