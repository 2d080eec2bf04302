// @NAME@: @DESCRIPTION@
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>

// Draws a frame and a centred block, holds them until a key, and returns 1 if graphics fail to
// start.
int main() {
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, "");
  if (const int result = graphresult(); result != grOk) {
    rasterlab::printf("\nGraphics error %s\n", grapherrormsg(result));
    getch();
    return 1;
  }
  setcolor(15);
  rectangle(0, 0, getmaxx(), getmaxy());  // a white frame on the screen's edge
  setfillstyle(SOLID_FILL, 14);
  // Both corners are drawn: at 640 by 480, x runs 299 to 339, y 229 to 249.
  bar(getmaxx() / 2 - 20, getmaxy() / 2 - 10, getmaxx() / 2 + 20, getmaxy() / 2 + 10);
  getch();
  closegraph();
  return 0;
}
