// Integer input in graphics mode and the axes, drawn in this process on the headless device.
#include <gtest/gtest.h>
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>

#include <string>

#include "MY_GRAPH.h"
#include "in_process.h"
#include "pixel_art.h"

namespace {

using int16 = std::int16_t;
using rasterlab::testing::active_page;
using rasterlab::testing::all_pixels;
using rasterlab::testing::count_pixels;
using rasterlab::raster::Page;

// Each test gets a freshly opened 640 x 480 screen and an empty key queue, so neither drawing
// settings nor keys left by one test reach the next. If opening fails, the ASSERT ends SetUp and
// googletest skips the test body.
class Graphics : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rasterlab::testing::open_headless_graphics(9, 2), grOk);
    rasterlab::testing::drop_keys();
  }
};

// The screen with only the given text drawn at (20, 50) in text style (0, 0, 2).
Page screen_with_text(const std::string& text) {
  cleardevice();
  settextstyle(0, 0, 2);
  outtextxy(20, 50, text.c_str());
  // Page is returned by value, so the picture stays intact when the caller clears the screen and
  // draws again.
  return active_page();
}

struct ScanCase {
  std::string name;
  // A name in braces is one special key; any other character, blanks included, is typed as itself.
  std::string keys;
  int16 value;
  std::string echo;      // the digits shown after the prompt
  int left_over;         // the next key still waiting afterwards, or -1 for none
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScanCase.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

// Input stops at four counted digits, so the largest value is 9999, which fits int16; five nines
// would not.
const ScanCase kScans[] = {
    {"two_digits_and_enter", "12{Enter}", 12, "12", -1},
    {"enter_blank_and_minus_before_the_first_digit_do_nothing", "{Enter} -3{Enter}", 3, "3", -1},
    {"zero_alone", "0{Enter}", 0, "0", -1},
    {"leading_zero_is_shown_but_not_counted", "07{Enter}", 7, "07", -1},
    {"fourth_digit_ends_the_input_and_a_fifth_waits", "99999", 9999, "9999", '9'},
    {"letters_are_ignored_and_not_shown", "4X2 ", 42, "42", -1},
    {"blank_ends_the_input", "5 6", 5, "5", '6'},
    {"backspace_is_ignored_like_any_other_key", "12{Backspace}34", 1234, "1234", -1},
    {"extended_keys_are_judged_code_by_code", "{Up}5{Right}{F1}3{Enter}", 53, "53", -1},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from Graphics.
class ScanInt : public Graphics, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScanInt, ValueEchoAndWhatIsLeft) {
  const ScanCase& c = GetParam();
  // The reference is drawn on the same active page as the echo, so it has to be taken first and
  // then wiped.
  const Page expected = screen_with_text("m=" + c.echo);
  cleardevice();
  setcolor(15);
  settextstyle(0, 0, 2);
  // The keys are queued before the call because gr_scan_int reads them in this same thread.
  rasterlab::testing::type_keys(c.keys);
  // No case expects -1, so a result that is never written fails the comparison.
  int16 value = -1;
  gr_scan_int("m=", &value, 20, 50);
  EXPECT_EQ(value, c.value);
  EXPECT_TRUE(active_page().pixels == expected.pixels) << "the echo is not \"m=" << c.echo << "\"";
  if (c.left_over < 0) {
    EXPECT_FALSE(kbhit());
  } else {
    // Asserting first keeps getch from being called with no key waiting.
    ASSERT_TRUE(kbhit());
    EXPECT_EQ(getch(), c.left_over);
  }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(GrScanInt, ScanInt, ::testing::ValuesIn(kScans),
                         [](const auto& test) { return test.param.name; });

// Characters are 16 pixels wide in this style, so after two prompt characters from column 20 the
// digit starts at 20 + 2 * 16 = 52.
TEST_F(Graphics, FirstDigitFollowsTheTwoCharacterPrompt) {
  const Page digit_alone = [] {
    cleardevice();
    settextstyle(0, 0, 2);
    outtextxy(52, 50, "8");
    return active_page();
  }();
  cleardevice();
  settextstyle(0, 0, 2);
  rasterlab::testing::type_keys("8{Enter}");
  int16 value = 0;
  gr_scan_int("m=", &value, 20, 50);
  const Page& page = active_page();
  for (int y = 50; y < 66; ++y) {
    for (int x = 52; x < 68; ++x) ASSERT_EQ(page.at(x, y), digit_alone.at(x, y)) << x << "," << y;
  }
  EXPECT_GT(count_pixels(page, 20, 50, 51, 65, 15), 0);  // the prompt "m=" before it
}

TEST_F(Graphics, EchoIsDrawnOverTheScreenWithoutClearing) {
  cleardevice();
  setfillstyle(1, 2);
  bar(0, 0, 639, 479);
  setcolor(14);
  settextstyle(0, 0, 2);
  rasterlab::testing::type_keys("1{Enter}");
  int16 value = 0;
  gr_scan_int("m=", &value, 20, 50);
  const Page& page = active_page();
  // The three characters "m=1" fill 3 * 16 = 48 columns and 16 rows. Had the cells been cleared
  // first, pixels of a third colour would make the sum fall short of 768.
  const int yellow = count_pixels(page, 20, 50, 67, 65, 14), green = count_pixels(page, 20, 50, 67, 65, 2);
  EXPECT_GT(yellow, 0);
  EXPECT_EQ(yellow + green, 48 * 16);  // every other pixel of the text's cells kept its colour
}

constexpr int kRed = 4, kGrey = 7, kYellow = 14;

TEST_F(Graphics, XoYDrawsThickRedAxesWithArrowHeads) {
  cleardevice();
  XoY();
  const Page& page = active_page();
  EXPECT_TRUE(all_pixels(page, 0, 238, 60, 240, kRed));      // the x axis, row 239, three thick
  EXPECT_TRUE(all_pixels(page, 318, 300, 320, 479, kRed));   // the y axis, column 319
  // Two pixels outside the stroke's edge at row 238, this catches an axis drawn too thick, as the
  // next check does for the other axis.
  EXPECT_EQ(page.at(100, 236), 0);
  EXPECT_EQ(page.at(316, 400), 0);
  // The arrow strokes' end points: (631, 235)-(638, 239), (631, 243)-(638, 239),
  // (315, 7)-(319, 1) and (323, 7)-(319, 1).
  for (auto [x, y] : {std::pair{631, 235}, {631, 243}, {638, 239}, {315, 7}, {323, 7}, {319, 1}}) {
    EXPECT_EQ(page.at(x, y), kRed) << x << "," << y;
  }
  // Beside the arrow heads the screen stays clear.
  EXPECT_EQ(count_pixels(page, 308, 10, 313, 20, kRed), 0);
  EXPECT_EQ(count_pixels(page, 624, 230, 628, 233, kRed), 0);
}

TEST_F(Graphics, XoYLabelsTheAxesInYellow) {
  cleardevice();
  XoY();
  const Page& page = active_page();
  const int y_label = count_pixels(page, 328, 3, 343, 18, kYellow);
  const int x_label = count_pixels(page, 619, 243, 634, 258, kYellow);
  EXPECT_GT(y_label, 10);
  EXPECT_GT(x_label, 10);
  // With both label boxes counted above, equal totals prove that no yellow pixel lies outside
  // them.
  EXPECT_EQ(count_pixels(page, 0, 0, 639, 479, kYellow), y_label + x_label);
  // The labels are the letters themselves, twice the 8 x 8 font.
  const Page reference = [] {
    cleardevice();
    setcolor(kYellow);
    settextstyle(0, 0, 2);
    outtextxy(328, 3, "y");
    outtextxy(619, 243, "x");
    return active_page();
  }();
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(page.at(x, y) == kYellow, reference.at(x, y) == kYellow) << x << "," << y;
    }
  }
}

