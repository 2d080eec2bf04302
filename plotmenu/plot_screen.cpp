// Opening the plot screen and turning real plot coordinates into pixels.
#include "plot_screen.h"

#include <rasterlab/console.h>
#include <rasterlab/graphics.h>

#include <cassert>
#include <cmath>
#include <cstdlib>

namespace plot_screen {

void open_plot_screen() {
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  if (const int code = graphresult(); code != grOk) {
    rasterlab::printf("Graphics error: %s\n", grapherrormsg(code));
    getch();
    std::exit(1);
  }
}

bool drawable(double v) { return std::isfinite(v) && std::fabs(v) <= 32767; }

int16 Round(double v) {
  assert(drawable(v));
  return static_cast<int16>(std::lround(v));
}

}  // namespace plot_screen
