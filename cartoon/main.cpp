// The animation: frames -130 to 770, then -99 to 770 over and over, each drawn on the hidden page
// and then shown, until a key is pressed. The key is left unread.
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>

#include <cstdint>

#include "cartoon.h"

int main() {
  init_graph();
  std::int16_t i = -130;
  for (;;) {
    Kadr(i);
    Flip(i);
    delay(10);
    if (i >= Kadrs) i = -100;
    if (kbhit()) break;
    i = static_cast<std::int16_t>(i + 1);
  }
  closegraph();
  return 0;
}
