// fplot: five fixed functions y = f(x), one chosen from a text menu, plotted over a typed range
// of x with automatic scaling about the centre of the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace fplot {

using int16 = std::int16_t;

// Captions[n] for functions n = 1..5 (each at most 23 characters), shown above the range input.
extern std::array<std::string, 6> Captions;

// The value of function n (1-5) at x (x != 0).
double EvalFunction(double x, int n);

// The sample sequence shared by the scan and the plot: the first sample, then each next one by
// repeated addition of h, skipping an exact 0, where no function is evaluated.
double first_sample(double xmin, double h);
double next_sample(double x, double h);

// True when adding h moves every x between the bounds, so the sampling advances to xmax.
bool sampling_advances(double xmin, double xmax, double h);

// 239 / m: puts the largest magnitude m at 239 pixels from the centre line.
double scale_factor(double m);

// Finds the scale factors over the samples and plots the function; returns when the plot closes.
// When no sample has a finite value there is nothing to scale to: no_finite_value says so instead.
void ScanRange(double xmin, double xmax, double h, int n);

// The plot screen with one line saying that every value over the range is infinite or undefined,
// until a key.
void no_finite_value();

// Opens graphics mode, draws the curve as a polyline, waits for a key and closes graphics mode.
void PlotFunction(double kx, double ky, double xmin, double xmax, double h, int n);

// A segment in plot coordinates: origin at pixel (320, 240), y upwards.
void ScreenLine(int16 x1, int16 y1, int16 x2, int16 y2);

// Shows caption n, reads the bounds of x and plots; false when the bounds cannot be plotted.
bool ReadRange(int n);

// The menu loop; the program ends inside it.
[[noreturn]] void RunMenu();

}  // namespace fplot
