// The text screen model.
#include "text_screen.h"

#include <algorithm>

#include "cp866.h"

namespace rasterlab::console {

void TextScreen::move_to(int column, int row) {
  column_ = std::clamp(column, 1, kColumns);
  // Only the lower bound is held here; the number of rows in use is known only to put.
  row_ = std::max(row, 1);
}

void TextScreen::clear() {
  cells_.fill(Cell{' ', attribute()});
  column_ = 1;
  row_ = 1;
}

void TextScreen::scroll() {
  // A forward copy suits this overlap because the destination starts before the source.
  std::copy(cells_.begin() + kColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kColumns, cells_.end(), Cell{' ', attribute()});
}

bool TextScreen::put(std::uint8_t code, int rows, bool store) {
  bool scrolled = false;
  switch (code) {
    case 13:
      column_ = 1;
      return false;
    case 10:
      ++row_;
      break;
    case 8:
      if (column_ > 1) --column_;
      return false;
    case 7:
      return false;
    case 9:
      // Columns 1-8 go to 9; from 73 on the sum gives 81, so it is held at 80 and a tab never
      // wraps.
      column_ = std::min(kColumns, ((column_ - 1) / 8 + 1) * 8 + 1);
      return false;
    default:
      if (store && row_ <= kRows) cell(column_, row_) = Cell{code, attribute()};
      // The wrap comes at once: a character in column 80 of the last row already scrolls.
      if (++column_ > kColumns) {
        column_ = 1;
        ++row_;
      }
      break;
  }
  if (row_ > rows) {
    row_ = rows;
    if (store) scroll();
    scrolled = true;
  }
  return scrolled;
}

std::string TextScreen::row_text(int row) const {
  std::string codes;
  for (int c = 1; c <= kColumns; ++c) codes += static_cast<char>(cell(c, row).code);
  // For an all-blank row npos + 1 wraps to 0, so everything is erased.
  codes.erase(codes.find_last_not_of(' ') + 1);
  return text::cp866_to_utf8(codes);
}

}  // namespace rasterlab::console
