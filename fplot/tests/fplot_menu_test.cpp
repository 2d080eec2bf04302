// fplot's menu and range input run headless, checked on the text screen's snapshots.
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
using rasterlab::testing::fresh_dir;
using rasterlab::testing::run_program;

// The menu as it stands on rows 7-16 with the mark on item 1.
std::vector<std::string> ExpectedMenu() {
  const std::string rule = FromColumn20(" " + std::string(41, '-') + " ");
  const std::string blanks9(9, ' ');
  return {rule,
          FromColumn20(std::string(14, ' ') + "Выберите функцию"),
          "",
          Marked(FromColumn20(blanks9 + "1.   y = x*x*Sin(1/x)")),
          FromColumn20(blanks9 + "2.   y = x*Sin(1/x)"),
          FromColumn20(blanks9 + "3.   y = SQR(x*x+2)"),
          FromColumn20(blanks9 + "4.   y = Cos(x*Exp(-x/5))"),
          FromColumn20(blanks9 + "5.   y = 6 + 2*x*x - x*x*x*x"),
          FromColumn20(blanks9 + "6.   Выход."),
          rule};
}

using rasterlab::testing::ProgramRun;

ProgramRun RunFplot(const std::string& name, const std::string& keys) {
  return rasterlab::testing::run_whole(FPLOT_PATH, name, keys);
}

TEST(FplotMenu, ShowsItsFramedLinesFromColumn20WithTheMarkOnItem1) {
  const ProgramRun run = RunFplot("fplot_menu_lines", "{snap menu}");
  EXPECT_EQ(run.result.status, 3) << run.result.output;  // the script ran out in the menu
  const auto rows = run.rows("menu");
  const auto expected = ExpectedMenu();
  for (int r = 1; r <= 25; ++r) {
    const std::string want = r >= 7 && r <= 16 ? expected[r - 7] : "";
    EXPECT_EQ(rows[r - 1], want) << "row " << r;
  }
}

TEST(FplotMenu, ScreenIsBlueAndTheMenuBrownWithLightGreyText) {
  const ProgramRun run = RunFplot("fplot_menu_colours", "{snap menu}");
  const auto snap = rasterlab::testing::load_snapshot(run.dir + "/menu.png");
  const auto& page = snap.page;
  ASSERT_EQ(page.width, 640);
  ASSERT_EQ(page.height, 400);
  // Cell (c, r) covers pixels 8(c - 1) .. 8c - 1 and 16(r - 1) .. 16r - 1.
  const auto cell = [&](int c, int r, int colour) {
    return rasterlab::testing::all_pixels(page, 8 * (c - 1), 16 * (r - 1), 8 * c - 1, 16 * r - 1, colour);
  };
  EXPECT_TRUE(cell(1, 1, 1));
  EXPECT_TRUE(cell(19, 9, 1));   // left of the menu
  EXPECT_TRUE(cell(20, 9, 6));   // the menu's blank row, first column
  EXPECT_TRUE(cell(62, 9, 6));   // and last
  EXPECT_TRUE(cell(63, 9, 1));
  EXPECT_TRUE(cell(40, 17, 1));  // below the lower rule
  EXPECT_TRUE(cell(80, 25, 1));
  // The title's letters: light grey on brown and nothing else.
  const int left = 8 * 33, top = 16 * 7, right = 8 * 49 - 1, bottom = 16 * 8 - 1;
  const int grey = rasterlab::testing::count_pixels(page, left, top, right, bottom, 7);
  const int brown = rasterlab::testing::count_pixels(page, left, top, right, bottom, 6);
  EXPECT_GT(grey, 100);
  EXPECT_EQ(grey + brown, (right - left + 1) * (bottom - top + 1));
}

TEST(FplotMenu, UpDownAndCapitalPHMoveTheMarkWithWrapAround) {
  const ProgramRun run = RunFplot("fplot_menu_moves",
                           "{Up}{snap up_from_item1}{Down}{snap down_from_exit}P{snap p}P{snap pp}"
                           "H{snap h}H{snap hh}H{snap hhh}{Down}{Down}{Down}{snap three_down}");
  const std::vector<std::pair<std::string, int>> expected = {
      {"up_from_item1", 15}, {"down_from_exit", 10}, {"p", 11}, {"pp", 12},
      {"h", 11},             {"hh", 10},             {"hhh", 15}, {"three_down", 12}};
  for (const auto& [snap, row] : expected) {
    const auto rows = run.rows(snap);
    EXPECT_EQ(MarkRow(rows), row) << snap;
    EXPECT_EQ(rows[row - 1].substr(26), ExpectedMenu()[row - 7].substr(26)) << snap;  // line intact
  }
}

TEST(FplotMenu, OtherKeysOnlyRedraw) {
  const ProgramRun run = RunFplot("fplot_menu_other_keys", "{Down}x{Left}{Esc}p{snap still}");
  EXPECT_EQ(MarkRow(run.rows("still")), 11);
}

TEST(FplotMenu, ExitRowEndsWithStatus1LeavingTheMenuOnScreen) {
  const ProgramRun run = RunFplot("fplot_menu_exit", "{Up}{Enter}");
  EXPECT_EQ(run.result.status, 1) << run.result.output;
  const auto rows = run.rows("final");
  EXPECT_EQ(MarkRow(rows), 15);
  EXPECT_EQ(rows[7], ExpectedMenu()[1]);
}

