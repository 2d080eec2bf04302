// A small program for the console tests: runs one scenario, named by CONSOLE_PROBE, and prints
// what the readers returned on standard output.
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Runs one console scenario chosen through the environment, so that the effect of typed keys can
// be checked from outside the process. main compares the name, runs the matching branch from top
// to bottom and hands the values under test to show, which prints them as name=value lines on
// standard output. The order of calls within a branch matters, since a reader starts where the one
// before it stopped in the input.
void show(const char* what, double value) {
  std::printf("%s=%g\n", what, value);
  // Flushed line by line, so values already shown survive a later read that ends the process
  // abruptly.
  std::fflush(stdout);
}

}  // namespace

int main() {
  const char* scenario_env = std::getenv("CONSOLE_PROBE");
  // getenv gives null for an unset variable, and a std::string must not be built from null.
  const std::string scenario = scenario_env ? scenario_env : "";
  if (scenario == "integers") {
    for (int i = 0; i < 3; ++i) show("int", static_cast<double>(read_integer()));
  } else if (scenario == "reals") {
    for (int i = 0; i < 2; ++i) show("real", read_real());
  } else if (scenario == "line") {
    write_text("first? ");
    show("int", static_cast<double>(read_integer()));
    read_line();  // drops the rest of the line the integer came from, without waiting
    show("int", static_cast<double>(read_integer()));
  } else if (scenario == "scanf") {
    float a = -1, b = -1, c = -1;
    const int first = rasterlab::scanf("%f", &a);
    const int second = rasterlab::scanf("%f", &b);
    const int third = rasterlab::scanf("%f", &c);
    show("count", first + second + third);
    show("a", a);
    show("b", b);
    show("c", c);
    // Stays -1 when scanf matches nothing, as when the x of "3x" comes next.
    float d = -1;
    show("count", rasterlab::scanf("%f", &d));
    show("d", d);
  } else if (scenario == "keys") {
    for (int i = 0; i < 4; ++i) show("key", getch());
    show("waiting", kbhit());
  } else if (scenario == "graphics") {
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    setbkcolor(1);
    gotoxy(30, 4);
    rasterlab::printf("%s", "K=");
    float k = 0;
    rasterlab::scanf("%f", &k);
    show("k", k);
    getch();
  } else if (scenario == "screen") {
    textbackground(14);
    clrscr();
    gotoxy(20, 7);
    write_line("Выход.");
    write_text("x");
    rasterlab::printf("%d|%g|%s\n", 42, 0.5, "ok");
    getch();
  } else {
    std::printf("unknown scenario '%s'\n", scenario.c_str());
    return 2;
  }
  return 0;
}
