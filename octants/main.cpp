// octants: a point and a segment drawn in the upper right quarter of a pair of axes are carried
// into the other quarters by changing the signs of their coordinates, one step per Enter.
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>
#include <rasterlab/instrument.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

using int16 = std::int16_t;

// Paints the prompt strip white, wiping the previous prompt, and writes the prompt in black.
void show_prompt(const char* prompt) {
  bar(0, 238, 315, 265);
  outtextxy(0, 250, prompt);
}

// The step method: one pixel per column from the start's column to the end's, the row advanced by
// the slope k that was formed before the loop and is never corrected.
void step_segment(int16 x_start, int16 y_start, int16 x_end, int16 k) {
  rasterlab::Routine here("step_segment");
  int16 y = y_start;
  for (int16 x = x_start; x <= x_end; ++x) {
    putpixel(x, y, 0);
    y = static_cast<int16>(y + k);
  }
}

// Waits for Enter. The keys typed before it make up a line that is thrown away unseen: nothing is
// echoed, so the picture stays as it is. An extended key is taken whole, both of its codes.
void skip_line() {
  for (;;) {
    const int key = getch();
    if (key == 13) return;
    if (key == 0) getch();
  }
}

// Nearest integer, halves away from zero.
int16 Round(double v) { return static_cast<int16>(std::lround(v)); }

}  // namespace

int main() {
  int driver = 0, mode = 0;
  initgraph(&driver, &mode, "c:\\graph");
  if (const int code = graphresult(); code != grOk) {
    rasterlab::printf("Graphics error %s\n", grapherrormsg(code));
    return 1;
  }

  const int16 mx = static_cast<int16>(getmaxx()), my = static_cast<int16>(getmaxy());
  const int16 left = mx / 4, top = my / 4;
  const int16 right = 3 * left, bottom = 3 * top;

  setfillstyle(1, 15);
  rectangle(left, top, right, bottom + 30);  // the outer frame, in the colour initgraph leaves (15)
  bar(left + 1, top + 1, right - 1, bottom - 1);
  setviewport(left + 1, top + 1, right - 1, bottom + 29, 0);  // clipping off
  setcolor(0);
  line(mx / 4, 0, mx / 4, my / 2);
  line(0, my / 4, mx / 2, my / 4);
  outtextxy(200, 1, "1 Oktant");
  outtextxy(50, 1, "2 Oktant");
  outtextxy(50, 220, "3 Oktant");
  outtextxy(200, 220, "4 Oktant");
  setfillstyle(1, 15);

  // The centre, in viewport coordinates, where the axes cross.
  int16 cx = mx / 4, cy = my / 4;

  show_prompt("nagmite enter dlia vivoda tochki");
  skip_line();
  putpixel(cx + 90, cy - 50, 0);

  show_prompt("nagmite enter dlia  otragenia tochki");
  skip_line();
  putpixel(cx - 90, cy - 50, 0);  // x negated
  putpixel(cx - 90, cy + 50, 0);  // both negated
  putpixel(cx + 90, cy + 50, 0);  // y negated

  show_prompt("nagmite enter dlia vivoda otrezka");
  skip_line();
  cx = static_cast<int16>(getmaxx() / 4);
  cy = static_cast<int16>(getmaxy() / 4);
  {
    const int16 x_end = cx + 90, y_end = cy - 90;
    const int16 dx = x_end - cx, dy = y_end - cy;
    setcolor(0);
    step_segment(cx, cy, x_end, static_cast<int16>(dy / dx));  // integer slope: -90 div 90 = -1
  }

  show_prompt("nagmite enter dlia otrazenia  otrezka");
  skip_line();
  cx = static_cast<int16>(getmaxx() / 4);
  cy = static_cast<int16>(getmaxy() / 4);
  {
    const int16 x_end = cx + 90, y_end = cy + 50;
    const int16 dx = x_end - cx, dy = y_end - cy;
    setcolor(0);
    step_segment(cx, cy, x_end, Round(static_cast<double>(dy) / dx));  // 50 / 90 rounds to 1
  }

  show_prompt("nagmite enter dlia vihoda");
  skip_line();
  closegraph();
  return 0;
}
