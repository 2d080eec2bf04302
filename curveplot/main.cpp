// The program: the range of x, the Cartesian plot, a key, the polar curve, a key, text mode.
#include <rasterlab/graphics.h>

#include "curveplot.h"

int main() {
  float X_Min = 0.0f, X_Max = 0.0f;
  init_graph();
  setbkcolor(1);
  setcolor(10);
  outtextxy(20, 20, " Введите диапазон значений X");
  ask_range(&X_Min, &X_Max);
  Gr_Decart_XoY(X_Min, X_Max, FN);
  wait_key();
  PlGraphic(Rpol);
  wait_key();
  closegraph();
  return 0;
}
