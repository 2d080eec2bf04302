// rastergrid: asks for the size of a coarse raster and shows it with rectangular and square
// cells, lights a typed point and its eight octant images, then a point in polar coordinates,
// glides a saved image block across the screen and ends on a closing screen.
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>

#include <cstdint>

#include "MY_GRAPH.h"
#include "RASTR.h"
#include "rastergrid.h"

namespace {

using int16 = std::int16_t;

// Clears the screen for an input screen: blue background, light green text.
void input_screen() {
  clearviewport();
  setbkcolor(1);
  setcolor(10);
}

}  // namespace

int main() {
  int16 m = 0, n = 0, a = 0, b = 0, x = 0, y = 0, rad = 0, fi = 0;
  init_graph();

  input_screen();
  settextstyle(0, 0, 2);
  outtextxy(20, 20, "Введите размер растра (m n):");
  gr_scan_int("m=", &m, 20, 50);
  gr_scan_int("n=", &n, 20, 80);

  cleardevice();
  psevdorastr(m, n, 1, &a, &b);
  delay(1000);
  psevdorastr(m, n, 2, &a, &b);
  delay(1000);
  XoY();
  delay(1000);

  input_screen();
  settextstyle(0, 0, 2);
  outtextxy(20, 20, "Введите координаты точки (x y):");
  gr_scan_int("x=", &x, 20, 50);
  gr_scan_int("y=", &y, 20, 80);

  psevdorastr(m, n, 2, &a, &b);
  XoY();
  P_1_Oct(x, y, a, b);
  getch();
  All_Oct(x, y, a, b);
  getch();

  input_screen();  // the text style (0, 0, 2) is still current from XoY
  outtextxy(20, 20, "Введите координаты точки ");
  outtextxy(20, 50, "в полярных координатах (r fi):");
  gr_scan_int("r=", &rad, 20, 80);
  gr_scan_int("fi=", &fi, 20, 110);

  PolarPel(rad, fi, m, n, a, b);
  getch();

  clearviewport();
  setlinestyle(0, 0, 1);
  GO_Pixel();

  psevdorastr(m, n, 2, &a, &b);
  XoY();
  settextstyle(0, 0, 4);
  setcolor(10);
  settextjustify(1, 1);
  outtextxy(getmaxx() / 2, getmaxy() / 3, "Автор: rasterlab");
  outtextxy(getmaxx() / 2, 2 * getmaxy() / 3, "Группа: графика");

  getch();
  closegraph();
  return 0;
}
