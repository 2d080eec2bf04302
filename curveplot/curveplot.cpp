// The Cartesian plot with its self-chosen grid, the graphics-mode number prompt and the polar curve.
#include "curveplot.h"

#include <rasterlab/console.h>
#include <rasterlab/graphics.h>
#include <rasterlab/instrument.h>
#include <rasterlab/maths.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "typed_line.h"

namespace {

constexpr const char* kRangeRefused = "Масштаб по X не конечен в одинарной точности. Введите другой диапазон.";
constexpr const char* kParametersRefused = "Масштаб по Y не конечен в одинарной точности. Введите другие K и M.";
constexpr const char* kAnglesRefused = "При бесконечных a или b точки не определены. Введите другие a и b.";

double pow10(int n) { return rasterlab::pow(10.0, n); }

// The floored decimal logarithm of a positive width, formed from natural logarithms. At exact
// powers of ten the quotient can land just below the whole number (ln 1000 / ln 10 comes out as
// 2.9999999999999996), so the result is checked against the powers themselves.
int step_exponent(double width) {
  int n = static_cast<int>(std::floor(rasterlab::log(width) / static_cast<float>(rasterlab::log(10.0))));
  if (pow10(n + 1) <= width) ++n;
  if (pow10(n) > width) --n;
  return n;
}

// An end widened to whole steps, held in single precision; where it would pass the largest
// single-precision value, the end stays where it was.
float widened_end(double end, float unwidened) {
  return std::fabs(end) <= std::numeric_limits<float>::max() ? static_cast<float>(end) : unwidened;
}

// gr_scan_float, giving back the cells in which the number it took was echoed.
Echo scan_entry(float* ch, const char* str, int x, int y) {
  for (;;) {
    gotoxy(x, y);
    rasterlab::printf("%s", str);
    Echo echo;
    if (read_typed_real(ch, &echo)) return echo;
    blank_echo(echo);  // not a number: it disappears, and the prompt asks again
  }
}

// Two numbers that cannot be used: both are blanked, and the reason is written in column 3 of
// the row, where it stays while they are asked for again.
void refuse_entries(const Echo& first, const Echo& second, const char* reason, int row) {
  blank_echo(first);
  blank_echo(second);
  gotoxy(3, row);
  rasterlab::printf("%s", reason);
}

}  // namespace

float FN(float x, float k, float m) { return static_cast<float>(static_cast<double>(k) * x * rasterlab::cos(static_cast<double>(m) * x)); }

void gr_scan_float(float* ch, const char* str, int x, int y) { scan_entry(ch, str, x, y); }

bool axis_range(float Lo, float Hi, float* Step, float* Min, float* Max) {
  if (!std::isfinite(Lo) || !std::isfinite(Hi)) return false;
  if (Hi < Lo) std::swap(Lo, Hi);
  double width = static_cast<double>(Hi) - Lo;
  if (width == 0) width = std::max(std::fabs(Lo), std::fabs(Hi));  // no width: the value's own size
  if (width == 0) width = 1;                                        // 0 ... 0
  // Any width that floats can have, from 2^-149 to twice the largest float, gives a power of ten
  // that single precision holds as a positive finite step: 1e-45 rounds to 2^-149, 1e38 is finite.
  *Step = static_cast<float>(pow10(step_exponent(width)));
  *Min = widened_end(std::floor(static_cast<double>(Lo) / *Step) * *Step, Lo);
  *Max = widened_end(std::ceil(static_cast<double>(Hi) / *Step) * *Step, Hi);
  if (*Max <= *Min) {  // the value is itself a whole step: one step on either side
    *Min = widened_end(static_cast<double>(*Min) - *Step, *Min);
    *Max = widened_end(static_cast<double>(*Max) + *Step, *Max);
  }
  return true;
}

bool scale_fits(float Lo, float Hi, int Pixels) {
  float Step, Min, Max;
  if (!axis_range(Lo, Hi, &Step, &Min, &Max)) return false;
  return Pixels / (static_cast<double>(Max) - Min) <= std::numeric_limits<float>::max();
}

void grid_label(char* str, std::size_t size, float Buf) {
  std::snprintf(str, size, "%g", Buf == 0 ? 0.0 : static_cast<double>(Buf));  // -0 too is labelled 0
}

