// fplot's routines: the function table, the range scan with its two scale factors, the plot as a
// polyline about the screen's centre, the range input and the menu.
#include "fplot.h"

#include <rasterlab/console.h>
#include <rasterlab/graphics.h>
#include <rasterlab/instrument.h>
#include <rasterlab/maths.h>

#include <cassert>
#include <cmath>
#include <limits>

#include "plot_screen.h"
#include "text_menu.h"

namespace fplot {

using plot_screen::drawable;
using plot_screen::Round;

std::array<std::string, 6> Captions;

double EvalFunction(double x, int n) {
  switch (n) {
    case 1: return (x * x) * rasterlab::sin(1 / x);
    case 2: return rasterlab::sin(1 / x) * x;
    case 3: {
      const double s = x * x + 2;
      return s * s;  // SQR squares
    }
    case 4: return rasterlab::cos(rasterlab::exp((-x) / 5) * x);
    case 5: return ((2 * x) * x + 6) - ((x * x) * x) * x;
    default:
      assert(false && "function number out of 1-5");
      return std::numeric_limits<double>::quiet_NaN();
  }
}

double first_sample(double xmin, double h) { return xmin == 0 ? xmin + h : xmin; }

double next_sample(double x, double h) {
  double next = x + h;
  if (next == 0) next = next + h;
  // Below the resolution of x the sum is x again: end the sequence instead of repeating x.
  if (next == x) return std::numeric_limits<double>::infinity();
  return next;
}

bool sampling_advances(double xmin, double xmax, double h) {
  if (!std::isfinite(h) || !(h > 0)) return false;
  // The spacing of doubles grows with magnitude; a step of at least the spacing at the largest
  // |x| of the range moves every x in it.
  const double m = std::fmax(std::fabs(xmin), std::fabs(xmax));
  return std::nextafter(m, std::numeric_limits<double>::infinity()) - m <= h;
}

double scale_factor(double m) {
  // m = 0 (every sample 0), or m so small that 239 / m overflows: the curve lies on the centre line.
  const double k = 239 / m;
  return std::isfinite(k) ? k : 0;
}

void ScanRange(double xmin, double xmax, double h, int n) {
  double hi = 0, lo = 0;
  bool seen = false;  // a finite value has been found
  for (double x = first_sample(xmin, h); x <= xmax; x = next_sample(x, h)) {
    const double y = EvalFunction(x, n);
    if (!std::isfinite(y)) continue;  // an overflowed value is neither drawn nor scaled to
    if (!seen) {
      hi = y;
      lo = y;
      seen = true;
    }
    if (y > hi) hi = y;
    if (y < lo) lo = y;
  }
  if (!seen) {
    no_finite_value();
    return;
  }
  const double ky = scale_factor(std::fabs(lo) > std::fabs(hi) ? std::fabs(lo) : std::fabs(hi));
  const double kx = scale_factor(std::fabs(xmin) > std::fabs(xmax) ? std::fabs(xmin) : std::fabs(xmax));
  PlotFunction(kx, ky, xmin, xmax, h, n);
}

void no_finite_value() {
  rasterlab::Routine here("no_finite_value");
  plot_screen::open_plot_screen();
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  outtextxy(320, 240, "Все значения функции на отрезке бесконечны или не определены");
  getch();  // as after a plot: an extended key's second code stays for the menu
  closegraph();
}

void PlotFunction(double kx, double ky, double xmin, double xmax, double h, int n) {
  rasterlab::Routine here("PlotFunction");
  plot_screen::open_plot_screen();  // white solid thin lines on black, as initgraph leaves them
  double x = first_sample(xmin, h);
  double y = EvalFunction(x, n);
  bool joined = drawable(kx * x) && drawable(y * ky);  // (px, py) holds a drawn point
  int16 px = joined ? Round(kx * x) : 0;
  int16 py = joined ? Round(y * ky) : 0;
  // The first pass evaluates x0 again: a segment of length zero sets the first point's pixel.
  for (; x <= xmax; x = next_sample(x, h)) {
    y = EvalFunction(x, n);
    const double Y = ky * y;
    const double X = x * kx;
    if (!drawable(X) || !drawable(Y)) {
      joined = false;  // a gap in the curve, not a line to a point off at infinity
      continue;
    }
    if (!joined) {
      px = Round(X);
      py = Round(Y);
      joined = true;
    }
    ScreenLine(px, py, Round(X), Round(Y));
    px = Round(X);
    py = Round(Y);
  }
  getch();  // any key; an extended key's second code stays for the menu
  closegraph();
}

void ScreenLine(int16 x1, int16 y1, int16 x2, int16 y2) {
  line(static_cast<int16>(x1 + 320), static_cast<int16>(240 - y1), static_cast<int16>(x2 + 320),
       static_cast<int16>(240 - y2));
}

bool ReadRange(int n) {
  bool result = true;
  textbackground(9);
  clrscr();
  gotoxy(2, 1);
  write_line(Captions[n].c_str());
  write_line();  // row 2 stays empty
  write_text("Введите наименьшее значение Х: ");
  const double xmin = read_real();
  write_text("Введите наибольшее значение Х: ");
  const double xmax = read_real();
  double h = (xmax - xmin) / 1000;
  // Finite bounds whose width overflows, such as -1e308 and 1e308, still have a finite step.
  if (std::isinf(h) && std::isfinite(xmin) && std::isfinite(xmax)) h = xmax / 1000 - xmin / 1000;
  if (xmax > xmin && sampling_advances(xmin, xmax, h)) {
    ScanRange(xmin, xmax, h, n);
  } else {
    result = false;
  }
  return result;
}

namespace {

// Enter on item n: the range input, with one more attempt after an error; then item 1.
int choose_function(int n) {
  if (!ReadRange(n)) {
    write_line("Ошибка при вводе значений. Повторите ввод.");
    write_line("Нажмите <Enter>");
    if (getch() == 0) getch();  // any key continues, an extended one with both its codes
    ReadRange(n);
  }
  return text_menu::kFirstItemRow;
}

}  // namespace

void RunMenu() {
  text_menu::RunMenu({.items = {"1.   y = x*x*Sin(1/x)", "2.   y = x*Sin(1/x)", "3.   y = SQR(x*x+2)",
                                "4.   y = Cos(x*Exp(-x/5))", "5.   y = 6 + 2*x*x - x*x*x*x"},
                      .background = 14,
                      .Choose = choose_function});
}

}  // namespace fplot
