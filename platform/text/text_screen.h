// The 80 x 25 text screen: characters (code page 866) with colour attributes, and the cursor.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace rasterlab::console {

struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t attribute = 0x07;  // low nibble text colour, bits 4-6 background
};

class TextScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  TextScreen() { clear(); }

  // Cursor, counted from 1.
  int column() const { return column_; }
  int row() const { return row_; }
  void move_to(int column, int row);

  void set_background(int colour) { background_ = colour & 7; }
  void set_foreground(int colour) { foreground_ = colour & 15; }
  int background() const { return background_; }
  int foreground() const { return foreground_; }
  std::uint8_t attribute() const { return static_cast<std::uint8_t>(foreground_ | (background_ << 4)); }

  void clear();  // blanks in the current background, cursor to (1, 1)

  // Writes one code at the cursor and advances it; 13 returns to column 1, 10 goes down a row,
  // 8 steps back, 7 is silent, 9 goes to the next multiple of eight. Past the last row the screen
  // scrolls. `rows` is the number of rows in use (the graphics screen may have more than 25);
  // with `store` false only the cursor moves (the character is drawn elsewhere). Returns true when
  // the cursor ran past the last row.
  bool put(std::uint8_t code, int rows = kRows, bool store = true);

  const Cell& cell(int column, int row) const { return cells_[(row - 1) * kColumns + (column - 1)]; }
  Cell& cell(int column, int row) { return cells_[(row - 1) * kColumns + (column - 1)]; }

  // A row as UTF-8 with trailing blanks removed.
  std::string row_text(int row) const;

 private:
  void scroll();

  std::array<Cell, kColumns * kRows> cells_{};
  int column_ = 1, row_ = 1;
  int background_ = 0, foreground_ = 7;
};

}  // namespace rasterlab::console