void ask_range(float* X_Min, float* X_Max) {
  for (;;) {
    const Echo min_echo = scan_entry(X_Min, "Xmin=", 35, 2);
    const Echo max_echo = scan_entry(X_Max, "Xmax=", 45, 2);
    if (scale_fits(*X_Min, *X_Max, getmaxx() - 70)) return;  // the plot is 569 pixels wide on 640
    refuse_entries(min_echo, max_echo, kRangeRefused, 4);
  }
}

void Gr_Decart_XoY(float X_Min_1, float X_Max_1, float (*Fun_X)(float, float, float)) {
  rasterlab::Routine here("Gr_Decart_XoY");
  const int MAX = 300;
  const int x0 = 50, x1 = getmaxx() - 20, y0 = 10, y1 = getmaxy() - 30;
  float X_Step, X_Min, X_Max;
  [[maybe_unused]] const bool x_fits = axis_range(X_Min_1, X_Max_1, &X_Step, &X_Min, &X_Max);
  assert(x_fits && scale_fits(X_Min_1, X_Max_1, x1 - x0) && "the range is checked where it is typed");
  float* fVal = new float[MAX];

  // The abscissa of sample i, as the function was given it and as the curve is drawn at.
  const auto Sample_X = [&](int i) {
    return static_cast<float>((static_cast<double>(X_Max) - X_Min) * i / 300.0f + X_Min);
  };

  float k = 0.0f, m = 0.0f, Y_Min = 0.0f, Y_Max = 0.0f;
  cleardevice();
  setbkcolor(1);
  outtextxy(20, 20, "Y=K*x*cos(M*x");
  outtextxy(20, 50, " Введите параметр К");
  for (;;) {
    const Echo k_echo = scan_entry(&k, "K=", 30, 4);
    outtextxy(20, 70, " Введите параметр M");
    const Echo m_echo = scan_entry(&m, "M=", 30, 5);

    // Sampled before the screen is cleared, so that parameters the plot cannot scale can be
    // asked for again on this screen.
    for (int i = 0; i < MAX; ++i) fVal[i] = Fun_X(Sample_X(i), k, m);
    Y_Min = Y_Max = fVal[0];
    for (int i = 1; i < MAX; ++i) {
      if (fVal[i] < Y_Min) {
        Y_Min = fVal[i];
      } else if (fVal[i] > Y_Max) {
        Y_Max = fVal[i];
      }
    }
    const bool finite = std::all_of(fVal, fVal + MAX, [](float v) { return std::isfinite(v); });
    if (finite && scale_fits(Y_Min, Y_Max, y1 - y0)) break;
    refuse_entries(k_echo, m_echo, kParametersRefused, 7);
  }
  cleardevice();
  setbkcolor(9);

  float Y_Step;
  axis_range(Y_Min, Y_Max, &Y_Step, &Y_Min, &Y_Max);

  setfillstyle(1, 15);
  bar(x0, y0, x1, y1);
  setpalette(1, 0);  // entry 1 shows black: frame, ticks, labels and curve
  setcolor(1);

  const float K_X = static_cast<float>((x1 - x0) / (static_cast<double>(X_Max) - X_Min));
  const float K_Y = static_cast<float>((y1 - y0) / (static_cast<double>(Y_Max) - Y_Min));
  const auto Column = [&](float x) { return static_cast<int>(x0 + (static_cast<double>(x) - X_Min) * K_X); };
  const auto Row = [&](float y) { return static_cast<int>(y0 + (static_cast<double>(Y_Max) - y) * K_Y); };

  settextstyle(2, 0, 1);
  char str[32];
  for (float X_Buf = X_Min; X_Buf <= X_Max;) {
    const int ix = Column(X_Buf);
    if (X_Buf == 0) {
      setcolor(4);
      setlinestyle(0, 0, 3);
      line(ix, y0, ix, y1);
      line(ix, y0, ix - 4, y0 + 14);  // arrow head at the top
      line(ix, y0, ix + 4, y0 + 14);
      setcolor(1);
      setlinestyle(0, 0, 1);
    } else {
      setcolor(7);
      line(ix, y0, ix, y1);
    }
    setcolor(1);
    line(ix, y1, ix, y1 + 10);
    if (static_cast<double>(X_Buf) + X_Step <= X_Max) {  // minor ticks, none after the last line
      for (int i = 1; i <= 9; ++i) {
        const int c = static_cast<int>(ix + i * static_cast<double>(X_Step) * K_X * 0.1);
        line(c, y1, c, y1 + 5);
      }
    }
    grid_label(str, sizeof str, X_Buf);
    outtextxy(ix - textwidth(str) / 2, y1 + 15, str);
    const float Next = X_Buf + X_Step;  // accumulated in single precision
    if (!(Next > X_Buf)) break;          // a step below the value's precision would never advance
    X_Buf = Next;
  }

  for (float Y_Buf = Y_Min; Y_Buf <= Y_Max;) {
    const int iy = Row(Y_Buf);
    if (Y_Buf == 0) {
      setcolor(4);
      setlinestyle(0, 0, 3);
      line(x0, iy, x1, iy);
      line(x1, iy, x1 - 14, iy - 4);  // arrow head at the right end
      line(x1, iy, x1 - 14, iy + 4);
      setcolor(1);
      setlinestyle(0, 0, 1);
    } else {
      setcolor(7);
      line(x0, iy, x1, iy);
    }
    setcolor(1);
    line(x0 - 10, iy, x0, iy);
    if (static_cast<double>(Y_Buf) + Y_Step <= Y_Max) {
      for (int i = 1; i <= 9; ++i) {
        const int r = static_cast<int>(iy - i * static_cast<double>(Y_Step) * K_Y * 0.1);
        line(x0 - 5, r, x0, r);
      }
    }
    grid_label(str, sizeof str, Y_Buf);
    outtextxy(x0 - 10 - textwidth(str), iy, str);
    const float Next = Y_Buf + Y_Step;
    if (!(Next > Y_Buf)) break;
    Y_Buf = Next;
  }

  line(x0, y0, x1, y0);
  line(x1, y0, x1, y1);
  line(x1, y1, x0, y1);
  line(x0, y1, x0, y0);

  moveto(x0, Row(fVal[0]));
  for (int i = 1; i < MAX; ++i) lineto(Column(Sample_X(i)), Row(fVal[i]));

  delete[] fVal;
}

