// curveplot: y = K*x*cos(M*x) on a framed grid whose range and power-of-ten step follow the data,
// then the polar curve r = sin(b*fi) laid off at the angle a*fi; every number is typed while
// graphics mode is open.
#pragma once

#include <cstddef>

// y = k*x*cos(m*x), the function the Cartesian plot draws.
float FN(float x, float k, float m);

// Writes the prompt str at console cell (x, y) and reads one real into *ch, taken as it is typed;
// the typed characters echo after the prompt. Text that is not a number is blanked where it was
// echoed and asked for again.
void gr_scan_float(float* ch, const char* str, int x, int y);

// The grid step (a power of ten) of the range Lo ... Hi and that range widened outward to whole
// steps, in single precision, for every pair of finite ends. A range typed backwards is taken
// forwards; a range of no width gets the step of the value's own size and, when the value is
// itself a whole step, one step on either side; an end whose widening would pass the largest
// float stays where it is. False, with nothing stored, when an end is not finite.
bool axis_range(float Lo, float Hi, float* Step, float* Min, float* Max);

// True when axis_range gives Lo ... Hi a range whose pixels per unit over Pixels pixels are finite
// in single precision, so that the range can be plotted.
bool scale_fits(float Lo, float Hi, int Pixels);

// The label of a grid value, as "%g" formats it; a zero of either sign is labelled 0.
void grid_label(char* str, std::size_t size, float Buf);

// The range prompts "Xmin=" and "Xmax=" in text row 2. When the range they give cannot be plotted,
// both entries are blanked, a line below says why, and both are asked for again.
void ask_range(float* X_Min, float* X_Max);

// Asks for k and m, then plots Fun_X(x, k, m) over the typed range widened to whole grid steps.
// Parameters whose samples cannot be scaled are blanked and asked for again below a line saying
// why. The range must be one that scale_fits.
void Gr_Decart_XoY(float X_Min_1, float X_Max_1, float (*Fun_X)(float, float, float));

// Waits for any key and takes the whole of it, both codes of an extended key, so that nothing
// typed at the wait reaches the next prompt.
void wait_key();

// Opens the 640 x 480 16-colour mode, or reports the error, waits for a key and ends with status 1.
void init_graph();

// sin(b*fi): the radius of the polar curve at angle parameter fi.
float Rpol(float fi, float b);

// Asks for a and b, then plots the radius Fun_P(fi, b) at the angle a*fi for fi from 0 to 2*pi.
// An infinite a or b is blanked and asked for again below a line saying why.
void PlGraphic(float (*Fun_P)(float, float));
