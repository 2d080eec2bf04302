// polarplot's main routine: the captions, then the menu, which ends the program.
#include "polarplot.h"

int main() {
  polarplot::Captions = {"", "r = Sin(5*f)", "r = Sin(6*f)", "r = Sin(8*f)", "r = 1 + 2*Cos(f)",
                         "r = 1 + Sin(2*f)"};
  polarplot::RunMenu();
}
