// polarplot: five fixed polar curves r = f(phi), one chosen from a text menu, drawn point by point
// over one turn with two typed parameters that turn the x and y coordinates at their own rates.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace polarplot {

using int16 = std::int16_t;

// Captions[n] for curves n = 1..5 (each at most 16 characters; f stands for the angle phi).
extern std::array<std::string, 6> Captions;

// The radius of curve n (1-5) at angle phi.
double EvalCurve(double phi, int n);

// One light grey pixel in plot coordinates: origin at pixel (320, 240), y upwards.
void ScreenPoint(int16 x, int16 y);

// Reads A and B, then draws curve n with s pixels per unit of r; returns when the plot closes.
void PlotCurve(int n, int s);

// The menu loop; the program ends inside it.
[[noreturn]] void RunMenu();

}  // namespace polarplot
