// polarplot run headless: its menu on the text screen and its curves on the graphics screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pixel_art.h"
#include "program_run.h"
#include "whole_run.h"
#include "text_snapshot.h"

namespace {

using menu_testing::FromColumn20;
using menu_testing::Marked;
using menu_testing::MarkRow;
using menu_testing::TextRows;
using rasterlab::testing::count_pixels;
using rasterlab::testing::load_snapshot;
using rasterlab::testing::Snapshot;

using rasterlab::testing::ProgramRun;

// Runs the whole executable on a scripted key string. Each {snap NAME} in it stores the screen at
// that moment, for run.rows(NAME) as text or run.picture(NAME) as pixels.
ProgramRun RunPolarplot(const std::string& name, const std::string& keys) {
  return rasterlab::testing::run_whole(POLARPLOT_PATH, name, keys);
}

TEST(PolarplotMenu, ShowsTheCurvesBetweenTheSharedRulesWithTheMarkOnItem1) {
  const ProgramRun run = RunPolarplot("polarplot_menu_lines", "{snap menu}");
  const std::string rule = FromColumn20(" " + std::string(41, '-') + " ");
  const std::string blanks9(9, ' ');
  // Menu rows 7-16 in order. Snapshots drop trailing blanks, so the blank row 9 is an empty string
  // here. Item text starts at column 29 (19 + 9 blanks), so the mark in columns 21-26 covers only
  // blanks.
  const std::vector<std::string> expected = {rule,
                                             FromColumn20(std::string(14, ' ') + "Выберите функцию"),
                                             "",
                                             Marked(FromColumn20(blanks9 + "1.   r = Sin(5*f)")),
                                             FromColumn20(blanks9 + "2.   r = Sin(6*f)"),
                                             FromColumn20(blanks9 + "3.   r = Sin(8*f)"),
                                             FromColumn20(blanks9 + "4.   r = 1 + 2*Cos(f)"),
                                             FromColumn20(blanks9 + "5.   r = 1 + Sin(2*f)"),
                                             FromColumn20(blanks9 + "6.   Выход."),
                                             rule};
  const auto rows = run.rows("menu");
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(rows[r - 1], r >= 7 && r <= 16 ? expected[r - 7] : "") << "row " << r;
  }
}

TEST(PolarplotMenu, MenuIsRedOnTheBlueScreen) {
  const ProgramRun run = RunPolarplot("polarplot_menu_colours", "{snap menu}");
  const auto& page = run.picture("menu").page;
  ASSERT_EQ(page.height, 400);
  // Row 9 carries no text, so its 43 cells are plain background, x 152-495 and y 128-143. Colours
  // 4 and 1 are the low three bits of the backgrounds 12 and 9 that the program sets.
  EXPECT_TRUE(rasterlab::testing::all_pixels(page, 8 * 19, 16 * 8, 8 * 62 - 1, 16 * 9 - 1, 4));  // row 9
  EXPECT_TRUE(rasterlab::testing::all_pixels(page, 8 * 62, 16 * 8, 8 * 63 - 1, 16 * 9 - 1, 1));
  EXPECT_TRUE(rasterlab::testing::all_pixels(page, 0, 0, 639, 16 * 6 - 1, 1));  // rows 1-6
}

TEST(PolarplotMenu, UpOnItem1GoesToTheExitRowAndDownComesBack) {
  // Capital H has code 72, the same as Up's second code, so it wraps from row 10 to row 15 just
  // like the arrow.
  const ProgramRun run = RunPolarplot("polarplot_menu_moves", "{Up}{snap up}{Down}{snap down}H{snap h}");
  EXPECT_EQ(MarkRow(run.rows("up")), 15);
  EXPECT_EQ(MarkRow(run.rows("down")), 10);
  EXPECT_EQ(MarkRow(run.rows("h")), 15);
}

TEST(PolarplotMenu, ExitRowEndsWithStatus1) {
  const ProgramRun run = RunPolarplot("polarplot_menu_exit", "{Up}{Enter}");
  EXPECT_EQ(run.result.status, 1) << run.result.output;
  // RunMenu exits without clearing the screen, so the mark is still there at the end.
  EXPECT_EQ(MarkRow(run.rows("final")), 15);
}

TEST(PolarplotFlow, AfterCurve5TheCursorStaysOnItsRowAndEnterPlotsItAgain) {
  // Two Ups go from row 10 to 15 to 14, and Enter there runs item 14 - 9 = 5. The x ends the plot,
  // choose_curve returns 10 + 5 - 1 = 14, and the last Enter starts the same curve without a move.
  const ProgramRun run = RunPolarplot(
      "polarplot_flow_curve5",
      "{Up}{Up}{Enter}{snap first}1{Enter}{snap second}1{Enter}{snap plot}x{snap back}{Enter}{snap again}");
  auto rows = run.rows("first");
  EXPECT_EQ(rows[0], "r = 1 + Sin(2*f)");
  EXPECT_EQ(rows[1], "Введите параметр A:");
  rows = run.rows("second");
  EXPECT_EQ(rows[1], "Введите параметр A: 1");
  EXPECT_EQ(rows[2], "Введите параметр B:");
  EXPECT_EQ(run.picture("plot").page.height, 480);
  EXPECT_EQ(MarkRow(run.rows("back")), 14);
  rows = run.rows("again");
  EXPECT_EQ(rows[0], "r = 1 + Sin(2*f)");
  EXPECT_EQ(rows[1], "Введите параметр A:");
}

