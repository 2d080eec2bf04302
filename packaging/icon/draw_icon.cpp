// draw_icon OUT.png: rasterlab's icon, drawn by the library itself. A 16 x 16 raster of enlarged
// cells with a segment lit cell by cell as Bresenham's method chooses them, the true segment over
// it, then the 128 x 128 corner read back with getpixel and written as an indexed PNG.
#include <rasterlab/graphics.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "capture/png_file.h"

namespace {

constexpr int kCells = 16;
constexpr int kCell = 8;  // pixels a side
constexpr int kSize = kCells * kCell;

void light_cell(int column, int row, int colour) {
  setfillstyle(SOLID_FILL, colour);
  bar(column * kCell + 1, row * kCell + 1, column * kCell + kCell - 1, row * kCell + kCell - 1);
}

// The cells of the segment from (x1, y1) to (x2, y2), with x2 - x1 >= y1 - y2 >= 0 (the first
// octant, y upwards): x steps every time, y when the error passes half a cell.
void bresenham(int x1, int y1, int x2, int y2, int colour) {
  const int dx = x2 - x1, dy = y1 - y2;
  int error = 2 * dy - dx;
  for (int x = x1, y = y1; x <= x2; ++x) {
    light_cell(x, y, colour);
    if (error > 0) {
      --y;
      error -= 2 * dx;
    }
    error += 2 * dy;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_icon OUT.png\n");
    return 2;
  }
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  if (const int code = graphresult(); code != grOk) {
    std::fprintf(stderr, "draw_icon: %s\n", grapherrormsg(code));
    return 1;
  }
  setfillstyle(SOLID_FILL, 1);  // blue
  bar(0, 0, kSize - 1, kSize - 1);
  setcolor(8);  // dark grey
  for (int i = 0; i <= kCells; ++i) {  // the grid; its last lines fall just outside the icon
    line(i * kCell, 0, i * kCell, kSize);
    line(0, i * kCell, kSize, i * kCell);
  }
  bresenham(1, 13, 14, 3, 14);  // yellow cells
  setcolor(15);  // the true segment in white
  line(1 * kCell + kCell / 2, 13 * kCell + kCell / 2, 14 * kCell + kCell / 2, 3 * kCell + kCell / 2);

  rasterlab::raster::Page icon(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) icon.row(y)[x] = static_cast<std::uint8_t>(getpixel(x, y));
  }
  closegraph();
  const rasterlab::capture::Palette ega = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                           0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                           0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  std::string error;
  if (!rasterlab::capture::write_indexed_png(argv[1], icon, ega, error)) {
    std::fprintf(stderr, "draw_icon: %s\n", error.c_str());
    return 5;
  }
  return 0;
}
