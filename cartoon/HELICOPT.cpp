// The helicopter: cockpit, tail boom with its sign, fuselage, windows, skid and the two rotors,
// drawn in the caller's colour. The fuselage's top row H swings between 20 and 120 every 100 frames.
#include "HELICOPT.h"

#include <rasterlab/graphics.h>
#include <rasterlab/instrument.h>
#include <rasterlab/maths.h>

#include <cmath>

#include "int16_math.h"

namespace {

// The sign on the tail boom: room for about ten 8 x 8 characters.
constexpr const char* SignText = "ВЕРТОЛЁТ";

}  // namespace

void Vint_1(std::int16_t x, std::int16_t y) {
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  for (int i = 0; i <= 2; ++i) {
    const double a = i * Pi / 3 + wrap16(4 * x);  // 4 x is an integer: 4 radians per pixel
    const std::int16_t C = trunc16(6 * rasterlab::cos(a));
    const std::int16_t S = trunc16(85 * rasterlab::sin(a));
    line(wrap16(x + S), wrap16(y + C), wrap16(x - S), wrap16(y - C));
  }
}

void Propeller(std::int16_t x, std::int16_t y) {
  rasterlab::Routine here("Propeller");
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  const double a = wrap16(-x) * 0.8;
  const std::int16_t C = trunc16(10 * rasterlab::cos(a));
  const std::int16_t S = trunc16(10 * rasterlab::sin(a));
  line(wrap16(x + S), wrap16(y + C), wrap16(x - S), wrap16(y - C));
}

void Ilum(std::int16_t X, std::int16_t Y) {
  rasterlab::Routine here("Ilum");
  setfillstyle(SOLID_FILL, 1);
  fillellipse(X, Y, 4, 4);
}

void Helicopter(std::int16_t num) {
  rasterlab::Routine here("Helicopter");
  const std::int16_t H = trunc16(50 * rasterlab::sin(num * Pi / 50) + 70);
  const auto x = [num](int dx) { return wrap16(num + dx); };  // offsets from the helicopter's x
  const auto y = [H](int dy) { return wrap16(H + dy); };      // and from the fuselage's top

  setfillstyle(SOLID_FILL, 1);
  fillellipse(x(40), y(10), 14, 10);  // cockpit
  setfillstyle(SOLID_FILL, 10);       // light green from the tail boom to the fuselage
  bar(x(-85), y(5), num, y(10));      // tail boom
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  outtextxy(x(-46), y(8), SignText);
  fillellipse(x(-85), y(5), 3, 10);   // tail fin
  fillellipse(x(40), y(15), 20, 6);   // nose
  fillellipse(num, y(11), 10, 10);    // rear of the fuselage
  bar(num, H, x(40), y(20));          // fuselage
  line(num, y(21), x(40), y(21));
  line(num, H, x(40), H);
  Ilum(x(30), y(7));
  Ilum(x(20), y(7));
  Ilum(x(10), y(7));

  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  moveto(num, y(30));  // skid with its raised front end
  linerel(40, 0);
  linerel(5, -3);
  line(x(5), y(21), x(5), y(30));  // struts
  line(x(35), y(21), x(35), y(30));
  line(x(20), H, x(20), y(-5));    // rotor mast
  Vint_1(x(20), y(-5));
  Propeller(x(-85), H);
}
