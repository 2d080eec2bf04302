// The coarse raster model: the grid of large cells and the lighting of single cells.
#include "RASTR.h"

#include <rasterlab/graphics.h>
#include <rasterlab/instrument.h>
#include <rasterlab/maths.h>

#include <cmath>
#include <cstdlib>

namespace {

using int16 = std::int16_t;

// Narrows a result to 16 bits, wrapping as the 16-bit machine does.
int16 wrap(int v) { return static_cast<int16>(v); }

// The number of cells drawn along a side whose last pixel is `most`: the count typed, from one
// cell up to `most` cells of one pixel each. Outside that range the grid arithmetic would divide
// by zero or work with cells of no width, so a smaller count draws one cell and a larger one the
// most cells there is room for.
int16 cells_that_fit(int16 count, int16 most) {
  if (count < 1) return 1;
  return count > most ? most : count;
}

}  // namespace

void fDiv(int16* h) {
  if (*h % 2 == 0) *h = wrap(*h - 1);
}

void rastr(int16 m, int16 n, int16 mode, int16* a, int16* b) {
  rasterlab::Routine here("rastr");
  if (mode < 1 || mode > 3) return;
  const int16 maxx = wrap(getmaxx()), maxy = wrap(getmaxy());
  m = cells_that_fit(m, maxx);
  n = cells_that_fit(n, maxy);

  clearviewport();
  setcolor(15);

  int16 ha = 0, hb = 0;
  if (mode == 1) {  // rectangular cells filling the screen both ways
    ha = wrap(maxx / m);
    fDiv(&ha);
    hb = wrap(maxy / n);
    fDiv(&hb);
  } else if (mode == 2) {  // square cells sized by the height
    hb = wrap(maxy / n);
    fDiv(&hb);
    ha = hb;
  } else {  // square cells sized by the width
    ha = wrap(maxx / m);
    fDiv(&ha);
    hb = ha;
  }
  const int16 x1 = wrap(wrap(maxx - ha * m) / 2);
  const int16 y1 = wrap(wrap(maxy - hb * n) / 2);
  *a = ha;
  *b = hb;

  for (int16 x = x1; x <= maxx - x1; x = wrap(x + ha)) line(x, wrap(y1 + n * hb), x, y1);
  for (int16 y = y1; y <= maxy - y1; y = wrap(y + hb)) line(wrap(x1 + m * ha), y, x1, y);
}

void psevdorastr(int16 m, int16 n, int16 mode, int16* a, int16* b) {
  rasterlab::Routine here("psevdorastr");
  if (mode == 1) {
    rastr(m, n, 1, a, b);
  } else if (mode == 2) {
    rastr(m, n, m <= n ? 2 : 3, a, b);  // more rows than columns: the height decides
  }
}

void PutPixel(int16 x, int16 y, int16 a, int16 b) {
  // The products a * x and b * y are formed in int: a far cell lands off screen and is clipped
  // instead of wrapping back onto it.
  const int cx = getmaxx() / 2, cy = getmaxy() / 2;
  setfillstyle(1, 5);
  bar(cx + a * x - a / 2 + 1, cy - b * y - b / 2 + 1, cx + a * x + a / 2, cy - b * y + b / 2);
}

void P_1_Oct(int16 x, int16 y, int16 a, int16 b) {
  rasterlab::Routine here("P_1_Oct");
  PutPixel(wrap(std::abs(x)), wrap(std::abs(y)), a, b);
}

void All_Oct(int16 x, int16 y, int16 a, int16 b) {
  rasterlab::Routine here("All_Oct");
  const int16 mx = wrap(-x), my = wrap(-y);
  PutPixel(x, y, a, b);
  PutPixel(x, my, a, b);
  PutPixel(mx, y, a, b);
  PutPixel(mx, my, a, b);
  PutPixel(y, x, a, b);
  PutPixel(y, mx, a, b);
  PutPixel(my, x, a, b);
  PutPixel(my, mx, a, b);
}

void PolarPel(int16 r, int16 f, int16 m, int16 n, int16 a, int16 b) {
  rasterlab::Routine here("PolarPel");
  constexpr double kPi = 3.141592653589793;
  const int16 maxx = wrap(getmaxx()), maxy = wrap(getmaxy());

  clearviewport();
  psevdorastr(m, n, 2, &a, &b);
  setcolor(4);
  setlinestyle(0, 0, 3);
  fillellipse(maxx / 2, maxy / 2, 2, 2);
  line(maxx / 2, maxy / 2, maxx, maxy / 2);  // the polar axis

  // Truncated toward zero; |r * cos| never exceeds |r|, so only r = -32768 can wrap.
  const int16 x = wrap(static_cast<int>(r * rasterlab::cos(f * kPi / 180)));
  const int16 y = wrap(static_cast<int>(r * rasterlab::sin(f * kPi / 180)));
  PutPixel(x, y, a, b);
}