TEST(PolarplotFlow, AnExtendedKeyEndingThePlotMovesTheMenuWithItsSecondCode) {
  // The closing {Down} sends 0 and then 80: the plot's getch takes the 0, and the menu, back on
  // row 11, reads the 80.
  const ProgramRun run = RunPolarplot("polarplot_flow_extended_key", "{Down}{Enter}1{Enter}1{Enter}{Down}{snap after}");
  EXPECT_EQ(MarkRow(run.rows("after")), 12);  // back on item 2, then Down's 80 moved it
}

TEST(PolarplotFlow, TextThatIsNotANumberEndsWithStatus106) {
  // B is read before graphics opens, so the program ends on the text screen, with the caption, A
  // and B on rows 1-3.
  const ProgramRun run = RunPolarplot("polarplot_flow_not_a_number", "{Enter}1{Enter}1,5{Enter}");
  EXPECT_EQ(run.result.status, 106) << run.result.output;
  const auto rows = run.rows("final");
  EXPECT_EQ(rows[2], "Введите параметр B: 1,5");
  EXPECT_NE(rows[3], "");  // the one-line report
}

TEST(PolarplotFlow, WithoutAGraphicsDisplayTheLibrarysMessageIsShownAndStatusIs1) {
  ProgramRun run{rasterlab::testing::fresh_dir("polarplot_flow_no_display"), {}};
  // The input picks item 1, gives 1 for both parameters and leaves x for the getch after the error
  // message. With both display variables empty no window can open.
  run.result = rasterlab::testing::run_program(
      POLARPLOT_PATH, {.input = "\n1\n1\nx",
                       .env = {{"RASTERLAB_DISPLAY", "window"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}});
  EXPECT_EQ(run.result.status, 1) << run.result.output;
  EXPECT_NE(run.result.output.find("Graphics error: No graphics display available"), std::string::npos)
      << run.result.output;
}

// Chooses curve n (1-5) with parameters A and B and snaps the plot.
Snapshot Plot(const std::string& name, int n, const std::string& a, const std::string& b) {
  std::string keys;
  // From row 10, n - 1 moves reach row 9 + n: three Downs for curve 4 stop on row 13.
  for (int i = 1; i < n; ++i) keys += "{Down}";
  keys += "{Enter}" + a + "{Enter}" + b + "{Enter}{snap plot}";
  const ProgramRun run = RunPolarplot(name, keys);
  // The script ends while PlotCurve still waits for a key, and such a run is expected to give 3,
  // not the exit row's 1. The checks use EXPECT because ASSERT needs a function returning void.
  EXPECT_EQ(run.result.status, 3) << run.result.output;
  Snapshot snap = run.picture("plot");
  EXPECT_EQ(snap.page.width, 640);
  EXPECT_EQ(snap.page.height, 480);
  return snap;
}

int Grey(const Snapshot& s, int left, int top, int right, int bottom) {
  return count_pixels(s.page, left, top, right, bottom, 7);
}

TEST(PolarplotPlot, Curve1IsARoseOfFivePetalsReaching150Pixels) {
  const Snapshot s = Plot("polarplot_plot_rose", 1, "1", "1");
  // Tips at 18 + 72k degrees, 150 pixels out: (150 cos t, 150 sin t) rounded.
  for (auto [x, y] : {std::pair{463, 194}, {320, 90}, {177, 194}, {232, 361}, {408, 361}}) {
    EXPECT_EQ(s.page.at(x, y), 7) << x << "," << y;
  }
  EXPECT_EQ(s.page.at(320, 240), 7);  // r = 0 at phi = 0
  int outside = 0, other_colours = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int c = s.page.at(x, y);
      if (c != 0 && c != 7) ++other_colours;
      // Rounding moves a coordinate by at most half a pixel, so a tip at 150 can land about 0.71
      // further out; the limit of 151 allows for that.
      if (c == 7 && (x - 320) * (x - 320) + (y - 240) * (y - 240) > 151 * 151) ++outside;
    }
  }
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(other_colours, 0);
  // Between two petals, at 54 degrees and 100 pixels out, lies only background.
  EXPECT_EQ(Grey(s, 377, 157, 381, 161), 0);
}

TEST(PolarplotPlot, Curve4AtScale75ReachesPixel545OnTheCentreRow) {
  // r = 3 at phi = 0: X = 225. Its leftmost point is X = 75 * min(r cos phi) = -9.4.
  const Snapshot s = Plot("polarplot_plot_limacon", 4, "1", "1");
  EXPECT_EQ(s.page.at(545, 240), 7);
  EXPECT_EQ(Grey(s, 546, 0, 639, 479), 0);
  // -9.4 rounds to -9, which is column 311, so columns 0-309 must stay empty.
  EXPECT_EQ(Grey(s, 0, 0, 309, 479), 0);
}

TEST(PolarplotPlot, WithAZeroEveryPointLiesAtXEqualToSTimesR) {
  // A = 0 and B = 0: X = 75 r for r from -1 to 3 and Y = 0, so columns 245-545 of row 240.
  const Snapshot s = Plot("polarplot_plot_a_zero", 4, "0", "0");
  // One step of pi / 2000 changes r by at most 2 * pi / 2000, about 0.24 pixel at scale 75, so no
  // column is skipped. The total of 301 = 545 - 245 + 1 then leaves no grey anywhere else.
  EXPECT_TRUE(rasterlab::testing::all_pixels(s.page, 245, 240, 545, 240, 7));
  EXPECT_EQ(Grey(s, 0, 0, 639, 479), 301);
}

}  // namespace
