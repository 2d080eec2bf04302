// Number input in graphics mode and the axes of the raster grid.
#include "MY_GRAPH.h"

#include <rasterlab/console.h>
#include <rasterlab/graphics.h>
#include <rasterlab/instrument.h>

#include <cstdio>

namespace {

using int16 = std::int16_t;

constexpr int kor = 48;  // code of the digit 0
constexpr int r = 4;     // most digits read

bool is_digit(int value) { return value >= 0 && value <= 9; }

// Draws one digit at the pen column and moves the pen past it.
void echo_digit(int digit, int16* x, int16 y) {
  char str[8];
  std::snprintf(str, sizeof str, "%d", digit);
  outtextxy(*x, y, str);
  *x = static_cast<int16>(*x + textwidth(str));
}

}  // namespace

void gr_scan_int(const char* ind, int16* ch, int16 x, int16 y) {
  int z[r];
  outtextxy(x, y, ind);
  x = static_cast<int16>(x + textwidth(ind));

  do {
    z[0] = getch() - kor;  // nothing ends the input before its first digit
  } while (!is_digit(z[0]));
  int16 sum = static_cast<int16>(z[0]);
  echo_digit(z[0], &x, y);

  int i = 1;
  while (i < r) {
    z[i] = getch() - kor;
    if (is_digit(z[i])) {
      echo_digit(z[i], &x, y);
      sum = static_cast<int16>(sum * 10 + z[i]);
      i = i + 1;
    } else if (z[i] + kor == 13 || z[i] + kor == 32) {
      break;  // Enter or the blank
    }
  }
  *ch = sum;
}

void XoY() {
  rasterlab::Routine here("XoY");
  const int16 maxx = static_cast<int16>(getmaxx()), maxy = static_cast<int16>(getmaxy());
  const int16 cx = static_cast<int16>(maxx / 2), cy = static_cast<int16>(maxy / 2);

  setcolor(4);
  setlinestyle(0, 0, 3);
  line(0, cy, maxx, cy);
  line(cx, 0, cx, maxy);
  line(maxx - 8, cy - 4, maxx - 1, cy);  // arrow head of x
  line(maxx - 8, cy + 4, maxx - 1, cy);
  line(cx - 4, 7, cx, 1);  // arrow head of y
  line(cx + 4, 7, cx, 1);

  setcolor(14);
  settextstyle(0, 0, 2);
  outtextxy(cx + 9, 3, "y");
  outtextxy(maxx - 20, cy + 4, "x");

  setlinestyle(0, 0, 1);
  setcolor(7);
  line(cx - cy, 0, cx + cy, maxy);  // the octant diagonals
  line(cx - cy, maxy, cx + cy, 0);
}
