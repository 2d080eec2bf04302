// seedfill: one screen of fills, each following the one before at once: a triangle halved along a
// median, a four-connected seed fill stopped by a diagonal gap, an eight-connected one passing
// it, and five span fills of one outlined figure. Then a key ends the program.
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>

#include <cstdlib>

#include "FILL.h"

// Opens 640 x 480 in 16 colours, or reports the error, waits for a key and ends with status 1.
void init_graph() {
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  if (const int code = graphresult(); code != grOk) {
    rasterlab::printf("\nGraphics error %s\n", grapherrormsg(code));
    getch();
    std::exit(1);
  }
}

int main() {
  init_graph();
  clearviewport();

  // Triangle fill: green towards (100, 250), light blue towards (340, 300), split at M (220, 275).
  Treg(100, 250, 300, 100, 340, 300);

  // Four-connected seed fill: two yellow squares whose black interiors touch only diagonally,
  // between (449, 169) and (450, 170), once the crossing corners are blacked out.
  setcolor(14);
  rectangle(400, 120, 450, 170);
  rectangle(449, 169, 510, 230);
  putpixel(450, 170, 0);
  putpixel(449, 169, 0);
  Rc4(420, 150, 0, 9);  // fills square 1 only

  // Eight-connected seed fill: the same construction 50 pixels left and 100 down.
  rectangle(350, 220, 400, 270);
  rectangle(399, 269, 460, 330);
  putpixel(400, 270, 0);
  putpixel(399, 269, 0);
  Rc8(420, 280, 0, 9);  // fills square 4 and, through the diagonal, square 3

  // Span fill: two wings joined by an oval open at its sides, holding two circles, a small square
  // and a crescent, all outlined in white.
  setcolor(15);
  ellipse(230, 390, 270, 450, 10, 60);  // left wing, outer side
  ellipse(430, 390, 90, 270, 10, 60);   // right wing, outer side
  line(230, 330, 270, 365);
  line(230, 450, 270, 415);
  line(430, 330, 390, 365);
  line(430, 450, 390, 415);
  ellipse(330, 390, 20, 160, 64, 78);   // the oval's upper arc
  ellipse(330, 390, 200, 340, 64, 78);  // and its lower arc
  ellipse(330, 420, 180, 360, 30, 15);  // the crescent's lower side
  ellipse(330, 420, 180, 360, 30, 5);   // and its upper side
  circle(300, 370, 20);
  circle(360, 370, 20);
  rectangle(320, 390, 340, 410);

  Fuse(240, 350, 15, 13);  // wings and oval, through the oval's open sides
  Fuse(330, 430, 15, 4);   // the crescent
  Fuse(300, 370, 15, 9);   // the left circle
  Fuse(360, 370, 15, 9);   // the right circle
  Fuse(330, 400, 15, 1);   // the small square

  getch();
  closegraph();
  return 0;
}
