// bouncebox: a box bouncing inside a frame, drawn on two video pages: each picture is drawn on the
// hidden page and then shown, so no half-drawn picture is ever seen. Any key ends it.
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>

constexpr int kWidth = 40, kHeight = 30;  // the box
constexpr int kLeft = 10, kTop = 30, kRight = 629, kBottom = 339;  // inside the frame

int X = kLeft, Y = kTop;  // the box's top-left corner
int Dx = 5, Dy = 3;               // its step per picture

// One picture: the frame, the caption and the box where it is now.
void Picture() {
  cleardevice();
  setcolor(15);
  rectangle(kLeft - 1, kTop - 1, kRight + 1, kBottom + 1);
  outtextxy(10, 10, "bouncebox: any key ends");
  setfillstyle(SOLID_FILL, 14);
  bar(X, Y, X + kWidth - 1, Y + kHeight - 1);
}

// The next position: a wall turns the step back, so the box never leaves the frame.
void Step() {
  if (X + Dx < kLeft || X + kWidth - 1 + Dx > kRight) Dx = -Dx;
  if (Y + Dy < kTop || Y + kHeight - 1 + Dy > kBottom) Dy = -Dy;
  X += Dx;
  Y += Dy;
}

int main() {
  int driver = VGA, mode = VGAMED;  // 640 x 350, two pages
  initgraph(&driver, &mode, "");
  if (int code = graphresult(); code != grOk) {
    rasterlab::printf("Graphics error: %s\n", grapherrormsg(code));
    getch();
    return 1;
  }
  int page = 0;
  while (!kbhit()) {
    setactivepage(page);  // draw where it is not seen ...
    Picture();
    setvisualpage(page);  // ... then show it
    page = 1 - page;
    Step();
    delay(20);
  }
  getch();
  closegraph();
  return 0;
}