void wait_key() {
  if (getch() == 0) getch();  // an extended key: its scan code too
}

void init_graph() {
  int driver = 9, mode = 2;  // VGA, 640 x 480 in 16 colours
  initgraph(&driver, &mode, "");
  if (const int code = graphresult(); code != 0) {
    rasterlab::printf("\nGraphics error %s\n", grapherrormsg(code));
    getch();
    std::exit(1);
  }
}

float Rpol(float fi, float b) { return static_cast<float>(rasterlab::sin(static_cast<double>(b) * fi)); }

void PlGraphic(float (*Fun_P)(float, float)) {
  rasterlab::Routine here("PlGraphic");
  float a = 0.0f, b = 0.0f;
  cleardevice();
  setbkcolor(9);
  setcolor(10);
  settextstyle(0, 0, 1);
  outtextxy(20, 20, "Введите значения параметров a и b:");
  for (;;) {
    const Echo a_echo = scan_entry(&a, "a=", 40, 2);
    const Echo b_echo = scan_entry(&b, "b=", 50, 2);
    if (std::isfinite(a) && std::isfinite(b)) break;  // else every angle a*fi or b*fi is undefined
    refuse_entries(a_echo, b_echo, kAnglesRefused, 4);
  }
  cleardevice();

  const float eps = static_cast<float>(3.14159265358979323846 / 15000);
  const int half_x = getmaxx() / 2, half_y = getmaxy() / 2;
  for (float fi = 0; fi <= 6.283185307179586; fi = static_cast<float>(static_cast<double>(fi) + eps)) {
    const float x = static_cast<float>(half_x + Fun_P(fi, b) * static_cast<double>(half_x) * rasterlab::cos(static_cast<double>(a) * fi));
    const float y = static_cast<float>(half_y + Fun_P(fi, b) * static_cast<double>(half_y) * rasterlab::sin(static_cast<double>(a) * fi));
    putpixel(static_cast<int>(x), static_cast<int>(y), 10);
  }
}
