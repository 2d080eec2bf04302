// A program for the browser test only: it shows a line, waits for a digit and returns that digit
// from main as its exit status, after having slept in the wait as every real program does.
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>

int main() {
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, "");
  outtextxy(8, 8, "Type a digit: it becomes the exit status.");
  const int key = getch();
  closegraph();
  return key >= '0' && key <= '9' ? key - '0' : 99;
}
