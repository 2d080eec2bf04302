// The console's readers, keys and screen, through a probe program run headless.
#include <gtest/gtest.h>

#include "pixel_art.h"
#include "program_run.h"

namespace {

using rasterlab::testing::RunResult;

// Checks console input and output by running a separate probe program with scripted keys and
// comparing what comes back. Each test goes through probe, which passes the scenario name in the
// environment and returns the exit status and captured output. The reader tests compare those
// alone; the screen tests also name a fresh directory, where {snap name} in the key script leaves
// files that are loaded once the run is over.
RunResult probe(const std::string& scenario, const std::string& keys, const std::string& snapshots = "") {
  return rasterlab::testing::run_program(
      CONSOLE_PROBE_PATH, {.keys = keys, .snapshots = snapshots, .env = {{"CONSOLE_PROBE", scenario}}});
}

struct Case {
  const char* name;
  const char* scenario;
  const char* keys;
  int status;
  const char* output;  // what the probe printed, in order
};

// In the keys case the four getch calls take 0 and 72 for Up, 97 for the letter a, and the 0 that
// begins F1. The scan code of F1 is then still unread, which is why kbhit reports 1.
TEST(Console, ReadersTakeValuesTheWayTheyAreTyped) {
  const Case cases[] = {
      {"several integers on one line, blanks and line ends skipped", "integers", "12 -7{Enter}{Enter}  +40000{Enter}",
       0, "int=12\nint=-7\nint=40000\n"},
      {"backspace corrects the line", "integers", "13{Backspace}4 5 6{Enter}", 0, "int=14\nint=5\nint=6\n"},
      {"a real drops the rest of its line", "reals", "1.5 junk{Enter}-2e3{Enter}", 0, "real=1.5\nreal=-2000\n"},
      {"read_line drops the rest without waiting", "line", "7 8{Enter}9{Enter}", 0, "int=7\nint=9\n"},
      {"scanf leaves the rest of the line for the next read", "scanf", "1 2{Enter}3x{Enter}", 0,
       "count=3\na=1\nb=2\nc=3\ncount=0\nd=-1\n"},
      {"reals beyond single precision become infinities", "scanf", "1e39 -1e39{Enter}0.25{Enter}x{Enter}", 0,
       "count=3\na=inf\nb=-inf\nc=0.25\ncount=0\nd=-1\n"},
      {"extended keys arrive as 0 then the scan code", "keys", "{Up}a{burst}{F1}{end}", 0,
       "key=0\nkey=72\nkey=97\nkey=0\nwaiting=1\n"},
  };
  for (const Case& c : cases) {
    const RunResult r = probe(c.scenario, c.keys);
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.output;
    EXPECT_EQ(r.output, c.output) << c.name;
  }
}

// A read that fails ends the probe before show is reached, so the exit status and the error
// message are what there is to check.
TEST(Console, TextThatIsNotANumberEndsWithStatus106) {
  const Case cases[] = {
      {"letters after digits", "integers", "12x{Enter}", 106, ""},
      {"a lone sign", "integers", "-{Enter}", 106, ""},
      {"a word for a real", "reals", "abc{Enter}", 106, ""},
      {"a real for an integer", "integers", "1.5{Enter}", 106, ""},
  };
  for (const Case& c : cases) {
    const RunResult r = probe(c.scenario, c.keys);
    EXPECT_EQ(r.status, 106) << c.name << "\n" << r.output;
    // Searched for rather than compared whole, so other text around the message does not matter.
    EXPECT_NE(r.output.find("Run-time error 106"), std::string::npos) << c.name << "\n" << r.output;
  }
}

TEST(Console, ScreenShowsTextAtTheCursorInTheBackground) {
  const std::string dir = rasterlab::testing::fresh_dir("console_screen");
  const RunResult r = probe("screen", "{snap screen}x", dir);
  EXPECT_EQ(r.status, 0) << r.output;
  const std::string text = rasterlab::testing::read_file(dir + "/screen.txt");
  std::vector<std::string> rows;
  std::size_t start = 0;
  // Only text followed by a line end becomes a row; anything after the last one would be dropped.
  // The count of 25 below therefore needs a line end after the last row too.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    rows.push_back(text.substr(start, end - start));
  }
  ASSERT_EQ(rows.size(), 25u);
  // gotoxy(20, 7) counts from 1: the text starts after 19 blanks, in the row with index 6.
  EXPECT_EQ(rows[6], std::string(19, ' ') + "Выход.");
  EXPECT_EQ(rows[7], "x42|0.5|ok");
  EXPECT_EQ(rows[8], "");
  // Background 14 shows as 6 (brown): the cell under the cursor's first row is brown.
  const auto snap = rasterlab::testing::load_snapshot(dir + "/screen.png");
  ASSERT_EQ(snap.page.width, 640);
  ASSERT_EQ(snap.page.height, 400);
  // 400 pixels over 25 rows make 16 per row, so y = 300 lies in row 18 counted from 0, far below
  // the text in rows 6 and 7.
  EXPECT_EQ(snap.page.at(600, 300), 6);
}

TEST(Console, TextOverGraphicsSitsInSixteenPixelCells) {
  const std::string dir = rasterlab::testing::fresh_dir("console_graphics");
  // The first snapshot comes before Enter, while the number is typed but not yet read; the closing
  // x releases the probe's last getch.
  const RunResult r = probe("graphics", "2.5{snap typed}{Enter}{snap done}x", dir);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "k=2.5\n");
  const auto snap = rasterlab::testing::load_snapshot(dir + "/typed.png");
  ASSERT_EQ(snap.page.height, 480);
  // "K=2.5" occupies cells 30-34 of row 4: pixels (232..271, 48..63); nothing of it outside.
  EXPECT_GT(rasterlab::testing::count_pixels(snap.page, 232, 48, 271, 63, 7), 30);
  EXPECT_EQ(rasterlab::testing::count_pixels(snap.page, 0, 0, 639, 47, 7), 0);
  EXPECT_EQ(rasterlab::testing::count_pixels(snap.page, 272, 48, 639, 63, 7), 0);
  EXPECT_EQ(snap.palette[0], 0x0000AAu);  // setbkcolor(1) shows blue in entry 0
}

}  // namespace
