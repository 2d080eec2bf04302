// The program: the range of x, the Cartesian plot, a key, the polar curve, a key, text mode.
#include <rasterlab/graphics.h>

#include "curveplot.h"

int main() {
  float X_Min = 0.0f, X_Max = 0.0f;
  init_graph();
  setbkcolor(1);
  setcolor(10);
  outtextxy(20, 20, " Введите диапазон значений X");
  Ask_Range(&X_Min, &X_Max);
  Gr_Decart_XoY(X_Min, X_Max, FN);
  Wait_Key();
  PlGraphic(Rpol);
  Wait_Key();
  closegraph();
  return 0;
}