TEST(FplotRange, ShowsTheCaptionAndPromptsThenPlotsAndReturnsToItem1) {
  const ProgramRun run = RunFplot("fplot_range_input",
                           "{Up}{Up}{Enter}{snap input}1{Enter}{snap second}2{Enter}{snap plot}x{snap back}");
  auto rows = run.rows("input");
  EXPECT_EQ(rows[0], " y = 6 + 2*x*x - x*x*x*x");
  EXPECT_EQ(rows[1], "");
  EXPECT_EQ(rows[2], "Введите наименьшее значение Х:");
  rows = run.rows("second");
  EXPECT_EQ(rows[2], "Введите наименьшее значение Х: 1");
  EXPECT_EQ(rows[3], "Введите наибольшее значение Х:");
  const auto plot = rasterlab::testing::load_snapshot(run.dir + "/plot.png");
  EXPECT_EQ(plot.page.height, 480);  // graphics mode during the plot
  rows = run.rows("back");
  EXPECT_EQ(MarkRow(rows), 10);  // item 1, although item 5 was chosen
  EXPECT_EQ(rows[9], ExpectedMenu()[3]);
}

TEST(FplotRange, EqualBoundsShowTheErrorLinesAndOneMoreAttempt) {
  const ProgramRun run = RunFplot("fplot_range_equal",
                           "{Enter}1{Enter}1{Enter}{snap error}x{snap again}3{Enter}2{Enter}{snap menu}"
                           "{Up}{Enter}");
  auto rows = run.rows("error");
  EXPECT_EQ(rows[3], "Введите наибольшее значение Х: 1");
  EXPECT_EQ(rows[4], "Ошибка при вводе значений. Повторите ввод.");
  EXPECT_EQ(rows[5], "Нажмите <Enter>");
  rows = run.rows("again");  // any key brings the input screen back, freshly cleared
  EXPECT_EQ(rows[0], " y = x*x*Sin(1/x)");
  EXPECT_EQ(rows[2], "Введите наименьшее значение Х:");
  EXPECT_EQ(rows[4], "");
  // The second attempt fails too (3 > 2): the menu comes back without a message.
  rows = run.rows("menu");
  EXPECT_EQ(MarkRow(rows), 10);
  for (int r : {1, 2, 3, 4, 5, 6, 17, 18}) EXPECT_EQ(rows[r - 1], "") << "row " << r;
  EXPECT_EQ(run.result.status, 1);
}

// "Up" for "{Up}".
std::string KeyName(const std::string& key) { return key.substr(1, key.size() - 2); }

class ErrorWait : public ::testing::TestWithParam<const char*> {};

TEST_P(ErrorWait, TakesAnExtendedKeyWholeSoTheInputStartsClean) {
  // The scan codes of these keys are H, P, K, M, G, O, S, ; and D: typed into the next number
  // they would end the program with status 106.
  const ProgramRun run = RunFplot("fplot_error_wait_" + KeyName(GetParam()),
                                  std::string("{Enter}1{Enter}1{Enter}") + GetParam() +
                                      "{snap again}3{Enter}4{Enter}{snap plot}x{Up}{Enter}");
  EXPECT_EQ(run.result.status, 1) << run.result.output;
  const auto rows = run.rows("again");
  EXPECT_EQ(rows[0], " y = x*x*Sin(1/x)");
  EXPECT_EQ(rows[2], "Введите наименьшее значение Х:");
  EXPECT_EQ(rasterlab::testing::load_snapshot(run.dir + "/plot.png").page.height, 480);
}

INSTANTIATE_TEST_SUITE_P(Keys, ErrorWait,
                         ::testing::Values("{Up}", "{Down}", "{Left}", "{Right}", "{Home}", "{End}", "{Del}", "{F1}",
                                           "{F10}"),
                         [](const auto& test) { return KeyName(test.param); });

TEST(FplotRange, ARangeWithoutAFiniteValueIsLeftLikeAPlot) {
  // Back to the menu on item 1, where the Down key's second code, 80, moves the mark to item 2,
  // as after a plot.
  const ProgramRun run = RunFplot("fplot_range_no_finite_value", "{Enter}-1e300{Enter}1e300{Enter}{Down}{snap back}");
  EXPECT_EQ(MarkRow(run.rows("back")), 11);
}

TEST(FplotRange, AStepLostInTheRoundingOfXIsABadRangeNotAHang) {
  // 1e20 + 1000 == 1e20: the sampling could never reach xmax.
  const ProgramRun run = RunFplot("fplot_range_resolution",
                           "{Enter}1e20{Enter}1.00000000000001e20{Enter}{snap error}");
  const auto rows = run.rows("error");
  EXPECT_EQ(rows[4], "Ошибка при вводе значений. Повторите ввод.");
  EXPECT_EQ(rows[5], "Нажмите <Enter>");
}

TEST(FplotRange, TextThatIsNotANumberEndsWithStatus106AndAReport) {
  const ProgramRun run = RunFplot("fplot_range_not_a_number", "{Enter}abc{Enter}");
  EXPECT_EQ(run.result.status, 106) << run.result.output;
  const auto rows = run.rows("final");
  EXPECT_EQ(rows[2], "Введите наименьшее значение Х: abc");
  EXPECT_NE(rows[3], "");  // the one-line report
  EXPECT_EQ(rows[4], "");
}

TEST(FplotRange, AnExtendedKeyEndingThePlotMovesTheMenuWithItsSecondCode) {
  const ProgramRun run = RunFplot("fplot_range_extended_key", "{Enter}1{Enter}2{Enter}{Up}{snap after}");
  EXPECT_EQ(MarkRow(run.rows("after")), 15);  // Up's 72 moved item 1 to the exit row
}

TEST(FplotRange, WithoutAGraphicsDisplayTheLibrarysMessageIsShownAndStatusIs1) {
  const auto result = run_program(
      FPLOT_PATH, {.input = "\n1\n2\nx",
                   .env = {{"RASTERLAB_DISPLAY", "window"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}});
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_NE(result.output.find("Graphics error: No graphics display available"), std::string::npos)
      << result.output;
}

}  // namespace
