// The program: open graphics, the start range, the mesh, the loop until Esc, back to text mode.
#include <rasterlab/graphics.h>

#include "surfview.h"

int main() {
  detect();
  maxX = static_cast<float>(getmaxx());
  maxY = static_cast<float>(getmaxy());
  minx = -50.0f;
  miny = -50.0f;
  maxx = 50.0f;
  maxy = 50.0f;
  setmas();
  cycle();
  closegraph();
  return 0;
}
