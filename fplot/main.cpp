// fplot's main routine: the captions, then the menu, which ends the program.
#include "fplot.h"

int main() {
  fplot::Captions = {"", "y = x*x*Sin(1/x)", "y = x*Sin(1/x)", "y = SQR(x*x+2)", "y = Cos(x*Exp(-x/5))",
                     "y = 6 + 2*x*x - x*x*x*x"};
  fplot::RunMenu();
}
