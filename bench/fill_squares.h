// The seed fills' test figure, as the fill demonstration draws it: two squares in the current
// colour that overlap at one corner, whose black interiors touch only diagonally once the two
// crossing corner pixels are blacked out. A four-connected fill from the first square stays in
// it; an eight-connected one passes into the second.
#pragma once

#include <rasterlab/graphics.h>

namespace bench {

inline void touching_squares(int left, int top) {
  rectangle(left, top, left + 50, top + 50);
  rectangle(left + 49, top + 49, left + 110, top + 110);
  putpixel(left + 50, top + 50, 0);
  putpixel(left + 49, top + 49, 0);
}

}  // namespace bench
