// The tractor, outlined in black, and the barrel trailer it tows; the barrel's top row DY swings
// between 232 and 238 every 20 frames while the trailer's wheel stays on row 283.
#include "TRAKTOR.h"

#include <rasterlab/graphics.h>
#include <rasterlab/instrument.h>
#include <rasterlab/maths.h>

#include <cmath>

#include "int16_math.h"

void Wheel(std::int16_t x, std::int16_t y, std::int16_t rad, float v_ob) {
  rasterlab::Routine here("Wheel");
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  setaspectratio(1, 1);  // the rim's vertical radius is rad too
  circle(x, y, rad);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  for (int i = 0; i <= 2; ++i) {
    const double a = i * Pi / 3 + x / static_cast<double>(v_ob);
    const std::int16_t C = trunc16(rad * rasterlab::cos(a));
    const std::int16_t S = trunc16(rad * rasterlab::sin(a));
    line(wrap16(x + S), wrap16(y + C), wrap16(x - S), wrap16(y - C));
  }
}

void Bochka(std::int16_t Num) {
  rasterlab::Routine here("Bochka");
  const std::int16_t DY = trunc16(3 * rasterlab::sin(Num * Pi / 10) + 235);
  const auto x = [Num](int dx) { return wrap16(Num + dx); };
  const auto y = [DY](int dy) { return wrap16(DY + dy); };

  setfillstyle(SOLID_FILL, 14);
  fillellipse(x(-115), y(23), 8, 23);  // the barrel's two ends
  fillellipse(x(-40), y(23), 8, 23);
  bar(x(-115), DY, x(-40), y(46));
  line(x(-115), DY, x(-40), DY);       // upper edge, in the caller's line style
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  line(x(-40), y(46), Num, 280);       // tow bar to the tractor's rear
  line(x(-115), y(46), x(-40), y(46));
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  outtextxy(x(-77), y(20), "ПИВО");
  Wheel(x(-80), 283, 15, 1.0f);
}

void Traktor(std::int16_t Num) {
  rasterlab::Routine here("Traktor");
  const auto x = [Num](int dx) { return wrap16(Num + dx); };

  setcolor(0);  // black outlines and text for the rest of the frame
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  setfillstyle(SOLID_FILL, 8);
  bar(Num, 290, x(100), 265);     // lower body
  bar(Num, 265, x(30), 245);      // cab, rear part
  bar(x(70), 265, x(65), 245);    // cab, front pillar
  bar(x(-5), 245, x(75), 240);    // roof
  moveto(Num, 290);               // outline of body, cab and roof
  linerel(100, 0);
  linerel(0, -25);
  linerel(-30, 0);
  linerel(0, -20);
  linerel(5, 0);
  linerel(0, -5);
  linerel(-80, 0);
  linerel(0, 5);
  linerel(5, 0);
  linerel(0, 45);
  rectangle(x(30), 245, x(65), 265);  // cab window
  setfillstyle(SOLID_FILL, 7);
  fillellipse(x(45), 260, 3, 5);      // the driver
  setfillstyle(SOLID_FILL, 0);
  fillellipse(x(46), 255, 7, 1);      // flat ellipse above the driver
  fillellipse(x(92), 238, 5, 2);      // top of the stack
  bar(x(90), 265, x(94), 240);        // stack
  bar(x(80), 278, x(120), 282);       // front beam
  fillellipse(x(120), 280, 1, 16);    // blade
  fillellipse(x(102), 265, 2, 5);
  Wheel(x(10), 280, 20, 1.0f);        // rear wheel
  Wheel(x(80), 290, 10, 0.5f);        // front wheel, turning twice as fast
  Bochka(Num);
}
