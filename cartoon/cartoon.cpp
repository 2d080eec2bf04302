// The scene: sky and ground, six hills, the sun, the road, the rain cloud and two houses, and the
// frame that puts the tractor and the helicopter on them.
#include "cartoon.h"

#include <rasterlab/console.h>
#include <rasterlab/graphics.h>
#include <rasterlab/instrument.h>

#include <cstdlib>

#include "HELICOPT.h"
#include "TRAKTOR.h"
#include "int16_math.h"

void init_graph() {
  int driver = EGA;
  int mode = EGAHI;
  initgraph(&driver, &mode, "");
  const int result = graphresult();
  if (result != grOk) {
    rasterlab::printf("\nGraphics error %s\n", grapherrormsg(result));
    getch();
    std::exit(1);
  }
}

void SkyAndGround(std::int16_t Y) {
  rasterlab::Routine here("SkyAndGround");
  setfillstyle(SOLID_FILL, 9);
  bar(0, 0, getmaxx(), wrap16(Y - 1));
  setfillstyle(SOLID_FILL, 2);
  bar(0, Y, getmaxx(), getmaxy());
}

void RainAndClouds(std::int16_t X, std::int16_t Y, std::int16_t MaxY, std::int16_t Num) {
  rasterlab::Routine here("RainAndClouds");
  const auto x = [X](int dx) { return wrap16(X + dx); };
  const std::uint16_t TYPE = 1111;  // the rain's dashes, repeating every 16 pixels

  setfillstyle(SOLID_FILL, 1);
  bar(x(-60), Y, x(60), MaxY);
  setcolor(7);
  setlinestyle(USERBIT_LINE, TYPE, NORM_WIDTH);
  // Each line's pattern starts at its top end, so moving that end down by Num & 15 moves the
  // dashes down one pixel per frame; odd lines start 4 rows lower than their neighbours.
  for (int i = -10; i <= 10; ++i) {
    const std::int16_t top = wrap16(Y + (Num & 15) + 4 * (i & 1));
    line(x(-5 * i), top, x(-5 * i), MaxY);
  }

  setfillstyle(SOLID_FILL, 7);
  setcolor(7);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setaspectratio(1, 1);
  pieslice(x(-60), Y, 0, 180, 20);  // the cloud's upper edge
  pieslice(x(-20), Y, 0, 180, 30);
  pieslice(x(20), Y, 0, 180, 40);
  pieslice(x(60), Y, 0, 180, 20);
  setaspectratio(1, 4);             // the lower half is 80 / 4 = 20 pixels deep; left set
  pieslice(X, Y, 180, 360, 80);
}

void House(std::int16_t X, std::int16_t Y, std::int16_t S, std::int16_t PAL) {
  rasterlab::Routine here("House");
  setcolor(7);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setfillstyle(SOLID_FILL, PAL);
  const std::int16_t left = wrap16(X - S), right = wrap16(X + S), top = wrap16(Y - 2 * S);
  bar(left, top, right, Y);
  rectangle(left, top, right, Y);

  setfillstyle(SOLID_FILL, 4);
  const int Cover[6] = {wrap16(X - S - 5), top, wrap16(X + S + 5), top, X, wrap16(Y - 3 * S - 5)};
  fillpoly(3, Cover);

  setfillstyle(SOLID_FILL, 3);
  bar(wrap16(X - S + 8), wrap16(Y - S), wrap16(X - 8), wrap16(Y - 2 * S + 16));
  bar(wrap16(X + S - 8), wrap16(Y - S), wrap16(X + 8), wrap16(Y - 2 * S + 16));
}

void Doroga(std::int16_t Y, std::int16_t DY) {
  rasterlab::Routine here("Doroga");
  setfillstyle(CLOSE_DOT_FILL, 8);
  bar(0, Y, getmaxx(), wrap16(Y + DY));
}

void Background(std::int16_t num) {
  rasterlab::Routine here("Background");
  SkyAndGround(180);
  setfillstyle(CLOSE_DOT_FILL, 2);  // hills: green dots inside green outlines
  setcolor(2);
  setlinestyle(SOLID_LINE, 0, 2);
  line(0, 180, 640, 180);  // the horizon
  // Each hill is outlined, then filled from a seed that no earlier hill covers, so the fill stops
  // at the earlier outlines, the horizon and the screen's edge.
  ellipse(0, 180, 0, 90, 200, 70);
  floodfill(1, 179, 2);
  ellipse(200, 180, 0, 180, 130, 65);
  floodfill(201, 179, 2);
  ellipse(310, 180, 0, 180, 125, 70);
  floodfill(331, 179, 2);
  ellipse(400, 180, 0, 180, 70, 85);
  floodfill(400, 100, 2);
  ellipse(500, 180, 0, 180, 120, 80);
  floodfill(501, 179, 2);
  ellipse(640, 180, 90, 180, 200, 60);
  floodfill(639, 130, 2);

  setcolor(14);
  setfillstyle(SOLID_FILL, 14);
  fillellipse(450, 50, 15, 13);  // the sun
  Doroga(285, 20);
  RainAndClouds(100, 50, 180, num);
  House(90, 250, 30, 6);
  House(430, 220, 30, 8);
}

void Kadr(std::int16_t num) {
  Background(num);
  Traktor(num);
  Helicopter(wrap16(num + 30));
}

void Flip(std::int16_t Page) {
  setvisualpage(Page & 1);
  setactivepage(1 - (Page & 1));
}
