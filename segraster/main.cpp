// segraster: asks in text mode for a segment, its colour and a rasterisation method, then draws a
// white field with two green centre lines and lets the chosen method plot the segment on it.
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>
#include <rasterlab/instrument.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "segment_methods.h"

// A named namespace rather than file scope: the C library declares a function y1.
namespace segraster {

using int16 = std::int16_t;

// Set once from the keyboard before graphics mode is opened.
int16 x1, y1, x2, y2;
std::uint8_t colour;
int16 method;

// Only the low 16 bits of a typed integer are kept.
int16 read_int16() { return static_cast<int16>(read_integer()); }

// Each prompt is written on a line of its own; a value already typed on an earlier line is taken
// without waiting.
void ask_segment() {
  clrscr();
  write_line("Ведите начало отpезка по х");
  x1 = read_int16();
  write_line("Ведите начало отpезка по y");
  y1 = read_int16();
  write_line("Ведите конец отpезка по х");
  x2 = read_int16();
  write_line("Ведите конец отpезка по y");
  y2 = read_int16();
  write_line("Ведите цвет отpезка");
  colour = static_cast<std::uint8_t>(read_integer());  // the low 8 bits: -1 becomes 255
  write_line("каким методом будем делать");
  write_line("1 - пошаговый, 2 - ЦДА, 3 - Брозенхем");
  method = read_int16();
}

// VGA 640 x 480; on failure the program ends at once, leaving the text screen as it is.
void InitGraphics() {
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "C:\\GRAPH");
  if (graphresult() != grOk) std::exit(1);
}

// Nearest integer, halves away from zero.
int16 Round(double v) { return static_cast<int16>(std::lround(v)); }

// The white field over the middle half of the screen and its green centre lines. Green stays the
// drawing colour, which the "error" text of the step methods relies on.
void DrawField() {
  rasterlab::Routine here("DrawField");
  const int16 a = static_cast<int16>(getmaxx() / 4), b = static_cast<int16>(getmaxy() / 4);
  const int16 c = static_cast<int16>(3 * a), d = static_cast<int16>(3 * b);
  setfillstyle(1, 15);
  bar(a + 1, b + 1, c - 1, d - 1);
  setcolor(2);
  const int16 u = static_cast<int16>(a + 1 + Round((c - a - 2) / 2.0));
  line(u, b + 1, u, d - 1);
  const int16 v = static_cast<int16>(b + 1 + Round((d - b - 2) / 2.0));
  line(a + 1, v, c - 1, v);
}

// Method 4 is not on the menu: the two-sided step method in green, overdrawn by the step method.
// Any other number draws no segment.
void draw_segment() {
  switch (method) {
    case 1:
      StepMethod(x1, y1, x2, y2, colour);
      break;
    case 2:
      DdaMethod(x1, y1, x2, y2, colour);
      break;
    case 3:
      BresenhamMethod(x1, y1, x2, y2, colour);
      break;
    case 4:
      TwoSidedStepMethod(x1, y1, x2, y2, 2);
      StepMethod(x1, y1, x2, y2, colour);
      break;
    default:
      break;
  }
}

// Polls until a key is waiting; the key is left unread for whatever runs next.
void wait_for_key() {
  while (!kbhit()) {
  }
}

}  // namespace segraster

// Graphics mode is left open: the picture stays on the screen when the program ends.
int main() {
  segraster::ask_segment();
  segraster::InitGraphics();
  segraster::DrawField();
  segraster::draw_segment();
  segraster::wait_for_key();
  return 0;
}
