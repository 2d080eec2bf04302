// The figure the fill demonstration fuses, as its main draws it in white: two eyes, a face, a
// mouth and a box, whose regions the span fills take one after the other. Shared by the tests and
// the benchmarks that fill it; the program itself keeps its own lines, which its journal names.
#pragma once

#include <rasterlab/graphics.h>

inline void draw_fuse_figure() {
  setcolor(15);
  ellipse(230, 390, 270, 450, 10, 60);
  ellipse(430, 390, 90, 270, 10, 60);
  line(230, 330, 270, 365);
  line(230, 450, 270, 415);
  line(430, 330, 390, 365);
  line(430, 450, 390, 415);
  ellipse(330, 390, 20, 160, 64, 78);
  ellipse(330, 390, 200, 340, 64, 78);
  ellipse(330, 420, 180, 360, 30, 15);
  ellipse(330, 420, 180, 360, 30, 5);
  circle(300, 370, 20);
  circle(360, 370, 20);
  rectangle(320, 390, 340, 410);
}
