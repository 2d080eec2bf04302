// The prompts' own line: which text each read takes as a real (as scanf's %f would), and the
// cells in which what it took, or rejected, was echoed.
#include <gtest/gtest.h>
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "in_process.h"
#include "pixel_art.h"
#include "typed_line.h"

namespace {

using rasterlab::testing::active_page;
using rasterlab::testing::art_of;
using rasterlab::testing::type_keys;

using Cells = std::vector<std::pair<int, int>>;  // (column, row), comparable and printable

Cells cells_of(const Echo& echo) {
  Cells out;
  for (const Cell& cell : echo) out.emplace_back(cell.column, cell.row);
  return out;
}

// The cells of row `row` from column `first` to `last`.
Cells cells(int row, int first, int last) {
  Cells out;
  for (int column = first; column <= last; ++column) out.emplace_back(column, row);
  return out;
}

struct Read {
  bool taken;
  float value;  // when taken
  Cells echo;
};

struct TypedCase {
  const char* name;
  const char* keys;  // typed from cell (10, 3)
  std::vector<Read> reads;
};
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedLine : public ::testing::TestWithParam<TypedCase> {
 protected:
  void SetUp() override {
    ASSERT_EQ(rasterlab::testing::open_headless_graphics(9, 2), grOk);
    rasterlab::testing::drop_keys();
  }
};

TEST_P(TypedLine, TakesTheLongestRealAndNotesItsCells) {
  const TypedCase& c = GetParam();
  float value = -99.0f;
  float kept = value;  // what a rejected read must leave alone
  type_keys(c.keys);
  // The end of the last case's line, if it is still unread, is skipped as a blank by the first read.
  gotoxy(10, 3);
  for (std::size_t i = 0; i < c.reads.size(); ++i) {
    Echo echo;
    const bool taken = read_typed_real(&value, &echo);
    EXPECT_EQ(taken, c.reads[i].taken) << "read " << i;
    EXPECT_EQ(value, taken ? c.reads[i].value : kept) << "read " << i;
    EXPECT_EQ(cells_of(echo), c.reads[i].echo) << "read " << i;
    kept = value;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TypedLine,
    ::testing::Values(
        TypedCase{"SignAndFractionOnly", "-.5{Enter}", {{true, -0.5f, cells(3, 10, 12)}}},
        TypedCase{"PointWithoutFraction", "3.{Enter}", {{true, 3.0f, cells(3, 10, 11)}}},
        TypedCase{"BlanksBeforeAreNotPartOfIt", "  42{Enter}", {{true, 42.0f, cells(3, 12, 13)}}},
        TypedCase{"SignedExponentThenText", "1e+7x{Enter}",
                  {{true, 1e7f, cells(3, 10, 13)}, {false, 0, cells(3, 14, 14)}}},
        TypedCase{"ExponentWithoutDigitsIsLeft", "1e+{Enter}",
                  {{true, 1.0f, cells(3, 10, 10)}, {false, 0, cells(3, 11, 12)}}},
        TypedCase{"DigitsThenLetters", "12abc{Enter}", {{true, 12.0f, cells(3, 10, 11)}, {false, 0, cells(3, 12, 14)}}},
        // The rejected sign goes with its line; the next line is echoed from column 1 of row 4.
        TypedCase{"LoneSignThenANewLine", "+{Enter}5{Enter}",
                  {{false, 0, cells(3, 10, 10)}, {true, 5.0f, cells(4, 1, 1)}}}),
    [](const auto& test) { return std::string(test.param.name); });

// A typed key is echoed as the character it types: Ж (code page 866 code 0x86), ╬ (0xCE) and
// ⌂ (0x7F) look as the console writes them.
TEST(TypedLineEcho, ShowsTheCharacterOfEachKey) {
  ASSERT_EQ(rasterlab::testing::open_headless_graphics(9, 2), grOk);
  rasterlab::testing::drop_keys();
  cleardevice();
  type_keys("Ж╬⌂{Enter}");
  gotoxy(10, 3);
  float value = 0;
  Echo echo;
  ASSERT_FALSE(read_typed_real(&value, &echo));
  ASSERT_EQ(cells_of(echo), cells(3, 10, 12));
  gotoxy(10, 6);
  write_text("Ж╬⌂");
  const std::string typed = art_of(active_page(), 72, 32, 24, 16);   // cells 10-12 of row 3
  const std::string written = art_of(active_page(), 72, 80, 24, 16);  // of row 6
  EXPECT_EQ(typed, written);
  EXPECT_NE(typed, art_of(active_page(), 72, 112, 24, 16));  // row 8 is blank: the glyphs are there
}

}  // namespace
