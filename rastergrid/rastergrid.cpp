// rastergrid's own routines besides main: opening graphics mode and the moving block.
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>

#include <cstdint>
#include <cstdlib>

#include "rastergrid.h"

namespace {
using int16 = std::int16_t;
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
