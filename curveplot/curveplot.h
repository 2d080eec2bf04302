// curveplot: y = K*x*cos(M*x) on a framed grid whose range and power-of-ten step follow the data,
// then the polar curve r = sin(b*fi) laid off at the angle a*fi; every number is typed while
// graphics mode is open.
#pragma once

// y = k*x*cos(m*x), the function the Cartesian plot draws.
float FN(float x, float k, float m);

// Writes the prompt str at console cell (x, y) and reads one real into *ch; the typed characters
// echo after the prompt. Text that is not a number, or a number beyond +-1e18, is asked for again.
void gr_scan_float(float* ch, const char* str, int x, int y);

// Asks for k and m, then plots Fun_X(x, k, m) over the typed range widened to whole grid steps.
void Gr_Decart_XoY(float X_Min_1, float X_Max_1, float (*Fun_X)(float, float, float));

// The grid step (a power of ten) of the range Lo ... Hi and that range widened outward to whole
// steps. A range typed backwards is taken forwards; a range of no width gets the step of the
// value's own size and, when the value is itself a whole step, one step on either side.
void Axis_Range(float Lo, float Hi, float* Step, float* Min, float* Max);

// Opens the 640 x 480 16-colour mode, or reports the error, waits for a key and ends with status 1.
void init_graph();

// sin(b*fi): the radius of the polar curve at angle parameter fi.
float Rpol(float fi, float b);

// Asks for a and b, then plots the radius Fun_P(fi, b) at the angle a*fi for fi from 0 to 2*pi.
void PlGraphic(float (*Fun_P)(float, float));
