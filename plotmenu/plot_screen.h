// The plot screen of the two plotters: 640 x 480 in 16 colours, plot coordinates about its
// centre, and the rounding of real coordinates to pixels.
#pragma once

#include <cstdint>

namespace plot_screen {

using int16 = std::int16_t;

// Opens VGA 640 x 480. When graphics cannot be opened the library's message is shown in text
// mode and, after a key, the program ends with status 1.
void open_plot_screen();

// A real plot coordinate that can become a pixel: finite and within 16 bits. Values that
// overflowed to infinity or NaN are left out of the picture.
bool drawable(double v);

// Nearest integer, halves away from zero; only for drawable values.
int16 Round(double v);

}  // namespace plot_screen
