// The program: the range of x, the Cartesian plot, a key, the polar curve, a key, text mode.
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>

#include "curveplot.h"

int main() {
  float X_Min = 0.0f, X_Max = 0.0f;
  init_graph();
  setbkcolor(1);
  setcolor(10);
  outtextxy(20, 20, " Введите диапазон значений X");
  gr_scan_float(&X_Min, "Xmin=", 35, 2);
  gr_scan_float(&X_Max, "Xmax=", 45, 2);
  Gr_Decart_XoY(X_Min, X_Max, FN);
  getch();
  PlGraphic(Rpol);
  getch();
  closegraph();
  return 0;
}
