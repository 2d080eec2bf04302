// watchfill: a house outlined, then filled pixel by pixel by a four-connected seed fill written
// here (run it with --slow 2000 to watch it, or Ctrl+R afterwards to replay it), its roof by the
// library's floodfill. Enter starts the fills; any key after them ends the program.
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>

#include <vector>

// The outline: the walls (260, 220)-(380, 320), a window (290, 250)-(330, 280) and a roof, all in
// BorderCol. The wall's inside is 119 x 99 pixels, less the window's 41 x 31.
constexpr int BorderCol = 15;

void House() {
  setcolor(BorderCol);
  rectangle(260, 220, 380, 320);
  rectangle(290, 250, 330, 280);
  const int roof[] = {260, 220, 320, 170, 380, 220, 260, 220};
  drawpoly(4, roof);
}

// Four-connected seed fill: a pixel that is neither the border nor already filled takes FillCol,
// and its four neighbours are visited after it. The pending pixels wait on a stack, not in
// nested calls, so a large area cannot run out of call stack.
void Fill4(int x, int y, int FillCol) {
  struct Point { int x, y; };
  std::vector<Point> pending = {{x, y}};
  while (!pending.empty()) {
    const Point p = pending.back();
    pending.pop_back();
    if (p.x < 0 || p.y < 0 || p.x > getmaxx() || p.y > getmaxy()) continue;  // off the screen
    const unsigned c = getpixel(p.x, p.y);
    if (c == BorderCol || c == static_cast<unsigned>(FillCol)) continue;
    putpixel(p.x, p.y, FillCol);
    pending.push_back({p.x, p.y + 1});
    pending.push_back({p.x, p.y - 1});
    pending.push_back({p.x + 1, p.y});
    pending.push_back({p.x - 1, p.y});
  }
}

int main() {
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  if (int code = graphresult(); code != grOk) {
    rasterlab::printf("Graphics error: %s\n", grapherrormsg(code));
    getch();
    return 1;
  }
  House();
  outtextxy(10, 10, "watchfill: Enter fills the walls and the roof");
  while (getch() != 13) {
  }
  Fill4(300, 300, 2);  // the walls in green, from a seed below the window
  setfillstyle(SOLID_FILL, 4);
  floodfill(320, 200, BorderCol);  // the roof in red
  outtextxy(10, 26, "filled: any key ends");
  getch();
  closegraph();
  return 0;
}
