// polarplot's routines: the curve table, the point-by-point plot over one turn, and the menu.
#include "polarplot.h"

#include <rasterlab/console.h>
#include <rasterlab/graphics.h>
#include <rasterlab/instrument.h>
#include <rasterlab/maths.h>

#include <cassert>
#include <cmath>
#include <limits>
#include <numbers>

#include "plot_screen.h"
#include "text_menu.h"

namespace polarplot {

using plot_screen::drawable;
using plot_screen::Round;

std::array<std::string, 6> Captions;

double EvalCurve(double phi, int n) {
  switch (n) {
    case 1: return rasterlab::sin(5 * phi);
    case 2: return rasterlab::sin(6 * phi);
    case 3: return rasterlab::sin(8 * phi);
    case 4: return rasterlab::cos(phi) * 2 + 1;
    case 5: return rasterlab::sin(2 * phi) + 1;
    default:
      assert(false && "curve number out of 1-5");
      return std::numeric_limits<double>::quiet_NaN();
  }
}

void ScreenPoint(int16 x, int16 y) {
  putpixel(static_cast<int16>(x + 320), static_cast<int16>(240 - y), 7);
}

void PlotCurve(int n, int s) {
  rasterlab::Routine here("PlotCurve");
  using std::numbers::pi;
  textbackground(9);
  clrscr();
  write_line(Captions[n].c_str());
  write_text("Введите параметр A: ");
  const double A = read_real();
  write_text("Введите параметр B: ");
  const double B = read_real();
  plot_screen::open_plot_screen();
  for (double phi = 0; phi <= 2 * pi; phi = phi + pi / 2000) {
    const double r = EvalCurve(phi, n);
    const double X = (s * r) * rasterlab::cos(A * phi);
    const double Y = (s * r) * rasterlab::sin(B * phi);
    if (drawable(X) && drawable(Y)) ScreenPoint(Round(X), Round(Y));  // a huge A or B gives NaN
  }
  getch();  // any key; an extended key's second code stays for the menu
  closegraph();
}

namespace {

// Pixels per unit of r for curves 1-5: the two curves that reach r = 3 and r = 2 get half.
constexpr std::array<int, 6> kScale = {0, 150, 150, 150, 75, 75};

// Enter on item n: the parameters and the plot; the cursor comes back to the same item.
int choose_curve(int n) {
  PlotCurve(n, kScale[n]);
  return text_menu::kFirstItemRow + n - 1;
}

}  // namespace

void RunMenu() {
  text_menu::RunMenu({.items = {"1.   r = Sin(5*f)", "2.   r = Sin(6*f)", "3.   r = Sin(8*f)",
                                "4.   r = 1 + 2*Cos(f)", "5.   r = 1 + Sin(2*f)"},
                      .background = 12,
                      .Choose = choose_curve});
}

}  // namespace polarplot
