// typed_bar: a program for rasterlab compare's tests whose picture is known exactly. It reads
// left, top, right, bottom and a colour, fills that rectangle (corners included) in that colour on
// the black 640 x 480 screen, and ends with status 0 at the next key.
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>

int main() {
  const long left = read_integer(), top = read_integer(), right = read_integer(), bottom = read_integer();
  const long colour = read_integer();
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  if (graphresult() != grOk) return 1;
  setfillstyle(SOLID_FILL, static_cast<int>(colour));
  bar(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom));
  getch();
  return 0;
}
