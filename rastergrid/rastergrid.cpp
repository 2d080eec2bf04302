// rastergrid: asks for the size of a coarse raster and shows it with rectangular and square
// cells, lights a typed point and its eight octant images, then a point in polar coordinates,
// glides a saved image block across the screen and ends on a closing screen.
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>

#include <cstdint>
#include <cstdlib>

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

void init_graph() {
  int driver = 0, mode = 0;
  initgraph(&driver, &mode, "");
  if (const int result = graphresult(); result != grOk) {
    rasterlab::printf("\nGraphics error %s\n", grapherrormsg(result));
    getch();
    std::exit(1);
  }
}

// The exclusive-or after each copy turns the block's pixels back into colour 0, the background.
void GO_Pixel() {
  const unsigned Size = imagesize(0, 0, 50, 50);
  void* pPix = Size == 0 ? nullptr : std::malloc(Size);
  if (pPix == nullptr) return;  // no room for the block: the demonstration is skipped

  bar(0, 0, 50, 50);
  getimage(0, 0, 50, 50, pPix);
  const int16 n = 200;
  const int16 dx = static_cast<int16>(getmaxx() / n), dy = static_cast<int16>(getmaxy() / n);
  int16 x = 0, y = 0;
  for (int16 i = 1; i <= n; ++i) {
    putimage(x, y, pPix, 0);
    delay(50);
    putimage(x, y, pPix, 1);
    x = static_cast<int16>(x + dx);
    y = static_cast<int16>(y + dy);
  }
  std::free(pPix);
}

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