TEST_F(Graphics, XoYDrawsThinGreyDiagonalsAndLeavesItsSettings) {
  cleardevice();
  XoY();
  const Page& page = active_page();
  for (auto [x, y] : {std::pair{80, 0}, {558, 479}, {80, 479}, {558, 0}}) {
    EXPECT_EQ(page.at(x, y), kGrey) << x << "," << y;
  }
  // Row 20 crosses each diagonal at exactly one pixel: (80, 0)-(558, 479) at column 100 and
  // (80, 479)-(558, 0) at column 538.
  std::vector<int> grey;
  // The diagonals run 478 columns over 479 rows. At row 20 the falling one is at 80 + 20 * 478 /
  // 479 = 99.96, so 100, and the rising one at 80 + 459 * 478 / 479 = 538.04, so 538. A thicker
  // line would add columns to the list.
  for (int x = 0; x < 640; ++x) {
    if (page.at(x, 20) == kGrey) grey.push_back(x);
  }
  EXPECT_EQ(grey, (std::vector<int>{100, 538}));

  EXPECT_EQ(getcolor(), kGrey);
  // Two characters of 16 pixels each show that the doubled text size is still set.
  EXPECT_EQ(textwidth("ab"), 32);
  EXPECT_EQ(textheight("a"), 16);
  cleardevice();
  line(10, 300, 60, 300);  // thin and solid still
  EXPECT_TRUE(all_pixels(active_page(), 10, 300, 60, 300, kGrey));
  // Columns 10 to 60 make 51 pixels. Counting rows 299 and 301 as well would expose a thick line
  // style left behind by the axes.
  EXPECT_EQ(count_pixels(active_page(), 0, 299, 639, 301, kGrey), 51);
}

}  // namespace
