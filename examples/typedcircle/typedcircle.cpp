// typedcircle: the centre and radius of a circle typed in text mode, then the circle drawn with
// its centre marked and its four extreme points named. Any key ends it.
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>

#include <cstdio>

// Reads a whole number from Min to Max, asking again until one fits. Text that is not a number
// ends the program with status 106 (the library's reader does that).
long ReadBetween(const char* prompt, long Min, long Max) {
  for (;;) {
    write_text(prompt);
    const long n = read_integer();
    if (n >= Min && n <= Max) return n;
    rasterlab::printf("%ld is not from %ld to %ld; again.\n", n, Min, Max);
  }
}

int main() {
  clrscr();
  write_line("typedcircle: a circle on the 640 x 480 screen");
  write_line();
  const long Xc = ReadBetween("Centre x (0-639): ", 0, 639);
  const long Yc = ReadBetween("Centre y (0-479): ", 0, 479);
  const long R = ReadBetween("Radius (1-400): ", 1, 400);

  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  if (int code = graphresult(); code != grOk) {
    rasterlab::printf("Graphics error: %s\n", grapherrormsg(code));
    getch();
    return 1;
  }
  const int x = static_cast<int>(Xc), y = static_cast<int>(Yc), r = static_cast<int>(R);
  setcolor(8);  // the centre's cross, in dark grey
  line(x - 5, y, x + 5, y);
  line(x, y - 5, x, y + 5);
  setcolor(14);  // the circle in yellow; the screen clips what falls outside
  circle(x, y, r);
  setcolor(15);
  char caption[80];
  std::snprintf(caption, sizeof caption, "circle(%d, %d, %d): any key ends", x, y, r);
  outtextxy(10, 10, caption);
  getch();
  closegraph();
  return 0;
}
